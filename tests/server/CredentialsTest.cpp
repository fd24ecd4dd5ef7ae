// Passwords are kept as salted hashes that name their rounds, so a hash
// made at one count is checked at that count.
#include <gtest/gtest.h>

#include "server/handlers/account/CCredentials.h"

namespace {

TEST(CredentialsTest, HashesAreSaltedAndCheckedAtTheirOwnRounds) {
  std::string salt;
  std::string hash;
  CCredentials::HashPassword("Pw-1", salt, hash);
  EXPECT_EQ(hash.compare(0, 7, "100000$"), 0) << hash;
  EXPECT_EQ(salt.size(), 32u);

  std::string otherSalt;
  std::string fewer;
  CCredentials::HashPassword("Pw-1", otherSalt, fewer, 1000);
  EXPECT_NE(otherSalt, salt);
  EXPECT_EQ(fewer.compare(0, 5, "1000$"), 0) << fewer;
  EXPECT_TRUE(CCredentials::CheckPassword("Pw-1", otherSalt, fewer));
  EXPECT_FALSE(CCredentials::CheckPassword("Pw-2", otherSalt, fewer));
  EXPECT_FALSE(CCredentials::CheckPassword("Pw-1", salt, fewer));
  for (const char* broken : {"", "$00", "x$00", "0$00", "12345678$00"}) {
    EXPECT_FALSE(CCredentials::CheckPassword("Pw-1", otherSalt, broken)) << broken;
  }
}

}  // namespace
