/*
 * Feeds os-release texts and kernel releases as plain strings to the two functions, so the results
 * do not depend on the machine that runs the tests.
 */
#include "platform/os_version.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(OsVersion, PrettyNameWithItsQuotesAndEscapesUndone) {
  struct Case {
    const char* text;
    std::optional<std::string> name;
  };
  // In double quotes a backslash goes only before a quote, a backslash, a dollar or a backtick, so
  // "\n" stays two characters. The last assignment wins, and an empty name counts as none.
  const Case cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Arch Linux'\n", "Arch Linux"},
      {"PRETTY_NAME=Plain\n", "Plain"},
      {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$HOME \\`x\\`\"\n", "Say \"hi\" \\ $HOME `x`"},
      {"PRETTY_NAME=\"keep \\n as is\"\n", "keep \\n as is"},
      {"  PRETTY_NAME=\"Spaced\"  \r\n", "Spaced"},
      {"PRETTY_NAME=\"first\"\nPRETTY_NAME=\"second\"\n", "second"},
      {"PRETTY_NAME=\"\"\n", std::nullopt},
      {"# PRETTY_NAME=\"commented\"\nNAME=x\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(os_release_pretty_name(c.text), c.name) << c.text;
}

TEST(OsVersion, EtcFirstThenUsrLibThenTheKernel) {
  const std::optional<std::string> etc = "PRETTY_NAME=\"Etc\"\n";
  const std::optional<std::string> lib = "PRETTY_NAME=\"Lib\"\n";
  EXPECT_EQ(os_version_line(etc, lib, "6.1.0"), "Etc");
  EXPECT_EQ(os_version_line(std::nullopt, lib, "6.1.0"), "Lib");
  EXPECT_EQ(os_version_line(std::nullopt, std::nullopt, "6.1.0-18-amd64"), "Linux 6.1.0-18-amd64");
  // A first file that exists without a pretty name ends the search: the result is the kernel line,
  // not "Lib".
  EXPECT_EQ(os_version_line(std::string("NAME=x\n"), lib, "6.1.0"), "Linux 6.1.0");
  EXPECT_EQ(os_version_line(std::nullopt, std::nullopt, ""), "Linux");
}

}  // namespace
}  // namespace kelvane
