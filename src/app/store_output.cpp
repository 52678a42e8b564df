/*
 * Builds each store text whole in memory, then hands it to write_output with the name a message
 * can call it by.
 */
#include "app/store_output.h"

#include "base/json_pretty.h"
#include "collection/drop_odds.h"
#include "collection/store_items.h"
#include "platform/files.h"

namespace kelvane {

Status write_itemdefs(std::FILE* out, std::uint32_t app_id) {
  return write_output(out, pretty_json(print_itemdefs(app_id)), "the item definitions");
}

Status write_odds(std::FILE* out) { return write_output(out, print_odds(), "the odds"); }

}  // namespace kelvane
