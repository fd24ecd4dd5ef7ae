// The battle's system notices by type with the language table's texts (a
// string table of the test's own), and the ageing of both notice lists.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/text/CExcelString.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "ai/room/CNetRoomManager.h"

namespace {

// Gives the tests a string table of their own, registered under the system's language code, from
// which the manager takes a notice's label by its type number. SetUp also fixes the two settings
// the notices depend on, a show time of 3 seconds and a cool-down of 10, and the times expected in
// the tests are worked out from these.
class BattleNoticesTest : public GameSystemTest {
 protected:
  void SetUp() override {
    GameSystemTest::SetUp();
    // 39005 has no row, which is why its notice comes out empty in the first test.
    const TableRows rows = {
        {"id", "text", "text2"},
        {"1", "", ""},
        {"39001", "%s %s joined", ""},
        {"39002", "%s %d", ""},
        {"39004", "%s %s left, %s %s leads", ""},
        {"39010", "%s %s +%d coins", ""},
        {"39011", "got %s", ""},
        {"39012", "Defend the core!", ""},
        {"39020", "Bonus 100%", ""},
    };
    const std::string code = m_system->GetLanguageCode();
    // Written first, because the table made on the next line is given only the path.
    const std::string path = m_files.WriteRows(code + "_String.txt", rows);
    ASSERT_EQ(m_system->GetTableMng()->AddTable(code.c_str(), new CExcelString(0, path.c_str(), nullptr)), 1);
    g_GameSettings.f_GameInfoString_ShowTime = 3.0f;
    g_GameSettings.f_GameInfoString_DenfenceObjBeAttacked_CDTime = 10.0f;
  }

  // Copies the texts from front to back, so the result reads newest first.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const SBattleNotice& notice : m_manager.GetBattleNotices()) texts.push_back(notice.m_Text);
    return texts;
  }

  TableTestFiles m_files;
  CNetRoomManager m_manager;
};

// Runs one message per case through a freshly reset manager. Two outcomes look alike but differ:
// an empty text means a notice was added with nothing to show, while a null text means the list
// stayed empty. Texts meant for a %d are turned into numbers, so "25" gives +25 and "lots" gives
// +0.
TEST_F(BattleNoticesTest, EachTypeTakesItsTextsIntoItsLabel) {
  const std::string longName(400, 'x');
  struct SCase {
    int type;
    std::vector<const char*> args;
    const char* text;  // null: nothing added
  };
  const SCase cases[] = {
      {39001, {"Cpt", "Ada"}, "Cpt Ada joined"},
      {39004, {"Cpt", "Ada", "Sgt", "Bo"}, "Cpt Ada left, Sgt Bo leads"},
      {39010, {"Cpt", "Ada", "25"}, "Cpt Ada +25 coins"},
      {39010, {"Cpt", "Ada", "lots"}, "Cpt Ada +0 coins"},
      {39011, {"a gun"}, "got a gun"},
      {39020, {}, "Bonus 100%"},
      // Names are texts, never formats.
      {39001, {"%n%s", "50%"}, "%n%s 50% joined"},
      // A label whose conversions do not fit the texts stays as written.
      {39002, {"Cpt", "Ada"}, "%s %d"},
      // A count the type does not take, or no label of its own: empty.
      {39001, {"Cpt", "Ada", "extra"}, ""},
      {39011, {}, ""},
      {39005, {"Cpt", "Ada"}, ""},
      {39003, {"Cpt", "Ada"}, nullptr},
      {39026, {"Cpt", "Ada"}, nullptr},
      {39029, {"Cpt", "Ada"}, nullptr},
      {39000, {"Cpt", "Ada"}, nullptr},
      {39032, {}, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.type);
    // Without this the notices of earlier cases would still be in the list, and the check for
    // exactly one would fail.
    m_manager.Reset();
    // One initializer list per count, as callers write them.
    switch (c.args.size()) {
      case 0:
        m_manager.AddSystemMessage(c.type, {});
        break;
      case 1:
        m_manager.AddSystemMessage(c.type, {c.args[0]});
        break;
      case 2:
        m_manager.AddSystemMessage(c.type, {c.args[0], c.args[1]});
        break;
      case 3:
        m_manager.AddSystemMessage(c.type, {c.args[0], c.args[1], c.args[2]});
        break;
      // Takes the four-text case. A case with five texts would lose its last one here, so it needs
      // a branch of its own.
      default:
        m_manager.AddSystemMessage(c.type, {c.args[0], c.args[1], c.args[2], c.args[3]});
        break;
    }
    if (c.text == nullptr) {
      EXPECT_TRUE(m_manager.GetBattleNotices().empty());
      continue;
    }
    ASSERT_EQ(m_manager.GetBattleNotices().size(), 1u);
    const SBattleNotice& notice = m_manager.GetBattleNotices().front();
    EXPECT_EQ(notice.m_Text, c.text);
    EXPECT_EQ(notice.m_nKind, c.type);
    EXPECT_FLOAT_EQ(notice.m_fDisplayTime, 3.0f);
    // Widens the text byte by byte, so the comparison holds only while the expected texts are
    // plain ASCII.
    EXPECT_EQ(std::u32string(notice.m_wszText), std::u32string(notice.m_Text.begin(), notice.m_Text.end()));
  }
  // "got " and 400 letters would make 404 bytes; the notice keeps the first 259, which are the 4
  // of the label and 255 of the name.
  m_manager.AddSystemMessage(39011, {longName.c_str()});
  EXPECT_EQ(m_manager.GetBattleNotices().front().m_Text, "got " + std::string(255, 'x')) << "cut to 259 bytes";
}

