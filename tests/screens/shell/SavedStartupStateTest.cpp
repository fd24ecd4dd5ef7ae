/*
 * Writes saved start-up states to a temporary folder and reads them back with the game's own
 * classes, so that fixtures other tests start from match what the game reads. Account variants go
 * through CCUserDefault, the option file through CSaveFileSystem.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/SavedStartupState.h"
#include "tests/support/TempFolder.h"

namespace {

// The start-up fixtures come back through the game's own readers, the
// account file readable by its owner only.
TEST(SavedStartupStateTest, EachVariantReadsBackThroughTheGamesStore) {
  struct Case {
    const char* what;
    SSavedStartupState state;
    int type;
    const char* name;
    const char* token;
    const char* partner;
  };
  // A missing account type is expected as -1, the fallback passed to getIntegerForKey, so a
  // guest's 0 differs from no type at all.
  const Case cases[] = {
      {"partner", SSavedStartupState::Partner("partner-1001", "tok-p"), -1, "", "tok-p", "partner-1001"},
      {"registered", SSavedStartupState::Registered("ada", "tok-r"), 1, "ada", "tok-r", ""},
      {"guest", SSavedStartupState::Guest("guest_77"), 0, "guest_77", "", ""},
      {"empty", SSavedStartupState::Empty(), -1, "", "", ""},
  };
  for (const Case& c : cases) {
    TempFolder folder("startup_state");
    ASSERT_TRUE(c.state.WriteUserDefault(folder.path())) << c.what;
    struct stat info {};
    ASSERT_EQ(stat((folder.path() + "/UserDefault.xml").c_str(), &info), 0) << c.what;
    // The mask keeps the permission bits alone; 0600 is read and write for the owner and nothing
    // for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << c.what;
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    EXPECT_EQ(store->getIntegerForKey("account_type", -1), c.type) << c.what;
    EXPECT_EQ(store->getStringForKey("user_name"), c.name) << c.what;
    EXPECT_EQ(store->getStringForKey("login_token"), c.token) << c.what;
    EXPECT_EQ(store->getStringForKey("partner_uid"), c.partner) << c.what;
    // The shared store keeps its values in memory, so it is dropped before the next variant is
    // read from another folder.
    cocos2d::CCUserDefault::purgeSharedUserDefault();
  }
  cocos2d::CCFileUtils::setSaveFolder("");
}

TEST(SavedStartupStateTest, TheOptionFileLoadsBackAsWritten) {
  TempFolder folder("startup_option");
  SGameOption written;
  written.m_nMusicVolume = 17;
  ASSERT_TRUE(SSavedStartupState::WriteOptionFile(folder.path(), written));
  CFolderSaveHost host(folder.path());
  SGameOption read;
  CSaveFileSystem saves(&host, &read);
  ASSERT_EQ(saves.Load(CSaveFileSystem::kTypeOption), 1);
  EXPECT_EQ(read.m_nMusicVolume, 17);
}

}  // namespace
