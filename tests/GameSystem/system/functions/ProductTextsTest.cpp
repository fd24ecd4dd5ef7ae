// Product texts, invitations, sharing and screenshot names over a game
// system of the test's own with a label table written by the table writer
// and a platform double.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/system/functions/ProductTexts.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/text/CExcelLabelString.h"
#include "GameSystem/system/GameSystemFixture.h"

namespace {

// Notes each request as one line of text, so that a test can compare kind, order and contents at
// once. The tests set the client type and the success of a capture.
class CSharePlatform : public CRecordingPlatform {
 public:
  // The tests make this a partner store by setting m_sChannel to this same name.
  const char* GetPartnerChannelName() override { return "PARTNER"; }
  int GetClientType() override { return m_nClientType; }
  const char* GetOSVersionString() override { return "iOS 7.1"; }
  const char* GetBundleVersion() override { return "42"; }
  void SendMail(const char* address, const char* subject, const char* body) override {
    m_Lines.push_back(std::string("mail ") + address + "|" + subject + "|" + body);
  }
  void SendTextMessage(const char* body) override { m_Lines.push_back(std::string("sms ") + body); }
  void PostToSocialNetwork(int type, const char* picture, const char*, const char*) override {
    m_Lines.push_back("post " + std::to_string(type) + " " + (picture != nullptr ? picture : "-"));
  }
  bool CaptureScreen(const char* name, std::string* path) override {
    m_Lines.push_back(std::string("capture ") + name);
    // The attempt is noted before it fails, and the path is left untouched on failure.
    if (!m_bCaptures) return false;
    *path = std::string("/pictures/") + name;
    return true;
  }
  int m_nClientType = 0;
  bool m_bCaptures = true;
  std::vector<std::string> m_Lines;
};

class CDownloadRequests : public CRecordingRequests {
 public:
  using CRecordingRequests::CRecordingRequests;
  bool GetClientDownloadUrl(std::string* url) override {
    // Without an address the caller's string is not written, so the result has to be checked
    // first.
    if (!m_bHasUrl) return false;
    *url = m_sUrl;
    return true;
  }
  // Only counts the request; the completion is not called, so nothing that waits for an answer
  // runs in these tests.
  void ShareGift(Completion) override { ++m_nShareGifts; }
  bool m_bHasUrl = false;
  std::string m_sUrl;
  int m_nShareGifts = 0;
};

class ProductTextsTest : public GameSystemTest {
 protected:
  // The doubles replace those of the base set-up, so that has to run first. The label table is
  // then written to a file and added under the current language's name, and the texts under test
  // are read from it.
  void SetUp() override {
    GameSystemTest::SetUp();
    g_GameNeighbours.platform = &m_share;
    g_GameNeighbours.serverRequests = &m_requests;
    const std::string table = std::string(m_system->GetLanguageCode()) + "_Label.txt";
    // The heading takes row 0, which is why the texts below are numbered from i + 1. A row is
    // number, key, an empty column and text.
    TableRows rows = {{"0", "HEADING", "", "-"}};
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"GAME_UI_GLOBAL_PRODUCT_FULLNAME", "Zorvo Online"},
        {"GAME_UI_GLOBAL_PRODUCT_FULLNAME_HD", "Zorvo Online HD"},
        {"GAME_UI_GLOBAL_PRODUCT_FULLNAME_TV", "Zorvo Online TV"},
        {"GAME_UI_GLOBAL_PRODUCT_SHORTNAME", "Zorvo"},
        {"GAME_UI_GLOBAL_PRODUCT_HOMEPAGE_URL", "https://zorvo.example/"},
        {"GAME_UI_GLOBAL_SUPPORT_EMAIL_URL", "help@zorvo.example"},
        {"GAME_UI_GLOBAL_SUPPORT_EMAIL_TITLE", "%s on %s, %s (%s)"},
        {"GAME_UI_GLOBAL_INVAITE_FRIEND_BODY", "Play %s! %s is at %s"},
        {"GAME_UI_GLOBAL_INVAITE_FRIEND_BODY_NO_LICK", "Play %s! %s is in your store"},
        {"GAME_UI_GLOBAL_STAMINA_POST_CONTENT", "%s gave me stamina %n"},
    };
    for (size_t i = 0; i < texts.size(); ++i) rows.push_back({std::to_string(i + 1), texts[i].first, "", texts[i].second});
    const std::string path = m_files.WriteRows(table, rows);
    ASSERT_EQ(m_system->GetTableMng()->AddTable(table.c_str(), new CExcelLabelString(0, path.c_str(), nullptr)), 1);
  }

  TableTestFiles m_files;
  CSharePlatform m_share;
  CallList m_requestCalls;
  CDownloadRequests m_requests{&m_requestCalls};
};

