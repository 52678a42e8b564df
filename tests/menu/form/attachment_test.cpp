/*
 * Checks the attachment rules against real files in a temporary folder, since size, file type and
 * readability come from the file system. add_attachment judges one path against the files already
 * taken and returns an Attachment or a refusal; the caller pushes the accepted one, and without
 * that the count, duplicate and total-size rules have nothing to compare with. open_attachment
 * later works from that Attachment and looks at the disk again, so the file may have changed
 * between the two calls.
 */
#include "menu/form/attachment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t MiB = 1048576;

fs::path make_file(const TempFolder& folder, const std::string& name, std::uint64_t size) {
  const fs::path path = folder.path() / name;
  write_file_bytes(path, std::string(size, 'x'));
  return path;
}

// Adds each path as the window does: accepted ones join the draft, the last refusal's text stays.
std::optional<std::string> add_all(const std::vector<fs::path>& paths, std::vector<Attachment>& files) {
  // Each path is judged against a list that already holds the ones accepted before it, so the
  // result depends on order. An empty notice means nothing was refused.
  std::optional<std::string> notice;
  for (const fs::path& path : paths) {
    auto added = add_attachment(path, files);
    if (added) files.push_back(*added);
    else notice = attachment_message(added.error());
  }
  return notice;
}

// Only the text after the last dot counts: notes.TXT.bak is refused while a.b.jsonl passes.
// Matching ignores case but the extension keeps it, and an empty type in the table marks a name
// that must give no kind.
TEST(AttachmentKind, TheTwelveKindsAndNamesWithout) {
  struct Case {
    std::string name;
    std::string extension;
    std::string type;
  };
  const std::vector<Case> cases = {
      {"Photo.PNG", "PNG", "image/png"},     {"a.jpg", "jpg", "image/jpeg"},   {"a.JPEG", "JPEG", "image/jpeg"},
      {"a.gif", "gif", "image/gif"},         {"a.webp", "webp", "image/webp"}, {"a.mp4", "mp4", "video/mp4"},
      {"a.mov", "mov", "video/quicktime"},   {"a.webm", "webm", "video/webm"}, {"a.txt", "txt", "text/plain"},
      {"a.log", "log", "text/plain"},        {"a.json", "json", "application/json"},
      {"a.b.jsonl", "jsonl", "application/x-ndjson"},
      {"notes.TXT.bak", "", ""},             {".png", "", ""},                 {"..png", "", ""},
      {"png", "", ""},                       {"a.", "", ""},                   {"a.pn g", "", ""},
  };
  for (const Case& c : cases) {
    const auto kind = attachment_kind(c.name);
    EXPECT_EQ(kind.has_value(), !c.type.empty()) << c.name;
    if (kind) {
      EXPECT_EQ(kind->extension, c.extension) << c.name;
      EXPECT_EQ(kind->type, c.type) << c.name;
    }
  }
}

TEST(AddAttachment, FivePickedAtOnceTakesThreeAndSaysSo) {
  TempFolder folder;
  std::vector<fs::path> picked;
  for (int i = 0; i < 5; ++i) picked.push_back(make_file(folder, "shot" + std::to_string(i) + ".png", 10));
  std::vector<Attachment> files;
  EXPECT_EQ(add_all(picked, files), "A report takes 3 files and a screenshot.");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[2].name, "shot2.png");
  EXPECT_EQ(files[2].size, 10u);
}

