/*
 * Encrypts short texts with libsodium's secretbox under a key derived from two inputs, a key file
 * and the machine id, so a blob opens only where both are unchanged. Sealing creates the key file
 * on first use; unsealing only reads it and answers every failure with nullopt. A blob is the
 * magic, the nonce, and then the box of authentication tag and ciphertext, and both directions
 * must agree on that layout. Separately, a secret can be taken out of the environment, which wipes
 * it there.
 */
#include "platform/seal.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/utf8.h"
#include "platform/files.h"

extern char** environ;

namespace kelvane {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t key_bytes = crypto_secretbox_KEYBYTES;
constexpr std::string_view blob_magic = "KVS1";
// Keeps keys derived here apart from any other use of the same key file.
constexpr std::string_view derive_context = "kelvane seal 1";

// sodium_init returns 1 when the library is already set up, so repeated calls pass and only a
// negative result is a failure.
bool sodium_ready() { return ::sodium_init() >= 0; }

std::unexpected<Error> refused(std::string_view detail) {
  return fail("{} ({})", seal_refused, detail);
}

Result<std::string> read_key_file(const fs::path& path) {
  // The cap is one byte above the key size, so a longer file cannot pass for a key by being cut to
  // exactly the right length.
  auto bytes = read_file_capped(path, key_bytes + 1);
  if (!bytes) return fail("{}: {}", path.string(), bytes.error().message);
  if (!*bytes) return fail("{}: {}", path.string(), describe_os_error(ENOENT));
  if ((*bytes)->size() != key_bytes)
    return fail("{}: holds {} bytes, not a {}-byte key", path.string(), (*bytes)->size(), key_bytes);
  return std::move(**bytes);
}

Status write_new_file(const fs::path& path, std::string_view bytes) {
  // O_EXCL refuses a name that already exists, and mode 0600 keeps the file to its owner from the
  // moment it is created.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail(describe_os_error(errno));
  Status result;
  // A write may take only part of the bytes, so the loop drops what was taken and goes on with the
  // rest; an interrupted write is simply repeated.
  while (!bytes.empty() && result) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      result = fail(describe_os_error(errno));
    else
      bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // The bytes are flushed before the caller links the file to its final name, so that name should
  // not outlive a crash without its content. A failing close is reported only if nothing failed
  // earlier.
  if (result && ::fsync(fd) != 0) result = fail(describe_os_error(errno));
  if (::close(fd) != 0 && result) result = fail(describe_os_error(errno));
  return result;
}

// The existing key, or a new one. The new key is written whole to a temporary file and linked into
// place, which never replaces a key another copy of the program made at the same moment.
Result<std::string> key_file_key(const fs::path& path) {
  if (!path_is_missing(path)) return read_key_file(path);
  if (fs::path folder = path.parent_path(); !folder.empty())
    if (auto made = create_private_folders(folder); !made)
      return fail("{}: {}", folder.string(), made.error().message);
  auto key = random_bytes(key_bytes);
  if (!key) return key;
  // The process id keeps two running copies from sharing a temporary file. A leftover of the same
  // name is removed first, because the exclusive create would fail on it.
  fs::path temp = with_extension(path, "tmp-" + std::to_string(process_id()));
  ::unlink(temp.c_str());
  if (auto written = write_new_file(temp, *key); !written) {
    ::unlink(temp.c_str());
    return fail("{}: {}", temp.string(), written.error().message);
  }
  int linked = ::link(temp.c_str(), path.c_str());
  // Saved at once, since the unlink that follows may overwrite errno.
  int error = errno;
  ::unlink(temp.c_str());
  // EEXIST means another process linked its key first. That is no failure: the key is read back
  // from the final path, so both processes end up using the same one.
  if (linked != 0 && error != EEXIST) return fail("{}: {}", path.string(), describe_os_error(error));
  return read_key_file(path);
}

Result<std::string> machine_id(const fs::path& path) {
  auto bytes = read_file_capped(path, 4096);
  if (!bytes) return fail("{}: {}", path.string(), bytes.error().message);
  if (!*bytes) return fail("{}: {}", path.string(), describe_os_error(ENOENT));
  // The id file normally ends in a newline; without trimming, that white space would become part
  // of the derived key.
  std::string_view id = trim_ascii(**bytes);
  if (id.empty()) return fail("{}: empty", path.string());
  return std::string(id);
}

// The seal key: the per-user key file's bytes as the key of a keyed hash over the machine id.
Result<std::string> seal_key(const std::string& file_key, const fs::path& machine_id_file) {
  auto id = machine_id(machine_id_file);
  if (!id) return std::unexpected(id.error());
  std::string message(derive_context);
  // The zero byte marks where the context ends and the id begins, so no other split of the two
  // gives the same message. Changing the context or this layout makes existing blobs unreadable.
  message.push_back('\0');
  message += *id;
  std::string key(key_bytes, '\0');
  if (crypto_generichash(reinterpret_cast<unsigned char*>(key.data()), key.size(),
                         reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         reinterpret_cast<const unsigned char*>(file_key.data()), file_key.size()) != 0)
    return refused("the key could not be derived");
  return key;
}

}  // namespace

