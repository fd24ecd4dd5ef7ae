// The ranking list dialog against zorvo-server: a guest above 2^32 at arena
// place 7 among the server's five bots and two seed players (6 and 8),
// ranked through the server's own record store; the pages the dialog asks
// for are read off the request as each reply arrives, the rows off the
// content layer and the screen.
#include <json-c/json.h>

#include <string>
#include <vector>

#include "cocos2d/core/CCObject.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "net/requests/server/CGameHttp_Server_RankList.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/social/ranking/CGameUI_Dialog_RankingList.h"
#include "screens/social/ranking/CRankLayer.h"
#include "screens/social/ranking/RankingScreens.h"
#include "server/store/CRecordStore.h"
#include "tests/cocos2d_gl/PictureFixture.h"
#include "tests/screens/social/mail/MailBoxBed.h"

namespace ranking_list_test {

using mail_box_test::MailOpened;

// Drives the real dialog with keys and taps and compares what it asked for with what it then
// shows. CRankAsks listens to the dialog's reply and failure events and notes each request's
// fields, while the fixture seeds ranks in the server's records and reads rows, pixels and the
// server log. Ranks have to be seeded before Open, because the dialog sends its first request on
// opening. Open and Press let the requests settle before they return, since an ask is noted when
// its answer is posted, not when it is sent.
constexpr int64_t kRankVanguard = 8589934593LL;
constexpr int64_t kRankNightjar = 8589934594LL;
constexpr int64_t kRankFirstBot = 1001;
// Strong red and blue with no green, so that the green channel tells a lit row from a plain one.
constexpr unsigned char kRankHighlightMagenta[3] = {220, 0, 220};

// The fields of every page asked, as the request held them when its answer
// (or failure) was posted.
class CRankAsks : public cocos2d::CCObject {
 public:
  // Copies the fields into a string at once, so a later change to the request cannot alter an
  // entry already noted. A sender of another kind is passed over.
  void OnAnswered(cocos2d::CCObject* sender) {
    auto* request = dynamic_cast<CGameHttp_Server_RankList*>(sender);
    if (request == nullptr) return;
    asked.push_back(R"({"rank_type":")" + request->GetRankType() + R"(","rank_cycle":")" + request->GetRankCycle() +
                    R"(","rank_start":")" + std::to_string(request->GetRankStart()) + R"(","rank_end":")" +
                    std::to_string(request->GetRankEnd()) + R"("})");
  }
  std::vector<std::string> asked;
};

// Has to build the same text as OnAnswered, character for character, including the key order and
// the quotes around the numbers, because the tests compare whole strings.
std::string RankAsk(const char* type, const char* cycle, int first, int last) {
  return std::string(R"({"rank_type":")") + type + R"(","rank_cycle":")" + cycle + R"(","rank_start":")" +
         std::to_string(first) + R"(","rank_end":")" + std::to_string(last) + R"("})";
}

class RankingListTest : public mail_box_test::MailBoxBed {
 protected:
  void SetUp() override {
    MailBoxBed::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so this one has to stop
    // by itself.
    if (HasFatalFailure()) return;
    RegisterRankingScreens();
    WriteSolid("GameUI_frame_normal_5.png", kRankHighlightMagenta);
    // The row picture lets the highlight under it show through.
    picture_fixture::WritePicture(m_folder / "GameUI_components_userBtn_0.png",
                                  "size 8 8\nrect 0 0 8 8 40 40 40 128\n");
    m_kit->texts["GAME_UI_RANKLIST_LAB_MYRANK"] = "My place: %d";
    m_kit->texts["GAME_UI_RANKLIST_LAB_MYRANKSTR"] = "Not ranked";
    auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
    // Both events lead to the same method, so a failed request is noted like an answered one.
    for (const char* event : {CGameUI_Dialog_RankingList::kReplyEvent, CGameUI_Dialog_RankingList::kFailEvent}) {
      center->addObserver(&m_Asks, callfuncO_selector(CRankAsks::OnAnswered), event, nullptr);
    }
  }
  void TearDown() override {
    auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
    // The center was given a plain pointer to a member of this fixture, so it has to let go before
    // the fixture is destroyed.
    center->removeObserver(&m_Asks, CGameUI_Dialog_RankingList::kReplyEvent);
    center->removeObserver(&m_Asks, CGameUI_Dialog_RankingList::kFailEvent);
    MailBoxBed::TearDown();
  }

