// The remembered Admin unlock as the start reads it: "admin-remembered" unsealed with the key file and
// the machine's id (`SecureStore::read`, `check_remembered_unlock`), and a text sealed with them that
// opens again as itself. Input, in parts: the machine id file, the key file (none when empty), the
// sealed file, a text to seal.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/utf8.h"
#include "fuzz/fuzz_check.h"
#include "settings/admin.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view hash =
    "$argon2id$v=19$m=19456,t=2,p=1$a2VsdmFuZWZ1enpzYWx0$Rk9SX0ZVWlpJTkdfT05MWV9OT1RfQV9SRUFMX0RJR0VTVDA";

void put(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fuzz::broken("a scratch file could not be written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::parts(fuzz::as_text(data, size), 4);
  const fs::path folder = fuzz::scratch_folder() / "admin";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  const SealPlace place{folder / "seal.key", folder / "machine-id"};
  put(place.machine_id_file, parts[0]);
  if (!parts[1].empty()) put(place.key_file, parts[1]);
  const SecureStore store(folder / "admin-remembered", place);
  put(store.path(), parts[2]);

  const std::optional<std::string> text = store.read();
  if (text) fuzz::check(is_valid_utf8(*text), "an unsealed text that is not UTF-8");
  const bool unlocked = check_remembered_unlock(store, hash);
  if (unlocked) {
    fuzz::check(text && text->size() == hash.size() + 65 && text->starts_with(hash), "a wrong text unlocks");
  } else if (text) {
    fuzz::check(!fs::exists(store.path()), "a stale remembered unlock is kept");
  }

  // What this place seals opens here again as the same text.
  if (store.write(parts[3])) {
    const std::optional<std::string> again = store.read();
    if (parts[3].size() > 60000) return 0;  // past what a remembered unlock's file may hold
    if (is_valid_utf8(parts[3])) fuzz::check(again == parts[3], "a sealed text opens as another");
    else fuzz::check(!again, "a sealed text that is not UTF-8 is read");
  }
  return 0;
}