// Type 2 selects the HD key and type 4 the TV key; 0 and the unknown type 7 use the plain one.
TEST_F(ProductTextsTest, TheClientTypeChoosesTheKeys) {
  const struct {
    int type;
    const char* name;
  } cases[] = {{0, "Zorvo Online"}, {2, "Zorvo Online HD"}, {4, "Zorvo Online TV"}, {7, "Zorvo Online"}};
  for (const auto& c : cases) {
    m_share.m_nClientType = c.type;
    EXPECT_STREQ(GetProductFullName(), c.name) << c.type;
  }
  // Type 1 asks for an HD short name that the table does not hold, so the key itself comes back,
  // not an empty text.
  m_share.m_nClientType = 1;
  EXPECT_STREQ(GetProductShortName(), "GAME_UI_GLOBAL_PRODUCT_SHORTNAME_HD") << "a missing key reads as itself";
}

// The server's address is used only if there is one and it passes the check. An empty one, a
// scheme other than a web address, a space in the host or a length of 310 characters all bring
// back the home page from the label table. The long one is replaced whole, not cut to fit.
TEST_F(ProductTextsTest, TheHomePageIsTheDownloadAddressOnlyWhenItIsSafe) {
  const struct {
    bool has;
    std::string url;
    const char* shown;
  } cases[] = {{false, "", "https://zorvo.example/"},
               {true, "", "https://zorvo.example/"},
               {true, "http://get.zorvo.example/app", "http://get.zorvo.example/app"},
               {true, "javascript:alert(1)", "https://zorvo.example/"},
               {true, "https://a b/", "https://zorvo.example/"},
               {true, "https://x/" + std::string(300, 'a'), "https://zorvo.example/"}};
  for (const auto& c : cases) {
    m_requests.m_bHasUrl = c.has;
    m_requests.m_sUrl = c.url;
    char url[kHomepageSize];
    GetProductHomepageURL(url);
    EXPECT_STREQ(url, c.shown) << c.url;
  }
}

// The first invitation goes out with the channel not set to the partner and carries the address.
// Once the channel equals the partner's name, the text without an address is used. The mail's
// title key is not in the table and so appears as itself.
TEST_F(ProductTextsTest, InvitationsCarryTheHomePageOffThePartnerStore) {
  InviteFriendBySMS();
  m_share.m_sChannel = "PARTNER";
  InviteFriendByMail();
  EXPECT_EQ(m_share.m_Lines,
            (std::vector<std::string>{"sms Play Zorvo Online! Zorvo Online is at https://zorvo.example/",
                                      "mail |GAME_UI_GLOBAL_INVAITE_FRIEND_EMAIL_TITLE|Play Zorvo Online! Zorvo "
                                      "Online is in your store"}));
  // Each of the two invitations asks for one gift, whichever way it was sent.
  EXPECT_EQ(m_requests.m_nShareGifts, 2);
}

// The title's four places are filled in order with product name, system, program version and
// bundle version. The body stays empty.
TEST_F(ProductTextsTest, TheSupportMailNamesProductSystemAndVersions) {
  SendSupportMail();
  EXPECT_EQ(m_share.m_Lines,
            (std::vector<std::string>{"mail help@zorvo.example|Zorvo Online on iOS 7.1, 1.0.0 (42)|"}));
}

// The stamina text holds a %n, which in the printf family writes through a pointer instead of
// printing. Such a text must not be formatted at all, so even its valid %s stays as written.
TEST_F(ProductTextsTest, AFormatThatDoesNotMatchIsShownAsWritten) {
  class CContentPlatform : public CSharePlatform {
   public:
    // Keeps the content, which the base double leaves out of its line.
    void PostToSocialNetwork(int, const char*, const char* content, const char*) override { m_sContent = content; }
    std::string m_sContent;
  } platform;
  g_GameNeighbours.platform = &platform;
  ShareStaminaPost();
  EXPECT_EQ(platform.m_sContent, "%s gave me stamina %n");
}

TEST_F(ProductTextsTest, ScreenshotsAreNamedAfterTheServerTimeWithoutLeadingZeros) {
  std::tm calendar{};
  // A tm counts years from 1900 and months from 0, so month 2 is March and appears as 3 in the
  // name.
  calendar.tm_year = 2026 - 1900;
  calendar.tm_mon = 2;
  calendar.tm_mday = 4;
  calendar.tm_hour = 5;
  calendar.tm_min = 6;
  calendar.tm_sec = 7;
  // A negative value lets mktime decide on summer time, so that the local hour stays 5 in any time
  // zone.
  calendar.tm_isdst = -1;
  const int64_t time = static_cast<int64_t>(std::mktime(&calendar));
  EXPECT_EQ(MakeScreenshotFileName(time), "ZorvoOnlineScreenShot-2026-3-4-5-6-7.jpg");
  ShareScreenshotTo(2);
  ASSERT_EQ(m_share.m_Lines.size(), 2u);
  // Only the fixed beginning is compared, 30 characters here and 39 in the next line, because the
  // rest of the name depends on the time of the run.
  EXPECT_EQ(m_share.m_Lines[0].compare(0, 30, "capture ZorvoOnlineScreenShot-"), 0);
  EXPECT_EQ(m_share.m_Lines[1].compare(0, 39, "post 2 /pictures/ZorvoOnlineScreenShot-"), 0);
  m_share.m_bCaptures = false;
  // A failed capture gives an empty path, not the name that was tried.
  EXPECT_EQ(TakeScreenshot(), "");
  EXPECT_EQ(m_requests.m_nShareGifts, 0) << "screenshots earn no gift";
}

}  // namespace
