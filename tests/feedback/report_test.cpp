/*
 * Tests a feedback report from its JSON body to its file in the outbox. small_report and job_in
 * give fixed inputs, so a test changes only the fields it is about. The body tests look at the
 * text alone, while the save and send tests write below a TempFolder and read the stored files
 * back through JsonFields. send_report leaves the saving to other threads, so its test joins them
 * before it looks into the outbox.
 */
#include "feedback/report.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/version.h"
#include "json_fields.h"
#include "render/png_frame.h"
#include "settings/hotkey.h"
#include "settings/words.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::JsonFields;

constexpr std::uint64_t MiB = 1048576;

// The quotes and the line feed in the text are there to be escaped in the JSON. Settings, log,
// screenshot and attachments are left unset for the tests to add.
Report small_report() {
  Report r;
  r.id = std::string(32, 'a');
  r.install = std::string(32, 'b');
  r.kind = ReportKind::Idea;
  r.text = "more \"fish\"\n";
  r.made = 1700000000;
  r.system = SystemInfo{"Debian GNU/Linux 12", "x86_64", "llvmpipe (OpenGL)", "800x600", 1.0f};
  return r;
}

// The same seed gives the same bytes on each run, as the standard fixes the output of mt19937.
// Noise hardly compresses, so a PNG of it shrinks with its number of pixels.
std::vector<std::uint8_t> noise(std::size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> out(bytes);
  for (auto& b : out) b = static_cast<std::uint8_t>(random());
  return out;
}

TEST(Base64, TheVectorsOfRfc4648) {
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [in, out] : vectors) EXPECT_EQ(base64_encode(std::string_view(in)), out) << in;
  // The bits fall into the groups 62, 63, 63, 62, which covers both signs of the alphabet that are
  // neither letters nor digits.
  const std::vector<std::uint8_t> bytes = {0xfb, 0xff, 0xfe};
  EXPECT_EQ(base64_encode(bytes), "+//+");
}

TEST(ReportBody, TheWholeTextOfASmallReport) {
  Report r = small_report();
  r.settings = {{"transparent", "true"}, {"aquarium", "demo"}};
  // Keys come out in alphabetical order, not in the order they were set: "aquarium" stands before
  // "transparent" here. The body is compared as a whole, so a new or renamed field has to be added
  // here as well.
  EXPECT_EQ(report_body(r),
            "{\"app\":{\"build\":\"game\",\"version\":\"" + std::string(kelvane_version) + "\"},\"id\":\"" + std::string(32, 'a') +
                "\",\"install\":\"" + std::string(32, 'b') +
                "\",\"kind\":\"idea\",\"made\":1700000000,\"settings\":{\"aquarium\":\"demo\",\"transparent\":\"true\"},"
                "\"system\":{\"arch\":\"x86_64\",\"gpu\":\"llvmpipe (OpenGL)\",\"os\":\"Debian GNU/Linux 12\",\"scale\":1.0,"
                "\"window\":\"800x600\"},\"text\":\"more \\\"fish\\\"\\n\",\"v\":1}");
}

TEST(ReportBody, CutsScalesAndEmptySettings) {
  Report r = small_report();
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "\xc3\xa9";  // two bytes, one character
  r.text = text;
  r.system.os = std::string(200, 'o');
  r.system.gpu = std::string(200, 'g');
  r.system.arch = std::string(40, 'a');
  r.system.window = std::string(40, 'w');
  r.settings = {{"hotkey", std::string(250, 'h')}};
  const JsonFields body(report_body(r));
  // The limit counts bytes, not characters: of 10,000 bytes the first 8,000 stay, which are 4,000
  // characters of two bytes.
  EXPECT_EQ(body.text("/text"), text.substr(0, 8000));
  EXPECT_EQ(body.text("/system/os").value_or("").size(), 128u);
  EXPECT_EQ(body.text("/system/gpu").value_or("").size(), 160u);
  EXPECT_EQ(body.text("/system/arch").value_or("").size(), 32u);
  EXPECT_EQ(body.text("/system/window").value_or("").size(), 32u);
  EXPECT_EQ(body.text("/settings/hotkey").value_or("").size(), 200u);

  r = small_report();
  // JSON has no number for NaN or infinity, so both are written as null. A whole scale keeps its
  // ".0".
  for (auto [scale, written] : {std::pair{1.0f, "\"scale\":1.0,"}, {1.25f, "\"scale\":1.25,"},
                                {std::numeric_limits<float>::quiet_NaN(), "\"scale\":null,"},
                                {std::numeric_limits<float>::infinity(), "\"scale\":null,"}}) {
    r.system.scale = scale;
    EXPECT_NE(report_body(r).find(written), std::string::npos) << written;
  }
  EXPECT_NE(report_body(r).find("\"settings\":{}"), std::string::npos);
  EXPECT_FALSE(report_body(r).ends_with("\n"));
}

