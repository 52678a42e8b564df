/*
 * Checks how Admin is unlocked: a passcode is verified against an Argon2 hash, or an earlier
 * unlock is read back from a sealed file. At the start of a run the passcode from the environment
 * is tried first and the remembered unlock only when there is none to try. Later,
 * submit_admin_passcode hands over what was typed and answer_passcode_check applies the result,
 * with a growing wait after wrong tries. The store tests work in temporary folders with a
 * machine-id of their own, and the tests that look up the store themselves first point the
 * environment at such a folder.
 */
#include "settings/admin.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "stderr_capture.h"
#include "temp_folder.h"
#include "text_match.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Cheap hashes of "right passcode" (the parameters come from the string, so tests stay fast).
constexpr std::string_view hash_id =
    "$argon2id$v=19$m=8,t=1,p=1$hTsN/C6z7Z4XfMfVBcxXgg$urCj97kjp2D2ZKlLYVBc41x6q4ftFxHTGs9wKpJ6Y20";
constexpr std::string_view hash_i_v16 =
    "$argon2i$v=16$m=8,t=1,p=1$c2FsdHNhbHRzYWx0c2FsAA$Vj+YKYYTVsAnOWqGtYfX7XtfsPsU1N7ZRC1MtP3/KFw";
// Also plays the part of another build's hash in the tests of stale unlocks. The passcode is the
// same, but a remembered unlock is tied to the text of the hash, so it does not match hash_id.
constexpr std::string_view hash_d =
    "$argon2d$v=19$m=8,t=1,p=1$c2FsdHNhbHRzYWx0c2FsAA$pXfy+9j5LqNXJ7cdxjo2y4fbPrFhkwZhviRC2minc34";
// The development hash of cmake/admin.cmake, in the shipped form (97 characters).
constexpr std::string_view development_hash =
    "$argon2id$v=19$m=19456,t=2,p=1$AzWKWpSjf4+aZJDVudKelA$DSCbhEOm/kq9o8ljPML2//FUAT1R+gO7oPO2QO++jfY";

