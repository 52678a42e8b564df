#pragma once
// Keeping personal names out of text that leaves the machine or lands in the session record: the
// user's and the machine's names and home folders are replaced, then any user folder left in a path
// loses its name. Pure text functions; the words come from the environment and the system's own
// machine name and user account at each call.

#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

struct IdentityWords {
  std::vector<std::string> homes;  // USERPROFILE, HOME, the account's home: become "~"
  std::vector<std::string> users;  // USERNAME, USER, the login name: become "<user>"
  std::vector<std::string> pcs;    // COMPUTERNAME, HOSTNAME, the machine's name: become "<pc>"
};

struct ScrubPair {
  std::string word;
  std::string_view replacement;
};

// The values of the named variables that are set, valid UTF-8 and not blank, in list order.
std::vector<std::string> env_words(const std::vector<std::string_view>& names);
IdentityWords identity_words();
// Homes, users, pcs, each in its own order.
std::vector<ScrubPair> scrub_pairs(const IdentityWords& words);
// Longest word first, each in its own, slash and backslash forms (ASCII case ignored for an ASCII
// word); words under 3 characters stay. Then the name after "\users\", "/users/" or "/home/" becomes
// "<user>" unless it is "<user>" or "Public".
std::string scrub_text(std::string_view text, const IdentityWords& words);
// The text's pieces between single spaces, each piece holding a slash or backslash made "<path>".
std::vector<std::string> path_words(std::string_view text);

}  // namespace kelvane
