#pragma once
// Where the windowed game keeps the player's own records between runs. The window makes no file
// calls of its own: app/ supplies the data folder's files, a test its own.

#include <span>

#include "base/error.h"
#include "catch/catch_log.h"
#include "collection/collection.h"

namespace kelvane {

class PlayerStore {
 public:
  virtual ~PlayerStore() = default;
  // The whole collection saved; the error is "{path}: {system's text}".
  virtual Status save_collection(const Collection& collection) = 0;
  // The whole catch log saved.
  virtual Status save_catch_log(std::span<const CatchLogEntry> entries) = 0;
};

}  // namespace kelvane