// The variant, the version and the costs are read from the hash string itself. An empty, shortened
// or foreign hash simply gives false, the same as a wrong passcode.
TEST(VerifyAdminPasscodeTest, ChecksEveryArgon2FormAndRefusesBadHashes) {
  struct Case {
    std::string_view hash, passcode;
    bool right;
  };
  const Case cases[] = {
      {hash_id, "right passcode", true},
      {hash_id, "right passcode\n", false},  // bytes as they come, no trimming
      {hash_id, "Right passcode", false},
      {hash_id, "", false},
      {hash_i_v16, "right passcode", true},
      {hash_d, "right passcode", true},
      {hash_d, "wrong", false},
      {"", "right passcode", false},
      {"$argon2id$v=19$m=8,t=1,p=1$hTsN/C6z7Z4XfMfVBcxXgg", "right passcode", false},
      {"$scrypt$whatever", "right passcode", false},
      {development_hash, "kelvane-dev-admin", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(verify_admin_passcode(c.hash, c.passcode), c.right) << c.hash << " / " << c.passcode;
}

// The pattern allows a missing version part, as old Argon2 strings have none.
TEST(VerifyAdminPasscodeTest, TheBuiltInHashHasTheShippedForm) {
  auto hash = built_in_admin_hash();
  if (!hash) GTEST_SKIP() << "built without KELVANE_ADMIN_HASH";
  EXPECT_TRUE(test::text_matches(std::string(*hash),
                                 R"(\$argon2(id|i|d)\$(v=\d+\$)?m=\d+,t=\d+,p=\d+\$[A-Za-z0-9+/]+\$[A-Za-z0-9+/]+)"));
  // An empty passcode must not open the hash that is built in.
  EXPECT_FALSE(verify_admin_passcode(*hash, ""));
}

class AdminStoreTest : public ::testing::Test {
 protected:
  // The store member is built before this body runs, so the machine-id exists only from here on,
  // in time for the tests' reads and writes but not for the store's constructor.
  AdminStoreTest() {
    std::ofstream(temp.path() / "machine-id") << "3d1219c7c4c5404aaa1f6d2a48adfda4\n";
  }
  // Each user gets a folder with a seal key of its own, while the machine-id is shared. Two stores
  // made here therefore differ only by user, as two accounts on one computer do.
  SecureStore store_of(std::string_view user) const {
    fs::path folder = temp.path() / user;
    return SecureStore(folder / "admin-remembered", SealPlace{folder / "seal.key", temp.path() / "machine-id"});
  }
  // Must stay above store: members are initialised in this order, and store_of needs the folder's
  // path.
  TempFolder temp;
  SecureStore store = store_of("alice");
};

// A valid unlock is stored first, so each row with a store could be unlocked by it. The row with
// the wrong passcode stays locked all the same: a passcode that was given and refused does not
// fall back to the store.
TEST_F(AdminStoreTest, StateAtStart) {
  ASSERT_TRUE(remember_admin_unlock(&store, hash_id));
  struct Case {
    const char* name;
    bool wanted;
    std::optional<std::string> passcode;
    std::optional<std::string_view> hash;
    bool with_store;
    AdminKind kind;
    bool by_remembered;
    std::optional<std::string> message;
  };
  const std::string wrong_message = "KELVANE_ADMIN_PASSCODE is not the admin passcode";
  const std::string no_hash_message = "this build was made without KELVANE_ADMIN_HASH, so it has no Admin";
  // Line ends after the passcode are cut off here, unlike in verify_admin_passcode. What is then
  // empty, or is not UTF-8, counts as no passcode at all, so the store is tried.
  const Case cases[] = {
      {"not wanted", false, "right passcode", hash_id, true, AdminKind::Off, false, std::nullopt},
      {"no hash", true, "right passcode", std::nullopt, true, AdminKind::Off, false, no_hash_message},
      {"right passcode", true, "right passcode", hash_id, false, AdminKind::Unlocked, false, std::nullopt},
      {"right with CR LF", true, "right passcode\r\n", hash_id, false, AdminKind::Unlocked, false, std::nullopt},
      {"wrong passcode", true, "wrong", hash_id, true, AdminKind::Locked, false, wrong_message},
      {"only CR LF tries the store", true, "\r\n", hash_id, true, AdminKind::Unlocked, true, std::nullopt},
      {"not UTF-8 tries the store", true, "\xff\xfe", hash_id, true, AdminKind::Unlocked, true, std::nullopt},
      {"remembered", true, std::nullopt, hash_id, true, AdminKind::Unlocked, true, std::nullopt},
      {"no store", true, std::nullopt, hash_id, false, AdminKind::Locked, false, std::nullopt},
  };
  for (const Case& c : cases) {
    AdminState state = admin_state_at_start(c.wanted, c.passcode, c.hash, c.with_store ? &store : nullptr);
    EXPECT_EQ(state.kind, c.kind) << c.name;
    EXPECT_EQ(state.unlocked_by_remembered, c.by_remembered) << c.name;
    EXPECT_EQ(state.start_message, c.message) << c.name;
    // The hash is kept in the state even when Admin is off or locked, because a later check of a
    // typed passcode needs it.
    EXPECT_EQ(state.hash, c.hash ? std::optional<std::string>(std::string(*c.hash)) : std::nullopt) << c.name;
    EXPECT_TRUE(state.typed.empty() && !state.note && !state.wait_until && state.wrong_tries == 0 &&
                !state.remember)
        << c.name;
  }
}

// The second argument tells whether Admin was asked for by option. If so, a start message becomes
// an error that begins with "--admin: "; if not, the same message goes to stderr and the run goes
// on, locked.
TEST_F(AdminStoreTest, AStartMessageFailsWithAdminAndIsAWarningWithout) {
  auto refused = admin_state_for_run(true, true, std::string("wrong"), nullptr, hash_id);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "--admin: KELVANE_ADMIN_PASSCODE is not the admin passcode");

  auto no_hash = admin_state_for_run(true, true, std::nullopt, nullptr, std::nullopt);
  ASSERT_FALSE(no_hash);
  EXPECT_EQ(no_hash.error().message, "--admin: this build was made without KELVANE_ADMIN_HASH, so it has no Admin");

  StderrCapture warning;
  auto warned = admin_state_for_run(true, false, std::string("wrong"), nullptr, hash_id);
  EXPECT_EQ(warning.text(), "kelvane: KELVANE_ADMIN_PASSCODE is not the admin passcode\n");
  ASSERT_TRUE(warned);
  EXPECT_EQ(warned->kind, AdminKind::Locked);

  StderrCapture quiet_run;
  auto quiet = admin_state_for_run(true, true, std::string("right passcode"), nullptr, hash_id);
  EXPECT_EQ(quiet_run.text(), "");
  ASSERT_TRUE(quiet);
  EXPECT_EQ(quiet->kind, AdminKind::Unlocked);
}

// With the right passcode the store has no say, so even an unlock that no longer fits is neither
// deleted nor replaced. Comparing the bytes of the file shows both.
TEST_F(AdminStoreTest, TheRightPasscodeLeavesAStaleRememberedUnlockAlone) {
  ASSERT_TRUE(remember_admin_unlock(&store, hash_d));  // stale for hash_id
  std::string before = file_bytes(store.path());
  AdminState state = admin_state_at_start(true, "right passcode", hash_id, &store);
  EXPECT_EQ(state.kind, AdminKind::Unlocked);
  EXPECT_EQ(file_bytes(store.path()), before);
}

// Only the owner may read or write the file, and the hash cannot be found in its raw bytes.
// Opened, it holds the hash, a newline and 64 hexadecimal digits.
TEST_F(AdminStoreTest, RememberedUnlockIsSealedPrivateAndFresh) {
  ASSERT_TRUE(remember_admin_unlock(&store, hash_id));
  std::string first = file_bytes(store.path());
  struct stat st;
  ASSERT_EQ(::stat(store.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(first.find("argon2"), std::string::npos);

  auto text = store.read();
  ASSERT_TRUE(text);
  EXPECT_TRUE(test::text_matches(*text, test::pattern_for(std::string(hash_id)) + "\n[0-9a-f]{64}"))
      << *text;
  EXPECT_TRUE(check_remembered_unlock(store, hash_id));

  ASSERT_TRUE(remember_admin_unlock(&store, hash_id));
  // This compares the opened texts, not the sealed bytes, so the 64 digits themselves must be new
  // each time.
  EXPECT_NE(store.read(), text);
}

// These texts open correctly but do not fit the build or the form. The check then refuses them and
// deletes the file, so the next start does not meet them again.
TEST_F(AdminStoreTest, AStaleRememberedUnlockIsDeleted) {
  const std::string stale[] = {
      std::string(hash_d) + "\n" + std::string(64, 'a'),           // another build's passcode
      std::string(hash_id) + "\n" + std::string(63, 'a'),          // too short
      std::string(hash_id) + "\n" + std::string(63, 'a') + "g",    // not hexadecimal
      std::string(hash_id),                                        // no newline
  };
  for (const std::string& text : stale) {
    ASSERT_TRUE(store.write(text));
    EXPECT_FALSE(check_remembered_unlock(store, hash_id)) << text;
    EXPECT_FALSE(fs::exists(store.path())) << text;
  }
  // Capital hexadecimal digits count too; 32 and 32 make the 64 needed.
  ASSERT_TRUE(store.write(std::string(hash_id) + "\n" + std::string(32, 'A') + std::string(32, '9')));
  EXPECT_TRUE(check_remembered_unlock(store, hash_id));

  // The same holds at the start of a run: an unlock made for hash_id does not unlock a build with
  // hash_d, and its file goes.
  AdminState state = admin_state_at_start(true, std::nullopt, hash_d, &store);
  EXPECT_EQ(state.kind, AdminKind::Locked);
  EXPECT_FALSE(fs::exists(store.path()));
}

// An unlock that cannot be opened is treated differently from a stale one: the state is locked,
// but the file stays byte for byte as it was.
TEST_F(AdminStoreTest, AnUnlockSealedUnderAnotherKeyIsRefusedAndKept) {
  ASSERT_TRUE(remember_admin_unlock(&store, hash_id));
  SecureStore bob = store_of("bob");
  // Without this write the refusal could come from a missing key instead of the wrong one. The
  // copy below then replaces only the sealed file, not the key.
  ASSERT_TRUE(bob.write("bob's own"));  // bob has a key of his own
  fs::copy_file(store.path(), bob.path(), fs::copy_options::overwrite_existing);
  std::string copied = file_bytes(bob.path());

  AdminState state = admin_state_at_start(true, std::nullopt, hash_id, &bob);
  EXPECT_EQ(state.kind, AdminKind::Locked);
  EXPECT_FALSE(state.unlocked_by_remembered);
  EXPECT_EQ(file_bytes(bob.path()), copied);
}

// Clearing asks for the file to be gone, so a missing one is a success, and reading it gives no
// text instead of an error.
TEST_F(AdminStoreTest, ClearingAMissingFileSucceeds) {
  EXPECT_TRUE(store.clear());
  EXPECT_EQ(store.read(), std::nullopt);
}

// A null store is a normal case: it gives false and one line on stderr.
TEST(RememberAdminUnlockTest, WithoutAStoreNothingIsRemembered) {
  StderrCapture no_store;
  EXPECT_FALSE(remember_admin_unlock(nullptr, hash_id));
  EXPECT_EQ(no_store.text(),
            "kelvane: could not remember the unlock on this computer: this computer has no secure store for it\n");

  TempFolder temp;
  // With KELVANE_PLAYTEST set there is no store to read, even though a state folder is given.
  ScopedEnv playtest("KELVANE_PLAYTEST", "1"), state("KELVANE_STATE", temp.path().c_str());
  EXPECT_FALSE(read_remembered_unlock());
}

// A build without a passcode says so, not that the computer lacks a store; the store stays empty.
TEST_F(AdminStoreTest, WithoutABuiltInHashTheLineNamesTheBuild) {
  StderrCapture no_hash;
  EXPECT_FALSE(remember_admin_unlock(&store, std::nullopt));
  EXPECT_EQ(no_hash.text(), "kelvane: could not remember the unlock on this computer: this build has no admin passcode\n");
  EXPECT_EQ(store.read(), std::nullopt);
}

// XDG_DATA_HOME moves the data folder into the temporary one, so the test does not touch the
// user's real file.
TEST(RememberAdminUnlockTest, TheStoreIsInTheDataFolderOutsideTestMode) {
  TempFolder temp;
  ScopedEnv playtest("KELVANE_PLAYTEST", nullptr), quorl("QUORL_PLAYTEST", nullptr),
      xdg("XDG_DATA_HOME", temp.path().c_str());
  auto store = read_remembered_unlock();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->path(), temp.path() / "kelvane" / "admin-remembered");
}

// Forgetting is done by path alone and needs no passcode. It stays silent both when it deletes the
// file and when there is none, and prints only when the delete fails.
TEST(ForgetRememberedUnlockTest, DeletesTheStoreAndReportsAFailure) {
  TempFolder temp;
  ScopedEnv playtest("KELVANE_PLAYTEST", nullptr), quorl("QUORL_PLAYTEST", nullptr),
      xdg("XDG_DATA_HOME", temp.path().c_str());
  const fs::path file = temp.path() / "kelvane" / "admin-remembered";
  auto store = read_remembered_unlock();
  ASSERT_TRUE(store);
  ASSERT_TRUE(remember_admin_unlock(&*store, hash_id));
  ASSERT_TRUE(fs::exists(file));

  StderrCapture forgotten;
  EXPECT_TRUE(forget_remembered_unlock());
  EXPECT_EQ(forgotten.text(), "");
  EXPECT_FALSE(fs::exists(file));

  StderrCapture nothing_left;
  EXPECT_TRUE(forget_remembered_unlock());  // nothing left to forget
  EXPECT_EQ(nothing_left.text(), "");

  // Something the store cannot delete stands where the file would be.
  fs::create_directories(file / "inside");
  StderrCapture refused;
  EXPECT_FALSE(forget_remembered_unlock());
  EXPECT_EQ(refused.text(),
            "kelvane: could not forget the remembered unlock: " + file.string() + ": Directory not empty\n");
}

// The hash has to be set, because submit_and_check reads it without asking whether it is there.
AdminState locked() {
  AdminState state;
  state.kind = AdminKind::Locked;
  state.hash = std::string(hash_id);
  return state;
}

// Enter as the game takes it: the submitted passcode checked and its answer given at once.
bool submit_and_check(AdminState& state, AdminClock::time_point now) {
  submit_admin_passcode(state, now);
  // Nothing is submitted when the try was refused because of a wait, so there is nothing to check.
  if (!state.submitted) return false;
  EXPECT_TRUE(state.checking);
  EXPECT_EQ(state.note, "checking…");
  const bool right = verify_admin_passcode(*state.hash, *state.submitted);
  return answer_passcode_check(state, right, now);
}

// The wait doubles from 1 s to 32 s; the seventh would be 64 s but is held at 60 s, as are all
// after it.
TEST(SubmitAdminPasscodeTest, WrongTriesWaitLongerEachTime) {
  AdminState state = locked();
  AdminClock::time_point now{};
  const int waits[] = {1, 2, 4, 8, 16, 32, 60, 60, 60};
  for (int wait : waits) {
    state.typed = "wrong";
    EXPECT_FALSE(submit_and_check(state, now));
    EXPECT_EQ(state.note, fmt::format("wrong passcode: wait {} s", wait));
    EXPECT_EQ(state.wait_until, now + std::chrono::seconds(wait));
    EXPECT_TRUE(state.typed.empty());
    now += std::chrono::seconds(wait);  // the wait is over exactly at wait_until
  }
  EXPECT_EQ(state.wrong_tries, 9u);
  // Tried exactly when the last wait ends, so the end of the wait already counts as free, even
  // after nine wrong tries.
  state.typed = "right passcode";
  EXPECT_TRUE(submit_and_check(state, now));
  EXPECT_TRUE(state.typed.empty());
}

TEST(SubmitAdminPasscodeTest, ATryDuringTheWaitIsNotTried) {
  AdminState state = locked();
  AdminClock::time_point now{};
  for (int i = 0; i < 3; ++i) {
    // Moves to the end of the wait before the next try; otherwise the second and third would be
    // refused and not counted.
    if (state.wait_until) now = *state.wait_until;
    state.typed = "wrong";
    submit_and_check(state, now);
  }
  ASSERT_EQ(state.note, "wrong passcode: wait 4 s");
  state.typed = "right passcode";
  // The third try was made at 3 s and blocks until 7 s. At 4.2 s there are 2.8 s left, which the
  // note rounds up to 3. The right passcode is not even looked at: the count stays at 3, but the
  // typed text is cleared.
  EXPECT_FALSE(submit_and_check(state, now + 1200ms));
  EXPECT_EQ(state.note, "wait 3 s before trying again");
  EXPECT_EQ(state.wrong_tries, 3u);
  EXPECT_TRUE(state.typed.empty());
}

// Taking the passcode also removes it from the environment, so a second call finds nothing and
// programs started later do not inherit it.
TEST(TakeAdminPasscodeTest, RemovesTheVariable) {
  ScopedEnv passcode("KELVANE_ADMIN_PASSCODE", "right passcode");
  EXPECT_EQ(take_admin_passcode(), "right passcode");
  EXPECT_EQ(std::getenv("KELVANE_ADMIN_PASSCODE"), nullptr);
  EXPECT_EQ(take_admin_passcode(), std::nullopt);
}

}  // namespace
}  // namespace kelvane