TEST(ReportBody, TheLogKeepsItsLastBytesFromACharacterBoundary) {
  Report r = small_report();
  // 70,000 bytes whose cut point (65,536 bytes before the end) falls inside a two-byte character.
  std::string log(70000 - 65536 - 1, 'a');
  // The cut point is byte 70,000 - 65,536 = 4,464. This character takes bytes 4,463 and 4,464, so
  // the cut hits its second byte.
  log += "\xc3\xa9";
  log += std::string(70000 - log.size(), 'z');
  r.log = log;
  const std::string kept = JsonFields(report_body(r)).text("/log").value_or("");
  // The half character is dropped rather than kept, so the log is one byte shorter than the limit
  // of 65,536.
  EXPECT_EQ(kept.size(), 65535u);
  EXPECT_EQ(kept, std::string(65535, 'z'));
  r.log.reset();
  EXPECT_EQ(report_body(r).find("\"log\""), std::string::npos);
}

TEST(ReportBody, ScreenshotAndAttachmentsOnlyWithin26MiB) {
  Report r = small_report();
  // Base64 turns 3 bytes into 4, so 20 MiB grow to about 26.7 MiB. A screenshot left out for that
  // must not take the attachments with it.
  r.screenshot = std::vector<std::uint8_t>(20 * MiB, 7);  // 26.7 MiB as base64
  r.attachments = {{"notes.txt", "text/plain", "hello"}};
  const JsonFields body(report_body(r));
  EXPECT_FALSE(body.at("/screenshot"));
  ASSERT_TRUE(body.at("/attachments"));
  EXPECT_EQ(body.at("/attachments/0"), R"({"data":"aGVsbG8=","name":"notes.txt","type":"text/plain"})");

  r.screenshot = std::vector<std::uint8_t>(3, 1);
  // The other way round: the three bytes of the screenshot fit, and the attachment is what passes
  // the limit.
  r.attachments = {{"big.mp4", "video/mp4", std::string(20 * MiB, 'v')}};
  const JsonFields shot_body(report_body(r));
  EXPECT_EQ(shot_body.text("/screenshot"), "AQEB");
  EXPECT_FALSE(shot_body.at("/attachments"));
  EXPECT_LE(report_body(r).size(), max_report_bytes);
}

TEST(ScreenshotPng, HalvesUntilItFitsFourTriesThenNone) {
  const std::vector<std::uint8_t> picture = noise(64 * 48 * 4, 3);
  // With no limit the first try fits, so the picture comes back at full size and byte for byte.
  const auto full = screenshot_png(picture, 64, 48, SIZE_MAX);
  ASSERT_TRUE(full);
  const auto decoded = decode_desktop("full", *full);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 64u);
  EXPECT_EQ(decoded->rgba, picture);
  // Each limit just below one size gives the next halving; past the eighth, nothing.
  std::size_t limit = full->size() - 1;
  for (std::uint32_t expected_width : {32u, 16u, 8u}) {
    const auto png = screenshot_png(picture, 64, 48, limit);
    ASSERT_TRUE(png) << expected_width;
    const auto half = decode_desktop("half", *png);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width, expected_width);
    EXPECT_EQ(half->height, expected_width * 3 / 4);
    // Pixel (x, y) is pixel (2x, 2y) of the picture before.
    const std::uint32_t step = 64 / expected_width;
    // Compares the second pixel of the top row, bytes 4 to 7. At width 16 the step is 4, so it
    // must equal the pixel at byte 16 of the picture. An exact match shows that pixels are picked,
    // not averaged.
    EXPECT_TRUE(std::equal(half->rgba.begin() + 4, half->rgba.begin() + 8,
                           picture.begin() + std::ptrdiff_t(step * 4)));
    limit = png->size() - 1;
  }
  EXPECT_FALSE(screenshot_png(picture, 64, 48, limit));
  // A picture of 4 by 4 needs 64 bytes; with 10 the function must refuse rather than read past the
  // end.
  EXPECT_FALSE(screenshot_png(std::vector<std::uint8_t>(10), 4, 4));  // fewer bytes than its size
}

// The install id differs from the one in small_report, so a test can tell that the saved id came
// from the job. No wake is set: tests that count wakes add their own.
ReportJob job_in(const fs::path& data, ReportKind kind) {
  ReportJob job;
  job.draft.kind = kind;
  job.draft.text = "the fish froze";
  job.data_folder = data;
  job.install = std::string(32, 'c');
  job.system = small_report().system;
  return job;
}

// The error code makes a missing outbox an empty list instead of an exception. A directory is
// listed in no fixed order, so the paths are sorted; as names begin with the padded time, that
// puts the oldest first.
std::vector<fs::path> outbox(const fs::path& data) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(data / "feedback" / "outbox", error)) files.push_back(entry.path());
  std::ranges::sort(files);
  return files;
}