  // The player's hero rank in his stored record, which places him.
  void SeedHeroRank(int64_t uid, int64_t rank) {
    // Edits the record as JSON and saves it whole, so its other fields are kept. A player without
    // a record, or with one that does not parse, makes the edit return false.
    Write([&](CDatabase& db) {
      CRecordStore records(db);
      std::string body;
      if (!records.Find(uid, kZone, body)) return false;
      CWireReader::JsonPtr record = CWireReader::Parse(body);
      if (!record) return false;
      json_object* stats = nullptr;
      if (!json_object_object_get_ex(record.get(), ApiNames::Record::kStatInfo, &stats)) {
        stats = json_object_new_object();
        // The record takes ownership of the new object here; stats stays usable as a borrowed
        // pointer for the rank set below.
        json_object_object_add(record.get(), ApiNames::Record::kStatInfo, stats);
      }
      json_object_object_add(stats, ApiNames::Record::kHeroRank, json_object_new_int64(rank));
      return records.SaveRecord(uid, kZone, record.get(), m_Server.Server().Clock().NowSeconds());
    });
  }
  // With the five bots at 1 to 5 this fills eight places, exactly two pages: the second holds
  // 1005, Vanguard, me and Nightjar, and the third is empty.
  void SeedArenaAroundMe() {
    SeedHeroRank(kRankVanguard, 6);
    SeedHeroRank(m_nMine, 7);
    SeedHeroRank(kRankNightjar, 8);
  }

