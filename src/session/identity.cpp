#include "session/identity.h"

#include <algorithm>
#include <array>

#include "base/utf8.h"
#include "platform/env.h"

namespace kelvane {

namespace {

constexpr std::size_t shortest_word = 3;

bool is_ascii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Replaces every match of `form` from the left, never overlapping and never searching the
// replacement again; an ASCII form matches regardless of ASCII case.
std::string replace_all(std::string_view text, std::string_view form, std::string_view replacement) {
  // The search runs on a lowered copy but the output is cut from the original text, so the rest
  // keeps its case. This relies on lowering leaving every byte offset where it was. The form must
  // not be empty, or the search would never move on; scrub_text's length check sees to that.
  const bool fold = is_ascii(form);
  const std::string haystack = fold ? ascii_lower(text) : std::string(text);
  const std::string needle = fold ? ascii_lower(form) : std::string(form);
  std::string out;
  std::size_t at = 0;
  for (std::size_t found; (found = haystack.find(needle, at)) != std::string::npos; at = found + needle.size()) {
    out.append(text.substr(at, found - at));
    out += replacement;
  }
  out.append(text.substr(at));
  return out;
}

std::string with(std::string_view text, char from, char to) {
  std::string out(text);
  std::ranges::replace(out, from, to);
  return out;
}

// The path pass: the name after a user-folder form becomes "<user>".
std::string hide_user_folders(std::string_view text) {
  constexpr std::array<std::string_view, 3> forms = {"\\users\\", "/users/", "/home/"};
  // The forms are written in lower case, so they are sought in a lowered copy while the output is
  // taken from the text itself.
  const std::string lower = ascii_lower(text);
  std::string out;
  std::size_t at = 0;
  for (;;) {
    std::size_t best_end = std::string::npos;
    for (std::string_view form : forms) {
      const std::size_t found = lower.find(form, at);
      // The form that ends earliest wins, so names are handled from left to right.
      if (found != std::string::npos) best_end = std::min(best_end, found + form.size());
    }
    if (best_end == std::string::npos) break;
    out.append(text.substr(at, best_end - at));
    // A space does not end a name, so "/home/kit lee/a" becomes "/home/<user>/a" with no part of
    // the name left over.
    std::size_t name_end = text.find_first_of("\"',/:\\\n", best_end);
    if (name_end == std::string::npos) name_end = text.size();
    const std::string_view name = text.substr(best_end, name_end - best_end);
    // A name already replaced stays as it is, and so does "Public", matched in exactly this case.
    // An empty name adds nothing.
    if (!name.empty()) out += (name == "<user>" || name == "Public") ? name : std::string_view("<user>");
    // Resuming at the separator, not after it, lets that same slash open the next form.
    at = name_end;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace

std::vector<std::string> env_words(const std::vector<std::string_view>& names) {
  std::vector<std::string> words;
  for (std::string_view name : names) {
    auto value = read_env_exact(name);
    // Blank or invalid values are dropped here, so an unset variable and an empty one come to the
    // same.
    if (value && is_valid_utf8(*value) && !trim_unicode(*value).empty()) words.push_back(std::move(*value));
  }
  return words;
}

namespace {

// Adds a word the system gave when it is usable and not there already.
void add_word(std::vector<std::string>& words, std::optional<std::string> word) {
  if (!word || !is_valid_utf8(*word) || trim_unicode(*word).empty()) return;
  // The comparison is exact, so a word differing only in case is added as well.
  if (std::ranges::find(words, *word) == words.end()) words.push_back(std::move(*word));
}

}  // namespace

IdentityWords identity_words() {
  IdentityWords words{env_words({"USERPROFILE", "HOME"}), env_words({"USERNAME", "USER"}),
                      env_words({"COMPUTERNAME", "HOSTNAME"})};
  // Shells rarely export HOSTNAME, and a program started from a desktop may lack USER and HOME: the
  // system's own answers catch what the environment leaves out.
  const std::optional<LoginAccount> account = login_account();
  add_word(words.homes, account ? std::optional(account->home) : std::nullopt);
  add_word(words.users, account ? std::optional(account->name) : std::nullopt);
  add_word(words.pcs, machine_name());
  return words;
}

std::vector<ScrubPair> scrub_pairs(const IdentityWords& words) {
  std::vector<ScrubPair> pairs;
  for (const std::string& w : words.homes) pairs.push_back({w, "~"});
  for (const std::string& w : words.users) pairs.push_back({w, "<user>"});
  for (const std::string& w : words.pcs) pairs.push_back({w, "<pc>"});
  return pairs;
}

std::string scrub_text(std::string_view text, const IdentityWords& words) {
  std::vector<ScrubPair> pairs = scrub_pairs(words);
  // Longer words go first, or the user name "kit" would break up the home "/home/kit" before it
  // could become "~". Words of equal length keep the order homes, users, machines.
  std::ranges::stable_sort(pairs, [](const ScrubPair& a, const ScrubPair& b) { return a.word.size() > b.word.size(); });
  std::string out(text);
  for (const ScrubPair& pair : pairs) {
    // A word of one or two characters would match inside ordinary words and spoil the text.
    if (utf8_length(pair.word) < shortest_word) continue;
    // A home folder may appear with either kind of slash, whichever way the system gave it, so
    // both spellings are sought too.
    for (const std::string& form : {pair.word, with(pair.word, '\\', '/'), with(pair.word, '/', '\\')})
      out = replace_all(out, form, pair.replacement);
  }
  return hide_user_folders(out);
}

// Splits at every single space, so two spaces in a row give an empty piece and empty text gives
// one empty piece. "open /tmp/a failed" becomes "open", "<path>", "failed".
std::vector<std::string> path_words(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  for (;;) {
    const std::size_t space = text.find(' ', at);
    const std::string_view piece = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    pieces.emplace_back(piece.find_first_of("/\\") != std::string_view::npos ? std::string_view("<path>") : piece);
    if (space == std::string::npos) break;
    at = space + 1;
  }
  return pieces;
}

}  // namespace kelvane