unsigned mode_of(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(SaveReport, FilesThatGrewOrWentAreLeftOutAndTheRestSaved) {
  TempFolder data, files;
  std::vector<Attachment> added;
  for (const char* name : {"a.log", "b.log", "c.log", "d.log"}) {
    write_file_bytes(files.path() / name, "x");
    // The files have one byte each at this point, so all four are accepted and the result can be
    // dereferenced.
    added.push_back(*add_attachment(files.path() / name, {}));
  }
  // The files change after they were added, so the saver has to measure them again. Two of 5 MiB
  // go in and the third does not; d.log is gone. e.txt comes after both and is still saved, so a
  // file left out does not end the loop.
  for (const char* name : {"a.log", "b.log", "c.log"}) write_file_bytes(files.path() / name, std::string(5 * MiB, 'g'));
  fs::remove(files.path() / "d.log");
  write_file_bytes(files.path() / "e.txt", "small");
  added.push_back(*add_attachment(files.path() / "e.txt", {}));
  ReportJob job = job_in(data.path(), ReportKind::Idea);
  job.draft.files = added;
  int wakes = 0;
  job.wake = [&] { ++wakes; };
  save_report(std::move(job));
  const auto saved = outbox(data.path());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(mode_of(saved[0]), 0600u);
  EXPECT_EQ(mode_of(data.path() / "feedback" / "outbox"), 0700u);
  const std::string name = saved[0].filename().string();
  // Twelve digits, a dash, 32 characters of id and ".json" make 50 characters in all.
  EXPECT_TRUE(name.size() == 12 + 1 + 32 + 5 && name.ends_with(".json") && name[12] == '-') << name;
  const JsonFields body(file_bytes(saved[0]));
  ASSERT_EQ(body.size("/attachments"), 3u);
  EXPECT_EQ(body.text("/attachments/0/name"), "a.log");
  EXPECT_EQ(body.text("/attachments/1/name"), "b.log");
  EXPECT_EQ(body.text("/attachments/2/name"), "e.txt");
  const std::string made = body.at("/made").value_or("");
  // Rebuilds the padding from the body's own time: ten digits get two zeros in front. The min
  // keeps the subtraction from wrapping below zero.
  EXPECT_EQ(name.substr(0, 12), std::string(12 - std::min<std::size_t>(made.size(), 12), '0') + made);
  EXPECT_EQ(body.text("/id"), name.substr(13, 32));
  EXPECT_EQ(body.text("/install"), std::string(32, 'c'));
  EXPECT_FALSE(body.at("/log"));
}

TEST(SaveReport, TheScreenshotIsSwappedUnpremultipliedAndEncodedWhenAskedFor) {
  TempFolder data;
  // The first pixel is blue 50, green 100, red 25 at alpha 128. Swapped and multiplied by 255/128
  // it becomes 50, 199, 100 after rounding to the nearest. The second is opaque, so only its order
  // changes, to 3, 2, 1.
  ReportShot shot{{50, 100, 25, 128, 1, 2, 3, 255}, 2, 1, true, true};
  // Both jobs carry the same shot; only the draft's flag decides whether it is stored. Hence two
  // files and one screenshot.
  for (bool wanted : {false, true}) {
    ReportJob job = job_in(data.path(), ReportKind::Bug);
    job.draft.shot = wanted;
    job.shot = shot;
    save_report(std::move(job));
  }
  const auto saved = outbox(data.path());
  ASSERT_EQ(saved.size(), 2u);
  // Both files may have the same time, and then their random ids decide the order, so the one with
  // the screenshot is searched for and counted, not taken by index.
  int with_shot = 0;
  for (const fs::path& path : saved) {
    const JsonFields body(file_bytes(path));
    if (!body.at("/screenshot")) continue;
    ++with_shot;
    const std::string b64 = body.text("/screenshot").value_or("");
    // Decode by re-encoding the expected picture: the same PNG bytes.
    const auto expected = screenshot_png(std::vector<std::uint8_t>{50, 199, 100, 128, 3, 2, 1, 255}, 2, 1);
    ASSERT_TRUE(expected);
    EXPECT_EQ(b64, base64_encode(*expected));
  }
  EXPECT_EQ(with_shot, 1);
}

TEST(SaveReport, AReportThatCannotBeStoredWakesNoCourier) {
  TempFolder data;
  // A plain file in the place of the folder makes creating the outbox fail, whatever rights the
  // user has.
  write_file_bytes(data.path() / "feedback", "a file where the folder goes");
  ReportJob job = job_in(data.path(), ReportKind::Bug);
  int wakes = 0;
  job.wake = [&] { ++wakes; };
  save_report(std::move(job));
  // The wake comes only after a report is stored, so a failed save must leave the count at 0.
  EXPECT_EQ(wakes, 0);
}

TEST(InstallId, KeptReplacedAndPrivate) {
  TempFolder data;
  const fs::path path = data.path() / "feedback" / "install";
  const std::string made = read_or_make_install_id(data.path());
  EXPECT_EQ(made.size(), 32u);
  EXPECT_EQ(made.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(file_bytes(path), made);
  EXPECT_EQ(mode_of(path), 0600u);
  EXPECT_EQ(mode_of(data.path() / "feedback"), 0700u);
  const std::string kept = "0123456789abcdef0123456789abcdef";
  // The line feed after the id is tolerated when reading and is not part of the id returned.
  write_file_bytes(path, kept + "\n");
  EXPECT_EQ(read_or_make_install_id(data.path()), kept);
  // The right length, but only lower-case digits count as an id, so it is replaced and the new one
  // written to the file.
  write_file_bytes(path, "0123456789ABCDEF0123456789ABCDEF");
  const std::string fresh = read_or_make_install_id(data.path());
  EXPECT_NE(fresh, "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(file_bytes(path), fresh);
  // A file far past an id's size is not read whole: it is replaced, with its line.
  write_file_bytes(path, kept + std::string(300, ' '));
  // The file has 332 bytes and begins with a good id, so only the size check can cause the
  // replacement. Standard error is captured to compare the whole message.
  testing::internal::CaptureStderr();
  const std::string instead = read_or_make_install_id(data.path());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "kelvane: " + path.string() + ": over 256 bytes, so a new install id is kept\n");
  EXPECT_NE(instead, kept);
  EXPECT_EQ(file_bytes(path), instead);
}

TEST(SendReport, TwoReportsInOneSecondGetTheirOwnFilesAndOneInstallId) {
  TempFolder data;
  int wakes = 0;
  // wake runs on the saver threads, perhaps on two at once, so the count needs a lock. Both are
  // declared before `state` and so are destroyed after it.
  std::mutex lock;
  FeedbackState state;
  state.data_folder = data.path();
  state.wake = [&] {
    std::scoped_lock hold(lock);
    ++wakes;
  };
  for (ReportKind kind : {ReportKind::Bug, ReportKind::Idea}) {
    Draft draft;
    draft.kind = kind;
    draft.text = "x";
    send_report(state, draft, small_report().system, {}, std::nullopt);
  }
  state.savers.clear();  // joins every saver
  const auto saved = outbox(data.path());
  // Both reports may carry the same second in their names; the ids keep one from overwriting the
  // other.
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(wakes, 2);
  const JsonFields a(file_bytes(saved[0])), b(file_bytes(saved[1]));
  EXPECT_NE(a.text("/id"), b.text("/id"));
  EXPECT_EQ(a.text("/install"), b.text("/install"));
  // The test sets no install id itself: the one that state holds after sending is the one in both
  // files.
  EXPECT_EQ(a.text("/install"), state.install);
}

TEST(SettingsSummary, ThirteenPairsInOrder) {
  Settings settings;
  settings.transparent = true;
  settings.opacity = FishOpacity::P75;
  settings.sizes = Sizes::True;
  settings.tips = Tips::Off;
  settings.visitors = 3;
  // The summary gives only the number of hidden fish, "2", not their names.
  settings.hidden = {"tuna", "koi"};
  const AquariumIds ids = builtin_aquarium_ids();
  const SettingsSummary summary = settings_summary(settings, 2, ids);
  const SettingsSummary expected = {
      {"transparent", "true"},
      {"above", "false"},
      {"through", "false"},
      {"hotkey", hotkey_setting_text(settings.hotkey)},
      {"opacity", "75"},
      {"sizes", "true"},
      {"bank", "false"},
      {"aquarium", aquarium_setting_text(settings.aquarium, ids)},
      {"school_file", "false"},
      {"tips", "off"},
      {"visitors", "3"},
      {"hidden", "2"},
      {"prestige", "2"},
  };
  EXPECT_EQ(summary, expected);
  settings.tips = Tips::Unasked;
  // Index 9 is the tips pair, so a pair put in before it moves this check to another one.
  EXPECT_EQ(settings_summary(settings, 0, ids)[9].second, "");
}

// Padding to twelve digits makes the order of the names as text the order of the times.
TEST(OutboxName, MadeTimeZeroPaddedThenId) {
  EXPECT_EQ(outbox_file_name(1700000000, "ab"), "001700000000-ab.json");
  EXPECT_EQ(outbox_file_name(0, "ab"), "000000000000-ab.json");
  // Thirteen digits are longer than the padding and are kept whole, not cut.
  EXPECT_EQ(outbox_file_name(1234567890123, "ab"), "1234567890123-ab.json");
}

}  // namespace
}  // namespace kelvane
