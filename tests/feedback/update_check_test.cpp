/*
 * Checks how an update answer is read, when a check is due, and how it is fetched. The first tests
 * hand JSON bodies straight to read_latest, with no network, and look at the version, note and
 * link that come out. The middle ones give update_check_due a clock value and a settings file in a
 * temporary folder, and watch both the struct and the file. The UpdateCheckHttps tests run a local
 * HTTPS server whose scripted answers are used up in order, so the order of their fetches matters.
 * Bodies with the fixed version 0.6.0 need running_version to be lower, as an answer that is not
 * newer yields nothing.
 */
#include "feedback/update_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/json_text.h"
#include "feedback/https_test_server.h"
#include "temp_folder.h"
#include "text/fonts.h"
#include "settings_file.h"

namespace kelvane {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Accepts every character, so that tests of versions, notes and links do not depend on what a font
// holds.
const GlyphTest every_glyph = [](char32_t) { return true; };

// The text as one JSON string.
std::string json_quoted(std::string_view text) {
  std::string out;
  json_escape(out, text);
  return out;
}

// A JSON object of string members: {"version":"0.6.0","note":"..."}.
std::string object_of(std::initializer_list<std::pair<std::string_view, std::string>> members) {
  std::string out = "{";
  for (const auto& [key, value] : members) {
    if (out.size() > 1) out += ',';
    out += json_quoted(key) + ':' + json_quoted(value);
  }
  return out + '}';
}

// Reads with this build's own version and platform key, so what counts as newer, and which member
// holds the link, follow the build under test.
std::optional<LatestVersion> read(const std::string& answer, const GlyphTest& drawn = every_glyph) {
  return read_latest(answer, running_version, platform_key, drawn);
}

// A day is 86400 seconds: a stamp 86399 old is not yet due, one of 86400 is. A stamp 60 seconds
// ahead of the clock is due as well, so a clock once set wrong cannot hold checks back until it is
// reached.
TEST(UpdateCheck, DueWhenTheStampIsADayOldOrInTheFuture) {
  const std::uint64_t now = 1'800'000'000;
  const struct {
    std::uint64_t checked;
    bool due;
  } cases[] = {{0, true}, {now - 86399, false}, {now - 86400, true}, {now, false}, {now + 60, true}};
  for (const auto& c : cases) EXPECT_EQ(update_stamp_due(c.checked, now), c.due) << c.checked;
}

TEST(UpdateCheck, OnlyANewerVersionIsAnswered) {
  // Around this build's own version, whatever it is.
  const VersionNumber now = running_version;
  const VersionNumber next_patch{now.major, now.minor, now.patch + 1}, next_minor{now.major, now.minor + 1, 0},
      next_major{now.major + 1, 0, 0};
  const std::string minor_text = version_text(next_minor);
  // A leading small "v" and spaces at the ends are accepted; a capital "V", a two-part number and
  // a "-beta" suffix are not. The two-part case names a higher minor version, so it fails for its
  // form and not for being old.
  const struct {
    std::string version;
    std::optional<VersionNumber> found;
  } cases[] = {
      {std::string(kelvane_version), std::nullopt}, {"0.0.0", std::nullopt}, {"v" + minor_text, next_minor},
      {version_text(next_patch), next_patch}, {std::to_string(now.major) + "." + std::to_string(now.minor + 1), std::nullopt},
      {minor_text + "-beta", std::nullopt}, {"V" + minor_text, std::nullopt},
      {" " + version_text(next_major) + " ", next_major},
  };
  for (const auto& c : cases) {
    const auto latest = read(object_of({{"version", c.version}}));
    EXPECT_EQ(latest ? std::optional(latest->version) : std::nullopt, c.found) << c.version;
  }
  // Without note and link members the answer still counts, with an empty note and no link.
  EXPECT_EQ(read(object_of({{"version", "v" + minor_text}})), (LatestVersion{"", std::nullopt, next_minor}));
  // In turn: nothing, an array, an object with no version, a version that is a number, and an
  // object never closed.
  for (const std::string body : {"", "[]", "{}", R"({"version":6})", "{\"version\":\"0.6.0\""})
    EXPECT_FALSE(read_latest(body, running_version, platform_key, every_glyph)) << body;
}

TEST(UpdateCheck, TheNoteIsOneFoldedLineOfEightyCharacters) {
  std::string note;
  for (int i = 0; i < 20; ++i) note += "word\t\n  ";  // 20 words of 4, with runs of white space
  note += std::string(100, 'z');
  // The two leading spaces must vanish, and each "\t\n  " run must fold to one space. The 100 z's
  // put the text well past the limit.
  const auto latest = read(object_of({{"version", "0.6.0"}, {"note", "  " + note}}));
  ASSERT_TRUE(latest);
  std::string want;
  for (int i = 0; i < 16; ++i) want += "word ";
  // Drops the space after the sixteenth word: the cut at 80 characters falls just behind it, and a
  // note does not end in a space.
  want.pop_back();
  EXPECT_EQ(latest->note, want);  // 16 words and 15 spaces are 79 characters; the 80th is a space
  // A note of the wrong type counts as an empty one and does not cost the whole answer.
  EXPECT_EQ(read(R"({"note":5,"version":"0.6.0"})")->note, "");
}

TEST(UpdateCheck, ACharacterTheFontCannotDrawBecomesASpace) {
  UiFonts fonts = load_ui_fonts({});
  const GlyphTest pixel_face = [&](char32_t c) { return slot_has_glyph(fonts, c, 0); };
  // The macron vowel stays itself (the pixel face draws it through the plain vowel).
  const auto latest = read(object_of({{"version", "0.6.0"}, {"note", "New fish\xF0\x9F\x90\x9F" "today \xC4\x81!"}}), pixel_face);
  ASSERT_TRUE(latest);
  // The four-byte fish character has no glyph here and turns into the single space between "fish"
  // and "today"; the two-byte vowel comes through unchanged.
  EXPECT_EQ(latest->note, "New fish today \xC4\x81!");
}

// The good link sits under "linux", so platform_key must be "linux" for these expectations to
// hold. A link that is turned down is left out while the version is still reported.
TEST(UpdateCheck, TheLinkIsThisPlatformsSafeHttpsAddress) {
  const std::string good = "https://kelvane.example/download?v=0.6.0#linux";
  EXPECT_EQ(read(object_of({{"version", "0.6.0"}, {"linux", good}}))->link, good);
  const std::string bad[] = {
      "http://kelvane.example/download",
      "https://kelvane.example/" + std::string(301 - 24, 'a'),
      "https:///download",
      "https://user@kelvane.example/",
      "https://kelvane.example/a b",
      "https://kelvane.example/\"",
  };
  ASSERT_EQ(bad[1].size(), 301u);
  for (const std::string& link : bad) {
    const auto latest = read(object_of({{"version", "0.6.0"}, {"linux", link}}));
    ASSERT_TRUE(latest) << link;
    EXPECT_FALSE(latest->link) << link;
  }
  // 8 characters of scheme and 292 of host make exactly 300, which still passes.
  EXPECT_TRUE(read(object_of({{"version", "0.6.0"}, {"linux", "https://" + std::string(292, 'a')}}))->link);
  // A link for another platform is not used in place of the missing one.
  EXPECT_FALSE(read(object_of({{"version", "0.6.0"}, {"windows", good}}))->link);
  EXPECT_FALSE(read(R"({"linux":7,"version":"0.6.0"})")->link);
}

Settings settings_checked_at(std::uint64_t checked, bool on = true) {
  Settings settings;
  settings.update_checked = checked;
  settings.update_check = on;
  return settings;
}

// Nothing listens on port 1: a check that starts fails at once.
const Endpoint nowhere{"https://127.0.0.1:1", {}};

// The stamp reaches both the struct and the file although nothing at the endpoint can answer, so a
// failed check also counts as the day's check.
TEST(UpdateCheck, ADueCheckSavesItsStampFirst) {
  TempFolder folder;
  const fs::path path = folder.path() / "settings";
  const std::uint64_t now = 1'800'000'000;
  Settings settings = settings_checked_at(now - 86400);
  std::optional<UpdateCheck> check = update_check_due(settings, path, false, now, nowhere);
  EXPECT_TRUE(check);
  EXPECT_EQ(settings.update_checked, now);
  EXPECT_EQ(read_settings(path).update_checked, now);
}

// Stamp 0 is long due, so in the first two cases it is the skip argument and the switched-off
// setting that stop the check; in the third it is one second too early.
TEST(UpdateCheck, NoCheckAndNoStampWhenSkippedOffOrRecent) {
  TempFolder folder;
  const fs::path path = folder.path() / "settings";
  const std::uint64_t now = 1'800'000'000;
  const struct {
    Settings settings;
    bool skip;
  } cases[] = {{settings_checked_at(0), true}, {settings_checked_at(0, false), false},
               {settings_checked_at(now - 86399), false}};
  for (const auto& c : cases) {
    // A copy, because the call may change the settings it is given, and the case keeps the stamp
    // to compare with.
    Settings settings = c.settings;
    EXPECT_FALSE(update_check_due(settings, path, c.skip, now, nowhere));
    EXPECT_EQ(settings.update_checked, c.settings.update_checked);
    EXPECT_FALSE(fs::exists(path));
  }
}

TEST(UpdateCheck, BuiltInSettingsAreThoseOfNoFileOrAnEmptyOne) {
  TempFolder folder;
  const fs::path path = folder.path() / "settings";
  SettingsForRun run;
  EXPECT_TRUE(built_in_settings(run));
  run.path = path;
  EXPECT_TRUE(built_in_settings(run));
  write_file_bytes(path, "");
  EXPECT_TRUE(built_in_settings(run));
  // Once written, even default values count as the user's own settings; first_run below overrides
  // that while the file is still there.
  ASSERT_TRUE(write_settings(path, Settings{}));
  EXPECT_FALSE(built_in_settings(run));
  run.first_run = true;
  EXPECT_TRUE(built_in_settings(run));
}

// The client is given the test server's own CA file, without which its certificate could not be
// verified.
std::optional<std::string> fetch(const HttpsTestServer& server, std::chrono::milliseconds limit = 5s) {
  return fetch_latest(HttpsClient{server.ca().string()}, server.base() + "/latest", limit);
}

TEST(UpdateCheckHttps, TheBodyIsAtMost16KiBOfUtf8) {
  TempFolder folder;
  const std::string fits(16384, ' ');
  // Three answers for one path, served in turn: 16384 bytes, one byte more, then a 404. The
  // fetches below must keep that order.
  HttpsTestServer server(folder.path(), R"({"/latest":[{"body":)" + json_quoted(fits) + R"(},{"body":)" + json_quoted(fits + " ") +
                                            R"(},{"status":404}]})");
  ASSERT_TRUE(server.started());
  EXPECT_EQ(fetch(server), fits);
  EXPECT_FALSE(fetch(server));
  EXPECT_FALSE(fetch(server));
  EXPECT_EQ(server.requests()[0].user_agent, "kelvane/" + std::string(kelvane_version));
  EXPECT_EQ(server.requests()[0].method, "GET");
}

TEST(UpdateCheckHttps, AnAnswerAfterFiveSecondsGivesNothing) {
  TempFolder folder;
  // The delay of 6 outlasts the 5 second default limit of fetch.
  HttpsTestServer server(folder.path(), R"({"/latest":[{"body":)" + json_quoted(R"({"version":"0.6.0"})") + R"(,"delay":6}]})");
  ASSERT_TRUE(server.started());
  EXPECT_FALSE(fetch(server));
}

TEST(UpdateCheckHttps, TheThreadSendsOneAnswer) {
  TempFolder folder;
  HttpsTestServer server(folder.path(),
                         R"({"/latest":[{"body":)" +
                             json_quoted(R"({"version":"0.6.0","note":"Eels!","linux":"https://kelvane.example/get"})") + "}]}");
  ASSERT_TRUE(server.started());
  UpdateCheck check = start_update_check(HttpsClient{server.ca().string()}, server.base() + "/latest");
  // The outer optional is empty until the thread has answered; the inner one is empty when the
  // answer holds no newer version.
  std::optional<std::optional<LatestVersion>> answer;
  // Polls up to 200 times, 50 ms apart, so a thread that never answers fails the test after about
  // 10 seconds instead of hanging it.
  for (int i = 0; i < 200 && !answer; ++i) {
    answer = check.take();
    if (!answer) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, (LatestVersion{"Eels!", "https://kelvane.example/get", {0, 6, 0}}));
  // Taking the answer uses it up.
  EXPECT_FALSE(check.take());
}

}  // namespace
}  // namespace kelvane