  CGameUI_Dialog_RankingList* Open() {
    auto* dialog = ShowScreen<CGameUI_Dialog_RankingList>(kScreenRanking);
    // ASSERT cannot be used in a function that returns a value, so each test asserts the pointer
    // again before using it.
    EXPECT_NE(dialog, nullptr);
    SettleRequests();
    Run(0.1);
    return dialog;
  }
  void Press(int key) {
    PressKey(key);
    SettleRequests();
    Run(0.1);
  }
  // Gives null when no child has that tag or the child is not a row.
  static CRankLayer* Row(CGameUI_Dialog_RankingList* dialog, int index) {
    return dynamic_cast<CRankLayer*>(
        dialog->GetContentLayer()->getChildByTag(CGameUI_Dialog_RankingList::kFirstRowTag + index));
  }
  // Missing rows are skipped, so a short page gives a shorter list.
  static std::vector<int64_t> RowUids(CGameUI_Dialog_RankingList* dialog) {
    std::vector<int64_t> uids;
    for (int i = 0; i < 4; ++i) {
      if (CRankLayer* row = Row(dialog, i)) uids.push_back(row->GetUid());
    }
    return uids;
  }
  // A pixel left of the row's place, where only the row's pictures draw.
  SPixel RowPixel(CRankLayer* row) {
    const cocos2d::CCSize size = row->getContentSize();
    const cocos2d::CCPoint at = row->convertToWorldSpace(cocos2d::CCPoint(0.2f * size.width, 0.25f * size.height));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  // Counts lines in the server's log, so an unchanged number shows that a key sent no request of
  // mine to the server.
  size_t RankListsSent() { return LogCount("server/rank_list uid=" + std::to_string(m_nMine)); }

  CRankAsks m_Asks;
};

TEST_F(RankingListTest, OpensOnTheArenaDaysFirstPageAndPagingPastTheEndKeepsTheLastPage) {
  SeedArenaAroundMe();
  CGameUI_Dialog_RankingList* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Comparing the whole list also proves that opening asked exactly once.
  ASSERT_EQ(m_Asks.asked, std::vector<std::string>{RankAsk("arena", "day", 1, 4)});
  EXPECT_EQ(RowUids(dialog), (std::vector<int64_t>{kRankFirstBot, 1002, 1003, 1004}));
  EXPECT_EQ(shell_test::LabelText(dialog->GetOwnPlaceLabel()), "My place: 7");
  EXPECT_FALSE(dialog->GetPageUpButton()->isEnabled());
  EXPECT_TRUE(dialog->GetPageDownButton()->isEnabled()) << "a full page";

  Press(9010);
  ASSERT_EQ(m_Asks.asked.back(), RankAsk("arena", "day", 5, 8));
  EXPECT_EQ(RowUids(dialog), (std::vector<int64_t>{1005, kRankVanguard, m_nMine, kRankNightjar}));
  EXPECT_TRUE(dialog->GetPageUpButton()->isEnabled());

  // There is no ninth place, so the reply to {9, 12} has no rows. The dialog steps back to {5, 8},
  // keeps the rows it had and turns page down off.
  Press(9010);
  ASSERT_EQ(m_Asks.asked.back(), RankAsk("arena", "day", 9, 12));
  EXPECT_FALSE(dialog->GetPageDownButton()->isEnabled());
  EXPECT_EQ(RowUids(dialog), (std::vector<int64_t>{1005, kRankVanguard, m_nMine, kRankNightjar}));
  EXPECT_EQ(dialog->GetPage(), (SRankPage{5, 8})) << "the page fields back on the page shown";
  const size_t sent = RankListsSent();
  Press(9010);
  EXPECT_EQ(RankListsSent(), sent) << "page down is off";

  // The first press moves from {5, 8} to {1, 4} and leaves page up on. Only the second, made on
  // the first page, asks for it again and turns the button off.
  Press(9021);
  EXPECT_EQ(m_Asks.asked.back(), RankAsk("arena", "day", 1, 4));
  EXPECT_TRUE(dialog->GetPageUpButton()->isEnabled());
  Press(9021);
  EXPECT_EQ(m_Asks.asked.back(), RankAsk("arena", "day", 1, 4)) << "the first page again";
  EXPECT_FALSE(dialog->GetPageUpButton()->isEnabled());
}

TEST_F(RankingListTest, OwnPlaceKeyShowsMyPageWithMyRowLitAndOnlyOthersRowsOpenACard) {
  DrawWholeFrames();
  SeedArenaAroundMe();
  CGameUI_Dialog_RankingList* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Place 7 lies on the page {5, 8}, so the key jumps there from {1, 4}.
  Press(9020);
  ASSERT_EQ(m_Asks.asked.back(), RankAsk("arena", "day", 5, 8));
  EXPECT_EQ(dialog->GetPage(), (SRankPage{5, 8}));
  ASSERT_EQ(RowUids(dialog), (std::vector<int64_t>{1005, kRankVanguard, m_nMine, kRankNightjar}));
  const size_t sent = RankListsSent();
  Press(9020);
  EXPECT_EQ(RankListsSent(), sent) << "already on my page";

  // The page starts at place 5, so index 2 is place 7 and index 1 is place 6.
  CRankLayer* mine = Row(dialog, 2);
  CRankLayer* his = Row(dialog, 1);
  EXPECT_TRUE(mine->IsOwnPlace());
  EXPECT_FALSE(his->IsOwnPlace());
  EXPECT_EQ(shell_test::LabelText(dynamic_cast<cocos2d::CCLabelTTF*>(mine->getChildByTag(CRankLayer::kPlaceTag))),
            "7");
  Run(0.1);
  // Grey 40 at half opacity over the magenta blends to about 130 red and blue and 20 green, which
  // the limits below leave room for.
  const SPixel lit = RowPixel(mine);
  const SPixel plain = RowPixel(his);
  EXPECT_GT(lit.r, 100);
  EXPECT_GT(lit.b, 100);
  EXPECT_LT(lit.g, 60) << "the highlight under my row";
  EXPECT_GT(plain.g, 90) << "no highlight under his";

  TapNode(mine);
  Run(0.7);
  EXPECT_TRUE(MailOpened().empty()) << "my own row opens nothing";
  EXPECT_EQ(RunningLayer<CGameUI_Dialog_RankingList>(), dialog);

  TapNode(his);
  Run(0.7);
  // Has to be fatal, as the lines below index the first entry.
  ASSERT_EQ(MailOpened().size(), 1u);
  EXPECT_EQ(MailOpened()[0].name, kScreenUserInfo);
  // The uid is 2^33 + 1, so a cut to 32 bits would give 1.
  EXPECT_EQ(MailOpened()[0].args.id, kRankVanguard) << "his full uid";
  EXPECT_EQ(MailOpened()[0].args.values[0], 0);

  const size_t asks = m_Asks.asked.size();
  // Coming back to the dialog makes it ask once more, for the page it was on and not for the
  // first.
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.2);
  SettleRequests();
  Run(0.1);
  ASSERT_EQ(RunningLayer<CGameUI_Dialog_RankingList>(), dialog);
  ASSERT_EQ(m_Asks.asked.size(), asks + 1);
  EXPECT_EQ(m_Asks.asked.back(), RankAsk("arena", "day", 5, 8)) << "the same page again";
}

