// The account and the zone history as they are kept in a real
// "UserDefault.xml" of a temporary save folder, and the zone chosen from a
// device registration's zone list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "net/http/CZoneEntry.h"
#include "net/http/SAccountInfo.h"
#include "support/TempFolder.h"
#include "support/TestZones.h"

namespace account_store_test {

struct SZoneRow {
  const char* id;
  const char* top;
};

class AccountStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_Folder.path().empty());
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCFileUtils::setSaveFolder(m_Folder.path().c_str());
    m_File = m_Folder / "UserDefault.xml";
  }
  void TearDown() override {
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCFileUtils::setSaveFolder("");
    g_AccountInfo.m_pZoneList->removeAllObjects();
    g_AccountInfo.m_vecZoneHistory.clear();
    g_AccountInfo.m_nZoneId = 0;
  }

  // A saved file as an earlier run left it; read on the next store access.
  void WriteSaved(const std::string& elements) {
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    std::ofstream(m_File) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>" << elements
                          << "</userDefaultRoot>\n";
  }
  // The store read again from its file, as on the next start.
  static cocos2d::CCUserDefault* Reopened() {
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    return cocos2d::CCUserDefault::sharedUserDefault();
  }
  std::string FileText() const {
    std::ifstream in(m_File);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static void ListZones(const std::vector<SZoneRow>& rows) {
    g_AccountInfo.m_pZoneList->removeAllObjects();
    for (const SZoneRow& row : rows) g_AccountInfo.m_pZoneList->addObject(MakeTestZone(row.id, row.top));
  }
  static void SaveHistory(const char* history) {
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    store->setStringForKey("zone_list", history);
    store->flush();
  }
  // Enters the listed zone: chosen, then the history saved as server entry does.
  static void Enter(const char* id) {
    g_AccountInfo.SetChosenZone(CZoneEntry::FindById(g_AccountInfo.m_pZoneList, id), SAccountInfo::kZoneListAll);
    g_AccountInfo.SaveZoneHistory();
  }
  static std::string SavedHistory() { return Reopened()->getStringForKey("zone_list", "<none>"); }

  TempFolder m_Folder{"account-store"};
  std::string m_File;
};

TEST_F(AccountStoreTest, NothingSavedLoadsNoAccount) {
  g_AccountInfo.m_bManualLogin = 1;
  g_AccountInfo.m_strUserName = "left from a logout";
  g_AccountInfo.LoadAccount();
  EXPECT_EQ(g_AccountInfo.m_bManualLogin, 0);
  EXPECT_EQ(g_AccountInfo.m_nAccountType, -1);
  EXPECT_EQ(g_AccountInfo.m_strUserName, "");
  EXPECT_EQ(g_AccountInfo.m_strLoginToken, "");
  EXPECT_EQ(g_AccountInfo.m_strPartnerUid, "");
}

TEST_F(AccountStoreTest, SavedAccountIsLoadedFromTheFile) {
  WriteSaved("<account_type>1</account_type><user_name>mira</user_name><login_token>tk-55aa</login_token>"
             "<partner_uid>p-9</partner_uid>");
  g_AccountInfo.LoadAccount();
  EXPECT_EQ(g_AccountInfo.m_nAccountType, 1);
  EXPECT_EQ(g_AccountInfo.m_strUserName, "mira");
  EXPECT_EQ(g_AccountInfo.m_strLoginToken, "tk-55aa");
  EXPECT_EQ(g_AccountInfo.m_strPartnerUid, "p-9");
}