// The fifth message pushes out the oldest, "got A". Notices pushed directly fall under the same
// limit of four.
TEST_F(BattleNoticesTest, TheNewestFourStayNewestFirst) {
  for (const char* name : {"A", "B", "C", "D", "E"}) m_manager.AddSystemMessage(39011, {name});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"got E", "got D", "got C", "got B"}));
  SBattleNotice console;
  console.SetText("from the console");
  console.m_fDisplayTime = 0.5f;
  // With false the notice keeps the display time it came with, 0.5; with true that time is
  // replaced by the show time from the settings, 3.
  m_manager.PushNotice(console, false);
  EXPECT_FLOAT_EQ(m_manager.GetBattleNotices().front().m_fDisplayTime, 0.5f);
  m_manager.PushNotice(console, true);
  EXPECT_FLOAT_EQ(m_manager.GetBattleNotices().front().m_fDisplayTime, 3.0f);
  EXPECT_EQ(m_manager.GetBattleNotices().size(), 4u);
}

// The first 39012 starts a cool-down of 10 seconds, during which further ones are dropped. The
// cool-down outlasts the notice itself, so an empty list does not mean that the next one will be
// shown.
TEST_F(BattleNoticesTest, TheDefenceNoticeWaitsForItsCooldown) {
  m_manager.AddSystemMessage(39012, {});
  m_manager.AddSystemMessage(39012, {});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Defend the core!"}));
  m_manager.UpdateNotices(9.5f);
  EXPECT_TRUE(m_manager.GetBattleNotices().empty()) << "its three seconds are over";
  m_manager.AddSystemMessage(39012, {});
  EXPECT_TRUE(m_manager.GetBattleNotices().empty()) << "half a second of cool-down left";
  m_manager.UpdateNotices(0.6f);
  // 10 - 9.5 - 0.6 would leave -0.1, but a finished cool-down reads exactly -1.
  EXPECT_FLOAT_EQ(m_manager.GetNoticeCooldown(), -1.0f);
  // This type takes no texts, so one text too many leaves the notice empty. It still counts as
  // shown and starts the cool-down again, which is why the plain message after it is dropped.
  m_manager.AddSystemMessage(39012, {"stray"});
  ASSERT_EQ(m_manager.GetBattleNotices().size(), 1u);
  EXPECT_EQ(m_manager.GetBattleNotices().front().m_Text, "");
  EXPECT_FLOAT_EQ(m_manager.GetNoticeCooldown(), 10.0f) << "restarted all the same";
  m_manager.AddSystemMessage(39012, {});
  EXPECT_EQ(m_manager.GetBattleNotices().size(), 1u);
}

// Ageing goes from the front and stops at the first notice that runs out, so those behind it lose
// no time in that frame. A notice leaves once less than 0.001 seconds remain.
TEST_F(BattleNoticesTest, OneNoticeLeavesPerFrameAndThoseBehindItWait) {
  for (const char* name : {"old", "mid", "new"}) m_manager.AddSystemMessage(39011, {name});
  m_manager.UpdateNotices(2.998f);
  // All three went from 3 to 0.002 seconds, still above the limit, so none leaves.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"got new", "got mid", "got old"})) << "just above 0.001";
  m_manager.UpdateNotices(0.0015f);
  // The front one fell from 0.002 to 0.0005 and left, ending the pass before "mid" and "old" were
  // reached.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"got mid", "got old"})) << "below 0.001: the front one leaves";
  EXPECT_NEAR(m_manager.GetBattleNotices()[0].m_fDisplayTime, 0.002f, 1e-5f) << "not aged behind it";
  m_manager.UpdateNotices(0.0015f);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"got old"}));
  m_manager.UpdateNotices(0.0015f);
  EXPECT_TRUE(m_manager.GetBattleNotices().empty());

  // The kill list holds three, so the fourth notice pushes out victim 1.
  for (int32_t victim : {1, 2, 3, 4}) {
    SKillNotice kill;
    kill.m_nVictimId = victim;
    kill.m_fDisplayTime = 1.0f;
    m_manager.PushKillNotice(kill);
  }
  ASSERT_EQ(m_manager.GetKillNotices().size(), 3u);
  EXPECT_EQ(m_manager.GetKillNotices().front().m_nVictimId, 4);
  EXPECT_EQ(m_manager.GetKillNotices().back().m_nVictimId, 2);
  // All three run out within the first frame's step; one leaves per frame.
  for (size_t left : {2u, 1u, 0u}) {
    // Kill notices are aged here through the manager's whole Update rather than through
    // UpdateNotices.
    m_manager.Update(1.0f);
    EXPECT_EQ(m_manager.GetKillNotices().size(), left);
  }
}

// No player has either id, so there is nobody to take a name or a team from: the names stay empty
// and both teams read 3.
TEST_F(BattleNoticesTest, AKillNoticeOfUnknownPlayersKeepsTheirIdsAndNoNames) {
  SKillNotice kill;
  kill.SetKiller(123456);
  kill.SetVictim(654321);
  EXPECT_EQ(kill.m_nKillerId, 123456);
  EXPECT_EQ(kill.m_nVictimId, 654321);
  EXPECT_STREQ(kill.m_szKillerName, "");
  EXPECT_EQ(kill.m_nKillerTeam, 3);
  EXPECT_EQ(kill.m_nVictimTeam, 3);
}

}  // namespace
