/*
 * Checks that the number of workers does not change the bytes of the PNG files, that a failed
 * write comes out as an error, and that a recording folder must be new or empty. The queue is used
 * in a fixed order: a push for each frame, then finish, which reports how the writes went. Files
 * are read back only after finish, since a worker may still be writing before it returns.
 */
#include "record/png_queue.h"

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "render/png_frame.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> picture(std::uint32_t seed) {
  std::vector<std::uint8_t> rgba(64 * 48 * 4);
  // Mixes the seed in so that frames differ: byte 1 is 31 >> 3 = 3 for seed 0 and 38 >> 3 = 4 for
  // seed 1. A picture written under another frame's name would then show.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 31 + seed * 7) >> 3);
  return rgba;
}

std::vector<std::string> write_frames(const fs::path& dir, unsigned workers, std::uint32_t frames) {
  fs::create_directories(dir);
  PngQueue queue(workers);
  for (std::uint32_t f = 0; f < frames; ++f) {
    std::vector<std::uint8_t> pixels = queue.spare_pixels(64 * 48 * 4);
    pixels = picture(f);
    EXPECT_TRUE(queue.push(PngJob{f, dir / frame_file_name(f), 64, 48, std::move(pixels)}));
  }
  EXPECT_TRUE(queue.finish());
  std::vector<std::string> bytes;
  for (std::uint32_t f = 0; f < frames; ++f) bytes.push_back(file_bytes(dir / frame_file_name(f)));
  return bytes;
}

TEST(PngQueue, TheBytesDoNotDependOnTheWorkers) {
  TempFolder temp;
  const auto one = write_frames(temp.path() / "one", 1, 12);
  const auto many = write_frames(temp.path() / "many", 5, 12);
  EXPECT_EQ(one, many);
  // Two runs could share one mistake, so the last frame is also held against a direct encoding of
  // the same picture.
  const auto direct = encode_png(64, 48, picture(11)).value();
  EXPECT_EQ(one[11], std::string(direct.begin(), direct.end()));
}

TEST(PngQueue, AFailedWriteIsTheError) {
  TempFolder temp;
  PngQueue queue(3);
  const fs::path missing = temp.path() / "missing" / "frame_00000.png";
  // The push is accepted although the parent folder is missing; the failure comes out at finish.
  ASSERT_TRUE(queue.push(PngJob{0, missing, 64, 48, picture(0)}));
  const Status done = queue.finish();
  ASSERT_FALSE(done);
  EXPECT_TRUE(done.error().message.starts_with(missing.string() + ": ")) << done.error().message;
  EXPECT_FALSE(queue.push(PngJob{1, temp.path() / "frame_00001.png", 64, 48, picture(1)}));
}

TEST(RecordFolder, NewOrEmptyOnly) {
  TempFolder temp;
  EXPECT_TRUE(prepare_record_folder(temp.path() / "a" / "b" / "c"));
  EXPECT_TRUE(fs::is_directory(temp.path() / "a" / "b" / "c"));
  EXPECT_TRUE(prepare_record_folder(temp.path() / "a" / "b" / "c"));  // empty: fine
  write_file_bytes(temp.path() / "a" / "b" / "c" / "x", "");
  EXPECT_EQ(prepare_record_folder(temp.path() / "a" / "b" / "c").error().message,
            (temp.path() / "a" / "b" / "c").string() + " is not empty: record into a new or empty directory");
  const Status file = prepare_record_folder(temp.path() / "a" / "b" / "c" / "x");
  ASSERT_FALSE(file);
  EXPECT_TRUE(file.error().message.starts_with((temp.path() / "a" / "b" / "c" / "x").string() + ": "));
}

TEST(RecordFolder, AHugePathMakesAShortMessage) {
  TempFolder temp;
  // The folder's name alone has 200 characters, past the 150 allowed for the whole message, so the
  // path has to be cut.
  const fs::path deep = temp.path() / std::string(200, 'd');
  fs::create_directories(deep);
  write_file_bytes(deep / "x", "");
  const std::string message = prepare_record_folder(deep).error().message;
  EXPECT_TRUE(message.ends_with("... is not empty: record into a new or empty directory")) << message;
  EXPECT_LT(message.size(), 150u);
}

}  // namespace
}  // namespace kelvane
