/*
 * Exercises sealing and unsealing with key files and machine ids kept in a temporary folder, so
 * that no real user's key is touched. SealTest writes two machine ids, and place pairs one of them
 * with a per-user key path; changing either half must turn an unseal into nullopt, while a refused
 * seal carries an error message. The tests after the fixture's cover the key file's place, random
 * bytes, and a secret taken out of the environment.
 */
#include "platform/seal.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

class SealTest : public ::testing::Test {
 protected:
  SealTest() {
    write_file_bytes(temp.path() / "machine-a", "3d1219c7c4c5404aaa1f6d2a48adfda4\n");
    write_file_bytes(temp.path() / "machine-b", "0f00c0ffee00c0ffee00c0ffee00c0ff\n");
  }
  // Creates nothing on disk: a user's folder is absent until something makes it, and an unknown
  // machine name yields the path of a missing file.
  SealPlace place(std::string_view user, std::string_view machine) const {
    return SealPlace{temp.path() / user / "seal.key", temp.path() / machine};
  }
  TempFolder temp;
};

TEST_F(SealTest, OpensWhereItWasSealedAndMakesAPrivateKeyFile) {
  SealPlace here = place("alice", "machine-a");
  auto sealed = seal_secret("the secret", here);
  ASSERT_TRUE(sealed) << sealed.error().message;
  EXPECT_EQ(sealed->find("the secret"), std::string::npos);
  EXPECT_EQ(unseal_secret(*sealed, here), "the secret");

  struct stat st;
  ASSERT_EQ(::stat(here.key_file.c_str(), &st), 0);
  // The mask drops the file-type bits that st_mode also carries, leaving the permissions: read and
  // write for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  ASSERT_EQ(::stat(here.key_file.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  auto again = seal_secret("the secret", here);
  ASSERT_TRUE(again);
  EXPECT_NE(*again, *sealed);  // a fresh nonce each time
  EXPECT_EQ(unseal_secret(*again, here), "the secret");
}

TEST_F(SealTest, AnotherUserOrMachineOrADamagedBlobDoesNotOpen) {
  auto sealed = seal_secret("the secret", place("alice", "machine-a"));
  ASSERT_TRUE(sealed);
  // Bob seals first so that his key file exists; the nullopt below then comes from a different
  // key, not a missing one.
  ASSERT_TRUE(seal_secret("bob's own", place("bob", "machine-a")));
  EXPECT_EQ(unseal_secret(*sealed, place("bob", "machine-a")), std::nullopt);
  EXPECT_EQ(unseal_secret(*sealed, place("alice", "machine-b")), std::nullopt);

  std::string damaged = *sealed;
  // Flipping one bit changes the last byte whatever value it had, while the length stays the same.
  damaged.back() ^= 1;
  EXPECT_EQ(unseal_secret(damaged, place("alice", "machine-a")), std::nullopt);
  EXPECT_EQ(unseal_secret("", place("alice", "machine-a")), std::nullopt);
  EXPECT_EQ(unseal_secret(sealed->substr(0, 20), place("alice", "machine-a")), std::nullopt);
}

TEST_F(SealTest, OpeningNeverMakesAKeyFile) {
  auto sealed = seal_secret("x", place("alice", "machine-a"));
  ASSERT_TRUE(sealed);
  EXPECT_EQ(unseal_secret(*sealed, place("carol", "machine-a")), std::nullopt);
  // The user's whole folder is checked, so a failed unseal may not leave even an empty directory
  // behind.
  EXPECT_FALSE(fs::exists(temp.path() / "carol"));
}

TEST_F(SealTest, ABadKeyFileOrMachineIdRefusesToSeal) {
  SealPlace odd = place("dave", "machine-a");
  fs::create_directories(odd.key_file.parent_path());
  write_file_bytes(odd.key_file, "short");
  auto sealed = seal_secret("x", odd);
  ASSERT_FALSE(sealed);
  EXPECT_EQ(sealed.error().message, odd.key_file.string() + ": holds 5 bytes, not a 32-byte key");

  auto no_machine = seal_secret("x", place("erin", "no-such-machine-id"));
  ASSERT_FALSE(no_machine);
  // Appended, not a chain of +: g++ 12 warns of an out-of-bounds copy in the chain that is not there.
  std::string expected(seal_refused);
  expected += " (";
  expected += (temp.path() / "no-such-machine-id").string();
  expected += ": No such file or directory)";
  EXPECT_EQ(no_machine.error().message, expected);
}

TEST(SealPlaceTest, KeyFileIsInTheDataFolder) {
  SealPlace here = seal_place("/data/kelvane");
  EXPECT_EQ(here.key_file, fs::path("/data/kelvane/seal.key"));
  EXPECT_FALSE(here.machine_id_file.empty());
}

TEST(RandomTest, GivesTheCountAskedForAndDiffers) {
  auto a = random_bytes(32), b = random_bytes(32);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 32u);
  EXPECT_NE(*a, *b);
}

TEST(SecretEnvTest, TakesTheValueAndRemovesTheVariable) {
  ScopedEnv secret("KELVANE_TEST_SECRET", "hunter2");
  EXPECT_EQ(take_secret_env("KELVANE_TEST_SECRET"), "hunter2");
  EXPECT_EQ(std::getenv("KELVANE_TEST_SECRET"), nullptr);
  EXPECT_EQ(take_secret_env("KELVANE_TEST_SECRET"), std::nullopt);

  // A variable set to nothing differs from an unset one: the first gives an empty string, the
  // second nullopt.
  ScopedEnv empty("KELVANE_TEST_SECRET", "");
  EXPECT_EQ(take_secret_env("KELVANE_TEST_SECRET"), "");
}

}  // namespace
}  // namespace kelvane
