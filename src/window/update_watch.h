#pragma once
// The window's side of the update check: the answer taken once per frame without waiting, handed to
// Zazirav when it is newer than the version told, and `update_told` saved once Zazirav has said it.

#include <functional>
#include <optional>

#include "base/version_number.h"

namespace kelvane {

struct App;
class UpdateCheck;
struct UpdateAnswer;

// Answers without waiting: the check's newer version once it has come, else nothing.
using UpdateTake = std::function<std::optional<UpdateAnswer>()>;

// The check's answers as Zazirav tells them; the check must outlive what this returns.
UpdateTake update_take(UpdateCheck& check);

struct UpdateWatch {
  UpdateTake take;
  std::optional<VersionNumber> handed;  // with Zazirav, not yet said
};

void watch_update(App& app);

}  // namespace kelvane