SealPlace seal_place(const fs::path& data_folder) {
  // systemd keeps the id in /etc; older systems only had the D-Bus copy.
  fs::path id = "/etc/machine-id";
  // The D-Bus copy is chosen only when it exists and the first file does not. With both missing,
  // the /etc path stays and is the one a later error names.
  if (path_is_missing(id) && !path_is_missing("/var/lib/dbus/machine-id")) id = "/var/lib/dbus/machine-id";
  return SealPlace{data_folder / "seal.key", id};
}

Result<std::string> random_bytes(std::size_t count) {
  if (!sodium_ready()) return fail("the system's random source is not available");
  std::string out(count, '\0');
  ::randombytes_buf(out.data(), out.size());
  return out;
}

Result<std::string> seal_secret(std::string_view text, const SealPlace& place) {
  if (!sodium_ready()) return fail(std::string(seal_refused));
  auto file_key = key_file_key(place.key_file);
  if (!file_key) return std::unexpected(file_key.error());
  auto key = seal_key(*file_key, place.machine_id_file);
  ::sodium_memzero(file_key->data(), file_key->size());
  if (!key) return refused(key.error().message);
  std::string blob(blob_magic);
  // Room for everything at once: 4 bytes of magic, 24 of nonce, 16 of tag and the text, so a
  // 10-byte text gives a 54-byte blob.
  blob.resize(blob_magic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size());
  // The nonce is drawn anew for each call, so sealing the same text twice gives different blobs,
  // and it is stored in the blob because opening needs it.
  auto* nonce = reinterpret_cast<unsigned char*>(blob.data() + blob_magic.size());
  ::randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  int sealed = crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                                     reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                     nonce, reinterpret_cast<const unsigned char*>(key->data()));
  ::sodium_memzero(key->data(), key->size());
  if (sealed != 0) return fail(std::string(seal_refused));
  return blob;
}

std::optional<std::string> unseal_secret(std::string_view sealed, const SealPlace& place) {
  constexpr std::size_t overhead =
      blob_magic.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
  // This check must come before the size arithmetic below, which would wrap around for a blob
  // shorter than the overhead.
  if (sealed.size() < overhead || !sealed.starts_with(blob_magic)) return std::nullopt;
  if (!sodium_ready()) return std::nullopt;
  if (path_is_missing(place.key_file)) return std::nullopt;
  auto file_key = read_key_file(place.key_file);
  if (!file_key) return std::nullopt;
  auto key = seal_key(*file_key, place.machine_id_file);
  ::sodium_memzero(file_key->data(), file_key->size());
  if (!key) return std::nullopt;
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data() + blob_magic.size());
  const unsigned char* box = nonce + crypto_secretbox_NONCEBYTES;
  // The box is tag plus ciphertext: a 54-byte blob leaves 54 - 4 - 24 = 26 bytes, and 10 of text
  // once the 16-byte tag is taken off.
  std::size_t box_size = sealed.size() - blob_magic.size() - crypto_secretbox_NONCEBYTES;
  std::string text(box_size - crypto_secretbox_MACBYTES, '\0');
  int opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()), box, box_size,
                                          nonce, reinterpret_cast<const unsigned char*>(key->data()));
  ::sodium_memzero(key->data(), key->size());
  // Opening fails when the tag does not match, be it a changed blob, another key file or another
  // machine id; the caller cannot tell these apart.
  if (opened != 0) return std::nullopt;
  return text;
}

std::optional<std::string> take_secret_env(std::string_view full_name) {
  std::string name(full_name);
  const char* found = std::getenv(name.c_str());
  if (!found) return std::nullopt;
  // Copied first, because found points into the very bytes the loop wipes.
  std::string value(found);
  // The environment block is also visible in /proc/<pid>/environ; wipe the bytes before the entry
  // is dropped from the list, for every entry of that name.
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view text(*entry);
    // The '=' must follow directly, so a longer name with the same beginning is left alone. For a
    // name of 4 characters, \"NAME=abc\" has 8 - 4 - 1 = 3 bytes to wipe.
    if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=')
      ::sodium_memzero(*entry + name.size() + 1, text.size() - name.size() - 1);
  }
  ::unsetenv(name.c_str());
  return value;
}

}  // namespace kelvane