// The file holds the token: it is written whole and readable by the owner only.
TEST_F(AccountStoreTest, SavedAccountSurvivesARestartInAnOwnerOnlyFile) {
  g_AccountInfo.m_nAccountType = 0;
  g_AccountInfo.m_strUserName = "guest_1234";
  g_AccountInfo.m_strLoginToken = "tok<&>\"9";
  g_AccountInfo.m_strPartnerUid = "";
  g_AccountInfo.SaveAccount();
  struct stat info {};
  ASSERT_EQ(stat(m_File.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(FileText().find("<account_type>0</account_type>"), std::string::npos);

  g_AccountInfo.m_nAccountType = 5;
  g_AccountInfo.m_strLoginToken.clear();
  Reopened();
  g_AccountInfo.LoadAccount();
  EXPECT_EQ(g_AccountInfo.m_nAccountType, 0);
  EXPECT_EQ(g_AccountInfo.m_strUserName, "guest_1234");
  EXPECT_EQ(g_AccountInfo.m_strLoginToken, "tok<&>\"9");
}

TEST_F(AccountStoreTest, DefaultZoneComesFromHistoryThenTopThenFirst) {
  struct Case {
    const char* history;
    std::vector<SZoneRow> zones;
    int32_t zone;
    int32_t list;
  } cases[] = {
      {"3,7", {{"3", nullptr}, {"7", nullptr}}, 7, 101},
      {"7,3", {{"3", nullptr}, {"7", nullptr}}, 3, 101},
      // The last listed id of the history wins, missing ones are passed over.
      {"3,9", {{"3", nullptr}, {"7", nullptr}}, 3, 101},
      {"5", {{"1", nullptr}, {"2", "1"}, {"4", "1"}}, 2, 100},
      {"5", {{"1", nullptr}, {"2", nullptr}}, 1, 102},
      {"", {{"1", nullptr}, {"2", "1"}}, 2, 100},
      {"", {{"1", "01"}, {"2", "true"}}, 1, 102},
      // Hand-edited texts: runs of commas cut once, empty ids are none.
      {",,3,,7,", {{"3", nullptr}, {"7", nullptr}}, 7, 101},
      {",", {{"8", nullptr}}, 8, 102},
      // A history id that matches a zone whose id is no number chooses nothing.
      {"x", {{"x", nullptr}, {"6", nullptr}}, 0, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("history \"") + c.history + "\", zone " + std::to_string(c.zone));
    ListZones(c.zones);
    SaveHistory(c.history);
    Reopened();
    g_AccountInfo.m_nZoneId = 42;
    g_AccountInfo.ChooseDefaultZone();
    EXPECT_EQ(g_AccountInfo.m_nZoneId, c.zone);
    EXPECT_EQ(g_AccountInfo.m_nZoneListId, c.list);
    if (c.zone > 0) {
      const std::string id = std::to_string(c.zone);
      EXPECT_EQ(g_AccountInfo.m_strZoneName, "zone " + id);
      EXPECT_EQ(g_AccountInfo.m_strGameServerUrl, "http://g" + id + ".test");
      EXPECT_EQ(g_AccountInfo.m_strRoomServerUrl, "r" + id + ".test:5000");
    }
  }
}

TEST_F(AccountStoreTest, EnteringAZoneMovesItToTheEndOfTheSavedHistory) {
  struct Case {
    const char* history;
    const char* entered;
    const char* saved;
  } cases[] = {
      {"3,7", "3", "7,3"},
      {"3,7", "7", "3,7"},  // already last: unchanged
      {"9,3", "7", "9,3,7"},  // an id no longer listed stays ahead
      {"", "3", "3"},
      {",3,,7,", "3", "7,3"},
  };
  ListZones({{"3", nullptr}, {"7", nullptr}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.history) + " + " + c.entered);
    SaveHistory(c.history);
    Reopened();
    g_AccountInfo.ChooseDefaultZone();
    Enter(c.entered);
    EXPECT_EQ(SavedHistory(), c.saved);
  }
}

TEST_F(AccountStoreTest, NoZoneChosenSavesNoHistory) {
  ListZones({});
  SaveHistory("3,7");
  g_AccountInfo.m_nZoneId = 5;
  g_AccountInfo.ChooseDefaultZone();
  EXPECT_EQ(g_AccountInfo.m_nZoneId, 0);
  g_AccountInfo.SaveZoneHistory();
  EXPECT_EQ(SavedHistory(), "3,7");
}

TEST(ZoneEntryTest, ZoneIdsAreWholeDecimalNumbers) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"7", 7},   {"-3", -3}, {"007", 7},   {"", 0},          {"-", 0},          {"7x", 0},
               {" 7", 0},  {"0x10", 0}, {"1e3", 0}, {"2147483647", 2147483647}, {"2147483648", 0},
               {"+5", 0}};
  for (const Case& c : cases) EXPECT_EQ(CZoneEntry::Number(c.text), c.value) << c.text;
}

}  // namespace account_store_test
