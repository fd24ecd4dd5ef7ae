// The lucky house's winners' list against zorvo-server, opened by name as
// the draw screen opens it: one request per showing with the house, the
// rows in the server's order with their places and counts from the pass
// list (a merchandise outside it a third prize of one, a coin win placed
// by the entry of its amount, a jackpot the gift pool), portraits fetched
// over HTTP from a fixture and a non-web address refused, the controller's
// row keys, and a refused or failed answer leaving the rows as they were.
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/event/CGameHttp_Event_luckyHhistory.h"
#include "platform/url/CUrlDownloader.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rewards/lucky/CGameUI_Dialog_LuckyHousePassGift.h"
#include "screens/rewards/lucky/CHistoryListIcon.h"
#include "screens/rewards/lucky/LuckyHouseScreens.h"
#include "tests/cocos2d_gl/PictureFixture.h"
#include "tests/screens/rewards/lucky/LuckyHouseMainBed.h"
#include "tests/screens/rewards/lucky/PassGiftEntries.h"

namespace lucky_main_test {

using Dialog = CGameUI_Dialog_LuckyHousePassGift;

// Goods with icons: a charm counted in days (3 a unit), a boost of 7.
constexpr int32_t kPassCharm = 100600;
constexpr int32_t kPoolBoost = 100500;
constexpr unsigned char kPassGiftPortraitGrey[3] = {100, 100, 100};
constexpr SPixel kPassGiftAvatar = {200, 0, 200, 255};

CLuckyHouseStore::SWin Win(const char* nickname, int64_t giftType, int64_t resId, const std::string& url = "") {
  CLuckyHouseStore::SWin win;
  win.nickname = nickname;
  win.title = std::string("Sergeant ") + nickname;
  win.avatarUrl = url;
  win.giftType = giftType;
  win.resId = resId;
  return win;
}

class LuckyHousePassGiftTest : public LuckyHouseMainBed {
 protected:
  void SetUp() override {
    LuckyHouseMainBed::SetUp();
    if (HasFatalFailure()) return;
    cocos2d::CCSpriteUrl::SetDownloader(&m_Downloader);
    WriteSolid("GameUI_icon_portrait_default.png", kPassGiftPortraitGrey);
    picture_fixture::WritePicture(m_folder / "avatar.png", "size 16 16\nrect 0 0 16 16 200 0 200 255\n");
    std::ifstream in(m_folder / "avatar.png", std::ios::binary);
    CHttpFixtureServer::SAnswer answer;
    answer.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_Avatars.Answer("/avatar.png", answer);
    // The advanced house's top prizes as its draw screen holds them.
    m_vecPass = {PassGift(SLuckyHouseGift::kMerchandise, kPassCharm, 2, 1, 11),
                 PassGift(SLuckyHouseGift::kCoins, 500, 1, 2, 12), PassGift(SLuckyHouseGift::kJackpot, 0, 1, 3, 13)};
  }
  void TearDown() override {
    m_Downloader.Shutdown();
    cocos2d::CCSpriteUrl::SetDownloader(nullptr);
    m_Avatars.Stop();
    LuckyHouseMainBed::TearDown();
  }

  static CGameHttp_Event_luckyHhistory* History() { return CGameHttp_Event_luckyHhistory::GetSharedInstance(); }
  size_t HistoryAsked() { return LogCount("event/lucky_house_history uid="); }

