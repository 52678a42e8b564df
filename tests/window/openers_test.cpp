/*
 * Pins down which links and folders may be handed to the desktop. A refusal function returns
 * nothing when the target is allowed and a value when it is not; the failure functions put a
 * reason into the message.
 */
#include "window/openers.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

TEST(Openers, OnlyHttpsLinksAreOpened) {
  EXPECT_EQ(link_refusal("https://example.com/a b"), std::nullopt);
  // Other schemes, an option, a bare path, a link with nothing after the scheme, a capitalised
  // scheme and a line feed inside the link are each refused.
  for (const char* link : {"http://example.com", "file:///etc/passwd", "--help", "https://", "HTTPS://x",
                           "/home/someone", "https://x\n--y"})
    EXPECT_TRUE(link_refusal(link)) << link;
  EXPECT_EQ(link_failure("ftp://x", "only https:// links are opened"),
            "could not open ftp://x: only https:// links are opened");
}

TEST(Openers, OnlyFoldersInsideTheSessionsFolderAreOpened) {
  TempFolder data;
  const fs::path sessions = data.path() / "sessions";
  fs::create_directories(sessions / "2026-12-14 one");
  EXPECT_EQ(record_folder_refusal(sessions / "2026-12-14 one", sessions), std::nullopt);
  EXPECT_EQ(record_folder_refusal(sessions, sessions), std::nullopt);
  // Begins with the sessions path yet climbs out of it, so comparing the leading text alone would
  // let it pass.
  EXPECT_TRUE(record_folder_refusal(sessions / ".." / "..", sessions));
  EXPECT_TRUE(record_folder_refusal(data.path(), sessions));
  EXPECT_TRUE(record_folder_refusal("/etc", sessions));
  // A sibling that shares the leading text "sessions" but is not inside that folder.
  EXPECT_TRUE(record_folder_refusal(data.path() / "sessions-other", sessions));
  // The link lies inside by name but leads outside, so the check has to follow it.
  fs::create_symlink("/etc", sessions / "away");
  EXPECT_TRUE(record_folder_refusal(sessions / "away", sessions));
  // Without a known sessions folder even the path allowed above is refused.
  EXPECT_TRUE(record_folder_refusal(sessions, std::nullopt));
  EXPECT_EQ(record_folder_failure("it is not inside the sessions folder"),
            "could not open a record folder: it is not inside the sessions folder");
}

}  // namespace
}  // namespace kelvane
