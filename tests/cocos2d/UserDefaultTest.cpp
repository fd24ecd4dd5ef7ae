/*
 * Runs the XML settings store against a real file in a temporary folder and checks what outlives a
 * flush, a restart, a damaged or deleted file and a folder that cannot be made. Tests set values
 * through the shared store, flush them to disk, then look at the file directly or read it back
 * through a new store. The store is one object for the whole process, so a restart is played by
 * purging it and asking for it again. The save folder has to be set before the store is first
 * asked for, since that call opens or creates the file.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "tests/support/TempFolder.h"

using namespace cocos2d;

namespace {

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = m_temp.path();
    ASSERT_FALSE(m_folder.empty());
    m_save = m_folder + "/save";
    m_file = m_save + "/UserDefault.xml";
    CCFileUtils::setSaveFolder(m_save.c_str());
  }

  // The store, the file utilities and the save folder are shared by the whole process, so what is
  // left here would reach the next test.
  void TearDown() override {
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::purgeFileUtils();
    CCFileUtils::setSaveFolder("");
  }

  // A restart: the store is dropped and read again from the file.
  static CCUserDefault* Reload() {
    // Pointers to the earlier store are no longer valid after this; callers go on with the
    // returned one.
    CCUserDefault::purgeSharedUserDefault();
    return CCUserDefault::sharedUserDefault();
  }

  // Binary mode keeps the bytes exact. A file that cannot be opened reads as empty text, just like
  // an empty file.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Has to run while no store is loaded, because a live one keeps the values it has already read.
  // The folder is made first, as ofstream creates none. A failed ASSERT leaves only this helper,
  // not the test that called it.
  void WriteFile(const std::string& text) {
    ASSERT_TRUE(CCFileUtils::createFolder(m_save));
    std::ofstream(m_file, std::ios::binary) << text;
  }

  // Leaves out every name that starts with a dot, not only "." and "..". The order is whatever
  // readdir gives, so only a single name can be compared reliably.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    if (DIR* folder = opendir(m_save.c_str())) {
      while (dirent* entry = readdir(folder)) {
        if (entry->d_name[0] != '.') names.push_back(entry->d_name);
      }
      closedir(folder);
    }
    return names;
  }

  // Keeps the permission bits only, so 0600 means read and write for the owner and nothing for
  // others. 0 also stands for a file that is not there.
  static unsigned int Mode(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
  }

  std::string m_folder;
  TempFolder m_temp{"defaults"};
  std::string m_save;
  std::string m_file;
};

}  // namespace

TEST_F(UserDefaultTest, FirstRunCreatesAnEmptyOwnerOnlyFile) {
  CCUserDefault* store = CCUserDefault::sharedUserDefault();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(CCUserDefault::getXMLFilePath(), m_file);
  EXPECT_EQ(Mode(m_file), 0600u);
  // Parsed with libxml rather than through the store, so the check is on the file itself.
  xmlDocPtr document = xmlReadFile(m_file.c_str(), nullptr, 0);
  ASSERT_NE(document, nullptr);
  xmlNodePtr root = xmlDocGetRootElement(document);
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "userDefaultRoot");
  EXPECT_EQ(root->children, nullptr);
  xmlFreeDoc(document);
  EXPECT_EQ(store->getIntegerForKey("account_type", -1), -1);
  EXPECT_EQ(store->getStringForKey("login_token", "none"), "none");
}

TEST_F(UserDefaultTest, ValuesRoundTripThroughFlushAndReload) {
  // Holds characters that XML must escape, a two-byte UTF-8 letter, and a blank and a tab at the
  // end that a trimming reader would lose.
  const std::string token = "t0k&en<\"'>\xC3\xBC \t";
  CCUserDefault* store = CCUserDefault::sharedUserDefault();
  store->setIntegerForKey("lvl_update", -5);
  store->setStringForKey("login_token", "first");
  store->setStringForKey("login_token", token);
  store->setStringForKey("user_name", "abc");
  store->setStringForKey(nullptr, "ignored");
  // Keys become element names, and a name with a space in it is not valid XML. The key is refused,
  // and the other values are still saved.
  store->setStringForKey("bad key", "would break the file");
  EXPECT_EQ(store->getIntegerForKey("lvl_update", 0), -5);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(Mode(m_file), 0600u);

  const std::string text = Read(m_file);
  size_t elements = 0;
  // The closing tag has a slash and does not match, so each element counts once. Two would mean
  // that the second set had added an element instead of replacing the first.
  for (size_t at = text.find("<login_token>"); at != std::string::npos; at = text.find("<login_token>", at + 1)) {
    ++elements;
  }
  EXPECT_EQ(elements, 1u);
  EXPECT_EQ(text.find("bad key"), std::string::npos);

  store = Reload();
  EXPECT_EQ(store->getIntegerForKey("lvl_update", 0), -5);
  EXPECT_EQ(store->getStringForKey("login_token", ""), token);
  // The default stands in for a missing key only, not for text that is no number.
  EXPECT_EQ(store->getIntegerForKey("user_name", 7), 0);  // atoi of "abc"
  EXPECT_EQ(store->getIntegerForKey("missing", 7), 7);
  // Only the settings file remains in the folder: no temporary files.
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"UserDefault.xml"});
}

// A malformed file used to leave the store without a document, so every
// later write was lost. The bad file is now kept aside as ".bad", what can
// be recovered is kept, and later writes are saved.
TEST_F(UserDefaultTest, MalformedFileIsKeptAsideAndLaterWritesSurvive) {
  struct Case {
    const char* text;
    const char* recoveredName;
  } cases[] = {
      {"", ""},
      {"this is not xml", ""},
      {"<userDefaultRoot><user_name>kept</user_name><login_token>SECRET123", "kept"},
  };
  // Each damaged file is kept under a name of its own: none overwrites another.
  const std::string aside[] = {m_file + ".bad", m_file + ".bad.1", m_file + ".bad.2"};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CCUserDefault::purgeSharedUserDefault();
    WriteFile(c.text);
    // By default libxml prints parse errors to stderr along with the text around them, which here
    // could include the token. Both streams are therefore captured while the file is loaded.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(output.find("SECRET123"), std::string::npos) << "values must never be logged";
    // Checks the files of earlier rounds again as well: in the third round index is 2, so .bad,
    // .bad.1 and .bad.2 must hold the texts of cases 0, 1 and 2.
    for (int earlier = 0; earlier <= index; ++earlier) EXPECT_EQ(Read(aside[earlier]), cases[earlier].text);
    ++index;
    EXPECT_EQ(store->getStringForKey("user_name", ""), c.recoveredName);

    store->setStringForKey("zone_list", "3,5,");
    ASSERT_TRUE(store->flush());
    store = Reload();
    EXPECT_EQ(store->getStringForKey("zone_list", ""), "3,5,");
    EXPECT_EQ(store->getStringForKey("user_name", ""), c.recoveredName);
  }
}

TEST_F(UserDefaultTest, OldFileIsReplacedAtomicallyWithOwnerOnlyPermissions) {
  WriteFile("<?xml version=\"1.0\"?><userDefaultRoot><ResVersion471>0</ResVersion471></userDefaultRoot>");
  // Opens the file to group and others, so that 0600 after the flush can only come from the store.
  ASSERT_EQ(chmod(m_file.c_str(), 0644), 0);
  CCUserDefault* store = CCUserDefault::sharedUserDefault();
  store->setIntegerForKey("ResVersion471", 1);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(Mode(m_file), 0600u);
  EXPECT_EQ(Reload()->getIntegerForKey("ResVersion471", 0), 1);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"UserDefault.xml"});
}

// Returning null here crashed every caller; the store now works in memory.
TEST_F(UserDefaultTest, UncreatableFileLeavesAWorkingInMemoryStore) {
  // A path below a plain file can never become a folder, so creating the save folder fails
  // whatever rights the user has.
  const std::string blocker = m_folder + "/plain-file";
  std::ofstream(blocker) << "x";
  CCFileUtils::setSaveFolder((blocker + "/save").c_str());
  CCUserDefault* store = CCUserDefault::sharedUserDefault();
  ASSERT_NE(store, nullptr);
  store->setStringForKey("partner_uid", "p1");
  EXPECT_EQ(store->getStringForKey("partner_uid", ""), "p1");
  EXPECT_FALSE(store->flush());
  // The failure does not make the next call build a new store, which would lose the values held in
  // memory.
  EXPECT_EQ(CCUserDefault::sharedUserDefault(), store);
}

TEST_F(UserDefaultTest, DeletedFileIsRecreatedAndFlushWritesTheValuesBack) {
  CCUserDefault* store = CCUserDefault::sharedUserDefault();
  store->setIntegerForKey("account_type", 2);
  ASSERT_TRUE(store->flush());
  ASSERT_EQ(::remove(m_file.c_str()), 0);
  // This call notices that the file is gone and creates it again, while the loaded values stay:
  // the key still gives 2, not the default -1. The flush then puts them into the new file.
  store = CCUserDefault::sharedUserDefault();
  EXPECT_EQ(Mode(m_file), 0600u);
  EXPECT_EQ(store->getIntegerForKey("account_type", -1), 2);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(Reload()->getIntegerForKey("account_type", -1), 2);
}