TEST(AddAttachment, TheRefusalsInOrder) {
  TempFolder folder;
  const fs::path photo = make_file(folder, "Photo.PNG", 3);
  std::vector<Attachment> files;
  ASSERT_FALSE(add_all({photo}, files));
  EXPECT_EQ(files[0].name, "Photo.PNG");
  // The doubled slash spells the same file differently, so comparing the raw path text would miss
  // the duplicate.
  fs::path doubled = folder.path().string() + "//Photo.PNG";
  EXPECT_EQ(add_all({doubled}, files), "That file is already added.");
  EXPECT_EQ(add_all({make_file(folder, "notes.TXT.bak", 3)}, files), "Add a picture, a short video or a text file.");
  // The directory, the absent path and the FIFO have accepted extensions, so their refusal comes
  // from what is on disk and not from the name.
  fs::create_directory(folder.path() / "pictures.png");
  EXPECT_EQ(add_all({folder.path() / "pictures.png"}, files), "That file could not be read.");
  EXPECT_EQ(add_all({folder.path() / "gone.png"}, files), "That file could not be read.");
  ASSERT_EQ(::mkfifo((folder.path() / "pipe.log").c_str(), 0600), 0);
  EXPECT_EQ(add_all({folder.path() / "pipe.log"}, files), "That file could not be read.");
  EXPECT_EQ(files.size(), 1u);
}

TEST(AddAttachment, SizesPerFileAndTogether) {
  TempFolder folder;
  std::vector<Attachment> files;
  EXPECT_FALSE(add_all({make_file(folder, "exact.mp4", 8 * MiB)}, files));
  EXPECT_EQ(add_all({make_file(folder, "over.mp4", 8 * MiB + 1)}, files), "Files can be up to 8 MB.");
  files.clear();
  // Three files of 4 MiB make exactly 12 MiB, which is allowed. After the pop, 4 MiB + 1 byte
  // passes the per-file limit but takes the total one byte over.
  EXPECT_FALSE(add_all({make_file(folder, "a.mov", 4 * MiB), make_file(folder, "b.mov", 4 * MiB),
                        make_file(folder, "c.mov", 4 * MiB)},
                       files));
  EXPECT_EQ(files.size(), 3u);
  files.pop_back();
  EXPECT_EQ(add_all({make_file(folder, "d.mov", 4 * MiB + 1)}, files), "Files can add up to 12 MB in all.");
  EXPECT_EQ(files.size(), 2u);
}

TEST(AddAttachment, NamesAreCleanedAndCutTo80Characters) {
  TempFolder folder;
  const std::string long_name = std::string(96, 'n').append(".png");
  std::vector<Attachment> files;
  ASSERT_FALSE(add_all({make_file(folder, long_name, 1)}, files));
  // The name has 96 + 4 = 100 characters. The cut comes out of the stem, 76 + 4 = 80, so the
  // extension survives.
  EXPECT_EQ(files[0].name, std::string(76, 'n').append(".png"));
  ASSERT_FALSE(add_all({make_file(folder, "tab\there\x7f.txt", 1)}, files));
  EXPECT_EQ(files[1].name, "tabhere.txt");
  ASSERT_FALSE(add_all({make_file(folder, "bad\xff.log", 1)}, files));
  // The invalid byte becomes U+FFFD, which is three bytes in UTF-8; control characters are dropped
  // instead.
  EXPECT_EQ(files[2].name, "bad\xef\xbf\xbd.log");
}

TEST(OpenAttachment, ReadsWhatIsThereAndNotWhatGrewOrWent) {
  TempFolder folder;
  const fs::path path = make_file(folder, "notes.txt", 5);
  auto added = add_attachment(path, {});
  ASSERT_TRUE(added);
  EXPECT_EQ(open_attachment(*added), (ReportAttachment{"notes.txt", "text/plain", "xxxxx"}));
  // The 5 bytes recorded when the file was added do not bound the read: the size at opening
  // counts, up to and including 8 MiB.
  write_file_bytes(path, std::string(8 * MiB, 'y'));
  EXPECT_EQ(open_attachment(*added)->data.size(), 8 * MiB);
  write_file_bytes(path, std::string(8 * MiB + 1, 'y'));
  EXPECT_FALSE(open_attachment(*added));
  fs::remove(path);
  EXPECT_FALSE(open_attachment(*added));
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(open_attachment(*added));  // never waits on a FIFO
}

}  // namespace
}  // namespace kelvane