TEST_F(RankingListTest, ListTypesLogTheirLabelsAndThoseWithoutPeriodsHideTheBar) {
  SeedArenaAroundMe();
  CGameUI_Dialog_RankingList* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(shell_test::Shown(dialog->GetPeriodCover())) << "the arena has no periods";
  Press(9006);
  EXPECT_EQ(m_Asks.asked.back(), RankAsk("max_combos", "day", 1, 4));
  EXPECT_TRUE(shell_test::Shown(dialog->GetPeriodButton(1)));
  // Moves from the first period to the second, "week", and the list starts again at its first
  // page.
  Press(9000);
  EXPECT_EQ(m_Asks.asked.back(), RankAsk("max_combos", "week", 1, 4));
  EXPECT_TRUE(shell_test::Shown(dialog->GetPeriodHighlight(1)));
  EXPECT_FALSE(shell_test::Shown(dialog->GetPeriodHighlight(0)));

  // This list has no periods, yet the request still carries "week", so the choice is remembered
  // while the bar is hidden.
  Press(9006);
  ASSERT_EQ(dialog->GetListType(), 2);
  EXPECT_EQ(m_Asks.asked.back(), RankAsk("user_lvl", "week", 1, 4)) << "the last period goes along";
  EXPECT_EQ(shell_test::LabelText(dialog->GetValueHeader()), "GAME_UI_RANKLIST_LAB_USER_LVL");
  EXPECT_TRUE(shell_test::Shown(dialog->GetPeriodCover()));
  for (int period = 0; period < CGameUI_Dialog_RankingList::kPeriods; ++period) {
    EXPECT_FALSE(dialog->GetPeriodButton(period)->isVisible()) << period;
    EXPECT_FALSE(dialog->GetPeriodButton(period)->isEnabled()) << period;
    EXPECT_FALSE(shell_test::Shown(dialog->GetPeriodHighlight(period))) << period;
  }
  const size_t sent = RankListsSent();
  const size_t sounds = m_kit->sounds.size();
  Press(9000);
  Press(9004);
  EXPECT_EQ(RankListsSent(), sent) << "no period to choose";
  // Both keys still make their sound although they choose nothing.
  EXPECT_EQ(m_kit->sounds.size(), sounds + 2);

  // From type 2 the four presses give 3, 4, 5 and 5 again.
  Press(9006);
  Press(9006);
  Press(9006);
  Press(9006);
  EXPECT_EQ(dialog->GetListType(), 5) << "not past the last";
  EXPECT_EQ(m_Reporting.events,
            (std::vector<std::string>{"ui_ranklist|HeroRank", "ui_ranklist|MaxCombos", "ui_ranklist|Kills",
                                      "ui_ranklist|MultiScores", "ui_ranklist|SingleScores",
                                      "ui_ranklist|SingleScores"}));
}

TEST_F(RankingListTest, UnrankedIAmToldSoAndTheOwnPlaceKeySendsNothing) {
  // No rank is seeded here, so the own place is -1 and there is no page for the key to go to.
  CGameUI_Dialog_RankingList* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetOwnPlace(), -1);
  EXPECT_EQ(shell_test::LabelText(dialog->GetOwnPlaceLabel()), "Not ranked");
  const size_t sent = RankListsSent();
  Press(9020);
  EXPECT_EQ(RankListsSent(), sent);
}

TEST_F(RankingListTest, AStoppedServerShowsTheFailureBox) {
  // Stopped before the dialog opens, so its very first request already fails.
  m_Server.Stop();
  CGameUI_Dialog_RankingList* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Run(0.2);
  ASSERT_EQ(BoxTitles(), std::vector<std::string>{"Login error"});
  EXPECT_EQ(Text(TopBox()->GetTextLabel()), CodeText(-1));
  EXPECT_TRUE(dialog->GetRows().empty());
  // The failure also has to end the waiting state, not just show its box.
  EXPECT_FALSE(m_kit->waiting);
}

}  // namespace ranking_list_test