  // The dialog pushed by name, its first answer delivered.
  Dialog* Open(int house) {
    EXPECT_TRUE(PushScreen(kScreenLuckyHousePassGift, PassGiftScreenArgs(house, m_vecPass), 0));
    Run(0.1);
    Dialog* dialog = RunningLayer<Dialog>();
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) return nullptr;
    EXPECT_TRUE(Answered(History()));
    Run(0.1);
    return dialog;
  }
  // Another scene over the dialog and gone again: a second showing.
  void ShowAgain() {
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    Run(0.1);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  static CHistoryListIcon* Row(Dialog* dialog, int index) {
    cocos2d::CCNode* cell = dialog->GetList()->GetCellNode(index);
    std::vector<CHistoryListIcon*> icons;
    shell_test::CollectOfKind(cell, &icons);
    return icons.empty() ? nullptr : icons[0];
  }
  static std::string RowText(CHistoryListIcon* row, CHistoryListIcon::ETag tag) {
    cocos2d::CCLabelTTF* label = row != nullptr ? row->GetLabel(tag) : nullptr;
    return label != nullptr ? label->getString() : "?";
  }
  static std::vector<std::string> Nicknames(Dialog* dialog) {
    std::vector<std::string> names;
    for (const SLuckyHouseHistory& row : dialog->GetWinners()) names.push_back(row.m_strNickname);
    return names;
  }
  // Frames until no portrait of the rows downloads.
  void SettlePortraits(Dialog* dialog) {
    for (int i = 0; i < 600; ++i) {
      bool busy = false;
      for (int row = 0; row < static_cast<int>(dialog->GetWinners().size()); ++row) {
        CHistoryListIcon* icon = Row(dialog, row);
        busy = busy || (icon != nullptr && icon->GetPortrait()->IsDownloading());
      }
      if (!busy) break;
      Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Frame(1.0 / 60);
  }
  SPixel PortraitPixel(CHistoryListIcon* row) {
    cocos2d::CCSpriteUrl* portrait = row->GetPortrait();
    const cocos2d::CCSize size = portrait->getContentSize();
    const cocos2d::CCPoint at = portrait->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  std::vector<SLuckyHouseGift> m_vecPass;
  CHttpFixtureServer m_Avatars;
  platform::CUrlDownloader m_Downloader{2};
};

TEST_F(LuckyHousePassGiftTest, RowsFollowTheRepliesOrderWithPlacesAndCountsFromThePassList) {
  AddWinners(Event::kSenior, {Win("Ash", SLuckyHouseGift::kMerchandise, kPassCharm),
                              Win("Birch", SLuckyHouseGift::kCoins, 500),
                              Win("Cedar", SLuckyHouseGift::kMerchandise, kPoolBoost),
                              Win("Dune", SLuckyHouseGift::kJackpot, 1234)});
  AddWinners(Event::kJunior, {Win("Other house", SLuckyHouseGift::kCoins, 500)});
  const size_t before = HistoryAsked();
  Dialog* dialog = Open(Event::kSenior);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(History()->GetGiftLevel(), Event::kSenior);
  EXPECT_EQ(HistoryAsked(), before + 1);
  // The server answers the newest first.
  EXPECT_EQ(Nicknames(dialog), (std::vector<std::string>{"Dune", "Cedar", "Birch", "Ash"}));
  EXPECT_EQ(dialog->GetList()->GetChosenIndex(), 0);

  struct SRowCase {
    const char* won;
    const char* prize;
    int32_t count;
    int32_t place;
  };
  const SRowCase rows[] = {
      {"Won the pool", "Credits x1234", 1, 3},
      {"Won 3rd", "XP Boost x7", 1, 3},  // not a top prize: a third prize of one unit
      {"Won 2nd", "Coins x500", 1, 2},   // placed by the entry of "res_id" 500
      {"Won 1st", "XP Charm for 6 days", 2, 1},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const SLuckyHouseHistory& winner = dialog->GetWinners()[static_cast<size_t>(i)];
    EXPECT_EQ(winner.m_nCount, rows[i].count);
    EXPECT_EQ(winner.m_nPlace, rows[i].place);
    CHistoryListIcon* row = Row(dialog, i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(RowText(row, CHistoryListIcon::kWonTag), rows[i].won);
    EXPECT_EQ(RowText(row, CHistoryListIcon::kPrizeTextTag), rows[i].prize);
    EXPECT_EQ(RowText(row, CHistoryListIcon::kNicknameTag), winner.m_strNickname);
    EXPECT_EQ(RowText(row, CHistoryListIcon::kTitleTag), "Sergeant " + winner.m_strNickname);
    EXPECT_NE(row->GetPrizePicture(), nullptr);
  }
  const cocos2d::ccColor3B coins = Row(dialog, 2)->GetLabel(CHistoryListIcon::kPrizeTextTag)->getColor();
  EXPECT_EQ((std::vector<int>{coins.r, coins.g, coins.b}), (std::vector<int>{95, 200, 0}));

  // The controller's keys walk the rows, not past either end.
  KeyDown(Dialog::kNextKey);
  KeyUp(Dialog::kNextKey);
  Run(0.1);
  EXPECT_EQ(dialog->GetList()->GetChosenIndex(), 1);
  for (int i = 0; i < 3; ++i) {
    KeyDown(Dialog::kPreviousKey);
    KeyUp(Dialog::kPreviousKey);
    Run(0.1);
  }
  EXPECT_EQ(dialog->GetList()->GetChosenIndex(), 0);

  Run(1.0);
  EXPECT_EQ(HistoryAsked(), before + 1) << "one request per showing";
  ShowAgain();
  ASSERT_TRUE(Answered(History()));
  EXPECT_EQ(HistoryAsked(), before + 2);
}

TEST_F(LuckyHousePassGiftTest, PortraitsComeOverHttpAndOtherAddressesAreRefused) {
  DrawWholeFrames();
  AddWinners(Event::kJunior, {Win("Web", SLuckyHouseGift::kCoins, 500, m_Avatars.Url("/avatar.png")),
                              Win("Disk", SLuckyHouseGift::kCoins, 500, "file:///etc/hostname")});
  Dialog* dialog = Open(Event::kJunior);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(Nicknames(dialog), (std::vector<std::string>{"Disk", "Web"}));
  CHistoryListIcon* disk = Row(dialog, 0);
  CHistoryListIcon* web = Row(dialog, 1);
  ASSERT_NE(disk, nullptr);
  ASSERT_NE(web, nullptr);
  EXPECT_FALSE(disk->GetPortrait()->IsDownloading()) << "refused at once";
  SettlePortraits(dialog);
  ASSERT_FALSE(m_Avatars.Requests().empty());
  for (const std::string& request : m_Avatars.Requests()) EXPECT_NE(request.find(" /avatar.png"), std::string::npos);
  EXPECT_EQ(PortraitPixel(web), kPassGiftAvatar);
  EXPECT_EQ(PortraitPixel(disk), (SPixel{kPassGiftPortraitGrey[0], kPassGiftPortraitGrey[1],
                                         kPassGiftPortraitGrey[2], 255}));
}

// A refusal code and a failed transfer on a later showing: the box, the
// rows of the last good answer.
TEST_F(LuckyHousePassGiftTest, ARefusedOrFailedAnswerShowsTheBoxAndKeepsTheRows) {
  AddWinners(Event::kSenior, {Win("Ash", SLuckyHouseGift::kMerchandise, kPassCharm),
                              Win("Birch", SLuckyHouseGift::kCoins, 500)});
  Dialog* dialog = Open(Event::kSenior);
  ASSERT_NE(dialog, nullptr);
  const std::vector<std::string> shown = {"Birch", "Ash"};
  ASSERT_EQ(Nicknames(dialog), shown);
  // A newer winner, and the request holding the list with it: a refused
  // answer must not show that list as its own.
  AddWinners(Event::kSenior, {Win("Cedar", SLuckyHouseGift::kCoins, 500)});
  ASSERT_EQ(SendNow(History()), ApiNames::kCodeOk);

  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "unreachable");
    if (refused) {
      AnswerFromFixture("event/lucky_house_history", ApiNames::kCodeInvalidArgument);
    } else {
      g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
    }
    ShowAgain();
    ASSERT_TRUE(Answered(History()));
    Run(0.1);
    EXPECT_EQ(History()->GetCode(), refused ? ApiNames::kCodeInvalidArgument : ApiNames::kCodeNoReply);
    CGameUI_messagebox* box = TopBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box, true), "Server error");
    EXPECT_EQ(BoxText(box, false), CodeText(History()->GetCode()));
    EXPECT_EQ(Nicknames(dialog), shown);
    EXPECT_EQ(RowText(Row(dialog, 0), CHistoryListIcon::kNicknameTag), "Birch");
    box->removeFromParentAndCleanup(true);
  }
  ASSERT_EQ(FixtureSent().size(), 1u);
  EXPECT_NE(FixtureSent()[0].find("\"gift_lvl\":\"1\""), std::string::npos) << FixtureSent()[0];
}

}  // namespace lucky_main_test
