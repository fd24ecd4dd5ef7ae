// The news dialog against zorvo-server in this process, opened through the
// screen registry: the tab list built once the privilege tab knows its
// offers, in its order with and without privileges, invite codes and the
// download gift; the requested tab shown alone and logged; the download
// tab going once its gift is claimed; the d-pad at both ends; a server that
// is gone; the open flag, the shared layer pointers and the layers' lives.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/scene/CCDirector.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_GetInviteCode.h"
#include "net/requests/CGameHttp_Device_Init.h"
#include "net/requests/player/CGameHttp_GetContinueLoginGiftList.h"
#include "net/requests/player/CGameHttp_Player_lvlDownGift.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/rewards/gift/CRewardsMenuNeighbours.h"
#include "screens/rewards/notice/CBoardLayer.h"
#include "screens/rewards/notice/CContinueLoginRewardLayer.h"
#include "screens/rewards/notice/CDayGiftLayer.h"
#include "screens/rewards/notice/CExchangeLayer.h"
#include "screens/rewards/notice/CGameUI_Dialog_News.h"
#include "screens/rewards/notice/CInvateCode.h"
#include "screens/rewards/notice/COnlineGiftLayer.h"
#include "screens/rewards/notice/CPrivilegeLayer.h"
#include "screens/rewards/notice/CSignLayer.h"
#include "screens/rewards/notice/CUpdatePackageLayer.h"
#include "screens/rewards/notice/CVipLayer.h"
#include "screens/rewards/notice/NewsScreens.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/OptionalGamepad.h"
#include "tests/support/CHttpFixtureServer.h"

namespace {

namespace Record = ApiNames::Record;
using News = CGameUI_Dialog_News;
using NewsOrder = std::vector<int32_t>;

constexpr int32_t kNewsPrivilegeLevel = 5;
constexpr int64_t kNewsLoginGiftTaken = int64_t{1} << 40;

class NewsDialogTest : public shell_test::GuestServerTest {
 protected:
  explicit NewsDialogTest(bool gamepad = false) : m_Gamepad(gamepad) { m_strDevice = "device-news-dialog"; }

  void SetUp() override {
    m_Gamepad.Attach();
    if (HasFatalFailure()) return;
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    CMSvrInfoMng::GetSharedInstance()->Clear();
    SetUpdatedInstall(false);
    RegisterNewsScreens();
    g_AccountInfo.m_nZoneId = kZone;
    CRewardsMenuNeighbours::SetNewsDialogOpen(false);
    m_Info.level = 2;
    ASSERT_NO_FATAL_FAILURE(InitDevice());
    // My level allows the server's privilege offers; the download gift
    // waits; today's login reward is taken, so no box offers it.
    EnterEdited([](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      json_object_object_add(role, Record::kLevel, json_object_new_int(kNewsPrivilegeLevel));
      json_object_object_add(role, Record::kLoginGiftDay, json_object_new_int64(kNewsLoginGiftTaken));
    });
  }
  void TearDown() override {
    // No request of the tabs is left in flight for the tests after.
    SettleRequests();
    GuestServerTest::TearDown();
    RegisterScreenBuilder(kScreenNews, nullptr);
    CMSvrInfoMng::GetSharedInstance()->Clear();
    CRewardsMenuNeighbours::SetNewsDialogOpen(false);
    SetUpdatedInstall(false);
    // What the device registration left for the tests after.
    g_AccountInfo.m_pZoneList->removeAllObjects();
    g_AccountInfo.m_nInviteCodeOpen = 0;
    g_AccountInfo.m_nInviteRewardId = 0;
    g_AccountInfo.m_nZoneId = 0;
    ClearAllHttpRequestCaches();
    // The invite panel set its account on the shared request.
    CGameHttp_Account_GetInviteCode::GetSharedInstance()->UseCurrentAccount();
    m_Gamepad.Detach();
  }

  // The device registered: the server's invite switch is the client's.
  void InitDevice() {
    CGameHttp_Device_Init* init = CGameHttp_Device_Init::GetSharedInstance();
    init->SetPlat("1");
    init->SetChannelId("channel-7");
    init->SetBid("org.zorvo.game");
    init->SetAppKey("app-key-3");
    init->SetDeviceUniqueId(m_strDevice);
    init->SetDeviceType("pc");
    init->SetGameVersion(m_Info.GetGameVersion());
    init->SetGameLvl(1);
    init->SetAreaId(1);
    init->SetResVersion("1");
    ASSERT_TRUE(GameServerBed::SendAndDeliver(init));
    ASSERT_EQ(init->GetCode(), ApiNames::kCodeOk) << init->GetMsg();
  }

  // The dialog pushed through the registry on the tab, its tabs built
  // unless `built` is false (then pumped until the shop list is done).
  News* Open(int32_t tab, bool built = true) {
    SScreenArgs args;
    args.values[0] = tab;
    if (!PushScreen(kScreenNews, args, 0)) return nullptr;
    Run(0.1);
    News* news = RunningLayer<News>();
    if (news == nullptr) return nullptr;
    if (built) {
      EXPECT_TRUE(PumpUntil([news] { return news->AreTabsBuilt(); }));
    } else {
      EXPECT_TRUE(Answered(CGameHttp_prop_shop_list::GetSharedInstance()));
      Run(0.2);
    }
    return news;
  }
  // Back to the menu, the dialog's scene purged.
  void Close() {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    while (director->getSceneCount() > 1) director->popScene();
    Run(0.1);
    DrainPool();
    Run(0.1);
  }
  // Every box answered by its first button, as a player would.
  void DismissBoxes() {
    for (int guard = 0; guard < 8 && !Boxes().empty(); ++guard) {
      CGameUI_messagebox* box = Boxes().back();
      cocos2d::CCNode* button = nullptr;
      for (int result : {-1, 0, 1}) {
        if (button == nullptr) button = box->GetButton(result);
      }
      ASSERT_NE(button, nullptr);
      TapNode(button);
      Run(0.4);
    }
    ASSERT_TRUE(Boxes().empty());
  }
  void Key(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.1);
  }
  size_t Clicks() const { return static_cast<size_t>(std::count(m_kit->sounds.begin(), m_kit->sounds.end(), "ui_click.ogg")); }
  size_t Logged(const std::string& tab) const {
    return static_cast<size_t>(std::count(m_Reporting.events.begin(), m_Reporting.events.end(), "ui_news|" + tab));
  }
  // The privilege tab finds no offers: the server refuses the shop list.
  void RefuseShopList() {
    CMSvrInfoMng::GetSharedInstance()->Clear();
    AnswerSignedFrom(m_Fixture, ApiNames::Path::kPropShopList, "{\"code\":5006,\"msg\":\"no shop\"}");
  }

  // Whether the tab's layer shows, as each layer shows itself.
  static bool TabShown(News* news, int32_t id) {
    CNoticBaseLayer* layer = news->GetTabLayer(id);
    if (layer == nullptr) return false;
    switch (id) {
      case News::kTabDownload: {
        auto* download = static_cast<CUpdatePackageLayer*>(layer);
        return IsControlUsable(download->GetDownloadButton()) || IsControlUsable(download->GetGiftButton());
      }
      case News::kTabExchange:
        return static_cast<CExchangeLayer*>(layer)->GetInvitePanel()->isVisible();
      case News::kTabOnline:
        return !static_cast<COnlineGiftLayer*>(layer)->IsHidden();
      default:
        return layer->isVisible();
    }
  }
  // The tabs that show.
  static NewsOrder ShownTabs(News* news) {
    NewsOrder shown;
    for (int32_t id = 0; id < News::kTabCount; ++id) {
      if (TabShown(news, id)) shown.push_back(id);
    }
    return shown;
  }

  screens_test::OptionalGamepad m_Gamepad;
  CHttpFixtureServer m_Fixture;
};

class NewsDialogPadTest : public NewsDialogTest {
 protected:
  NewsDialogPadTest() : NewsDialogTest(true) {}
};

TEST_F(NewsDialogTest, TheTabOrderFollowsPrivilegesInviteCodesAndTheDownloadGift) {
  EXPECT_EQ(g_AccountInfo.m_nInviteCodeOpen, 1) << "the server's device registration turns invite codes on";
  struct SCase {
    const char* name;
    bool privileges;
    int32_t inviteOpen;
    bool updatedInstall;
    NewsOrder order;
  };
  const SCase cases[] = {
      {"everything", true, 1, false, {6, 2, 5, 3, 7, 0, 1, 4}},
      {"no privileges, no invite codes", false, 0, false, {6, 2, 5, 7, 0, 1}},
      {"an update install", true, 1, true, {6, 2, 5, 3, 7, 0, 4}},
  };
  const std::string server = g_AccountInfo.m_strGameServerUrl;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_AccountInfo.m_strGameServerUrl = server;
    if (!c.privileges) RefuseShopList();
    g_AccountInfo.m_nInviteCodeOpen = c.inviteOpen;
    SetUpdatedInstall(c.updatedInstall);
    News* news = Open(News::kDefaultTab);
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->GetTabOrder(), c.order);
    EXPECT_EQ(news->HasDownloadTab(), !c.updatedInstall);
    ASSERT_EQ(news->GetTabTitles().size(), c.order.size());
    for (int32_t id : c.order) EXPECT_EQ(news->GetTabTitles().at(id), GetUITextByKey(News::TabTitleKey(id))) << id;
    EXPECT_EQ(news->GetTabList()->GetTotalCells() - news->GetTabList()->GetLeadingSpacers() -
                  news->GetTabList()->GetTrailingSpacers(),
              static_cast<int>(c.order.size()));
    Close();
    CMSvrInfoMng::GetSharedInstance()->Clear();
  }
}

// The default tab, the requested tab stored until the list is built, the
// open flag and the shared pointers, and nothing of the dialog left after.
TEST_F(NewsDialogTest, TheDefaultTabShowsTheLoginLadderAloneAndLeavingLeavesNothingBehind) {
  const int liveBefore = CNoticBaseLayer::LiveLayers();
  SScreenArgs args;
  args.values[0] = News::kDefaultTab;
  ASSERT_TRUE(PushScreen(kScreenNews, args, 0));
  Run(0.05);
  News* news = RunningLayer<News>();
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(news->getTag(), 100);
  EXPECT_TRUE(CRewardsMenuNeighbours::Shared()->IsNewsDialogOpen());
  EXPECT_NE(News::SignLayer(), nullptr);
  EXPECT_NE(News::VipLayer(), nullptr);
  EXPECT_NE(News::OnlineLayer(), nullptr);
  EXPECT_EQ(News::SignLayer(), news->GetTabLayer(News::kTabSign));
  EXPECT_GT(CNoticBaseLayer::LiveLayers(), liveBefore);
  if (!news->AreTabsBuilt()) {
    EXPECT_EQ(ShownTabs(news), NewsOrder()) << "nothing shows before the list is built";
  }

  // The ladder shows once its list has come (late on a loaded machine).
  ASSERT_TRUE(PumpUntil([news] { return news->AreTabsBuilt() && TabShown(news, News::kTabContinueLogin); }));
  EXPECT_EQ(news->GetCurrentTab(), News::kTabContinueLogin);
  EXPECT_EQ(ShownTabs(news), NewsOrder({News::kTabContinueLogin}));
  EXPECT_EQ(Logged("ContinueLogin"), 1u);
  const auto& order = news->GetTabOrder();
  EXPECT_EQ(news->GetTabList()->GetChosenIndex(),
            std::find(order.begin(), order.end(), News::kTabContinueLogin) - order.begin());
  EXPECT_FALSE(IsControlUsable(news->GetBackButton())) << "only the dialog's own close button closes it";

  ASSERT_NO_FATAL_FAILURE(SettleRequests());
  ASSERT_NO_FATAL_FAILURE(DismissBoxes());
  // Closed by the controller's back key, with a click.
  const size_t clicks = Clicks();
  Key(9061);
  EXPECT_EQ(Clicks(), clicks + 1);
  Run(0.2);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene);
  EXPECT_FALSE(CRewardsMenuNeighbours::Shared()->IsNewsDialogOpen());
  EXPECT_EQ(News::SignLayer(), nullptr);
  EXPECT_EQ(News::VipLayer(), nullptr);
  EXPECT_EQ(News::OnlineLayer(), nullptr);
  DrainPool();
  Run(0.1);
  EXPECT_EQ(CNoticBaseLayer::LiveLayers(), liveBefore);
}

// A tab not listed (exchange with invite codes off) shows nothing; every
// selection after hides all layers and shows one; the d-pad stops at both
// ends with a click each time.
TEST_F(NewsDialogTest, ARequestedTabNotListedShowsNothingAndTheDpadStopsAtBothEnds) {
  g_AccountInfo.m_nInviteCodeOpen = 0;
  News* news = Open(News::kTabExchange);
  ASSERT_NE(news, nullptr);
  ASSERT_EQ(news->GetTabOrder(), NewsOrder({6, 2, 5, 3, 7, 0, 1}));
  EXPECT_EQ(ShownTabs(news), NewsOrder());
  EXPECT_TRUE(m_Reporting.events.empty() ||
              std::none_of(m_Reporting.events.begin(), m_Reporting.events.end(),
                           [](const std::string& e) { return e.rfind("ui_news|", 0) == 0; }));
  ASSERT_NO_FATAL_FAILURE(SettleRequests());
  ASSERT_NO_FATAL_FAILURE(DismissBoxes());

  // The sign list answered while its tab is hidden leaves its cells out of
  // touch, so they take no tap meant for the tab shown.
  auto* sign = static_cast<CSignLayer*>(news->GetTabLayer(News::kTabSign));
  ASSERT_TRUE(sign->IsListBuilt());
  for (int32_t day = 1; day <= CSignLayer::kCellCount; ++day) {
    if (CDayGiftLayer* cell = sign->GetDayCell(day)) {
      EXPECT_FALSE(cell->isEnabled()) << day;
    }
  }

  const size_t clicks = Clicks();
  for (int i = 0; i < 9; ++i) Key(9006);
  EXPECT_EQ(news->GetCurrentTab(), News::kTabDownload);
  EXPECT_EQ(news->GetTabList()->GetChosenIndex(), 6);
  EXPECT_EQ(ShownTabs(news), NewsOrder({News::kTabDownload}));
  EXPECT_EQ(Clicks(), clicks + 9);
  for (int i = 0; i < 9; ++i) Key(9002);
  EXPECT_EQ(news->GetCurrentTab(), News::kTabOnline);
  EXPECT_EQ(news->GetTabList()->GetChosenIndex(), 0);
  EXPECT_EQ(ShownTabs(news), NewsOrder({News::kTabOnline}));
  Key(9006);
  EXPECT_EQ(ShownTabs(news), NewsOrder({News::kTabSign}));
  EXPECT_EQ(Logged("Sign"), 0u) << "the d-pad logs no analytics event";
  // The list's own choice does.
  news->OnTabSelected(3);
  EXPECT_EQ(ShownTabs(news), NewsOrder({News::kTabPrivilege}));
  EXPECT_EQ(Logged("Privilege"), 1u);
}

TEST_F(NewsDialogTest, ClaimingTheDownloadGiftRemovesItsTabWithinAFrameAndOpensTheBoard) {
  News* news = Open(News::kTabDownload);
  ASSERT_NE(news, nullptr);
  ASSERT_EQ(news->GetCurrentTab(), News::kTabDownload);
  ASSERT_NO_FATAL_FAILURE(SettleRequests());
  ASSERT_NO_FATAL_FAILURE(DismissBoxes());
  auto* download = static_cast<CUpdatePackageLayer*>(news->GetTabLayer(News::kTabDownload));
  ASSERT_TRUE(IsControlUsable(download->GetGiftButton()));
  TapNode(download->GetGiftButton());
  // The record says so as the reply is read; one frame later the tab is gone.
  ASSERT_TRUE(PumpUntil([] {
    const SWebSavePlayerData* mine = Mine();
    return mine != nullptr && mine->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState] != 0;
  }));
  Frame(1.0 / 60);
  EXPECT_EQ(news->GetTabOrder(), NewsOrder({6, 2, 5, 3, 7, 0, 4}));
  EXPECT_EQ(news->GetTabTitles().count(News::kTabDownload), 0u);
  EXPECT_FALSE(news->HasDownloadTab());
  EXPECT_EQ(news->GetCurrentTab(), News::kTabBoard);
  EXPECT_TRUE(TabShown(news, News::kTabBoard));
  EXPECT_FALSE(TabShown(news, News::kTabDownload));
  EXPECT_EQ(Logged("News"), 1u);
}

// Today's login reward untaken: the ladder asks when shown; answered after
// another tab was chosen, it stays hidden and offers nothing over that tab.
TEST_F(NewsDialogTest, ALadderAnsweredAfterAnotherTabWasChosenStaysHidden) {
  EnterEdited([](json_object* record) {
    json_object* role = json_object_object_get(record, Record::kRoleInfo);
    json_object_object_add(role, Record::kLoginGiftDay, json_object_new_int64(0));
  });
  News* news = Open(News::kTabContinueLogin, false);
  ASSERT_NE(news, nullptr);
  ASSERT_TRUE(news->AreTabsBuilt());
  CGameHttp_GetContinueLoginGiftList* ladder = CGameHttp_GetContinueLoginGiftList::GetSharedInstance();
  if (ladder->IsPending()) {
    news->SelectTabByIndex(0);
    ASSERT_TRUE(Answered(ladder));
    Run(0.2);
    EXPECT_EQ(ShownTabs(news), NewsOrder({News::kTabOnline}));
    for (CGameUI_messagebox* box : Boxes()) EXPECT_NE(box->GetTag(), CContinueLoginRewardLayer::kOfferBoxTag);
  }
  // Shown again, it asks again and offers today's gift.
  ASSERT_NO_FATAL_FAILURE(SettleRequests());
  ASSERT_NO_FATAL_FAILURE(DismissBoxes());
  news->SelectTabById(News::kTabContinueLogin);
  ASSERT_TRUE(Answered(ladder));
  Run(0.2);
  EXPECT_EQ(ShownTabs(news), NewsOrder({News::kTabContinueLogin}));
  const std::vector<CGameUI_messagebox*> boxes = Boxes();
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](CGameUI_messagebox* box) {
    return box->GetTag() == CContinueLoginRewardLayer::kOfferBoxTag;
  }));
}

// The shop list lost: no tab list, no layer shown, closing still works.
TEST_F(NewsDialogTest, WithTheServerGoneTheListStaysEmptyAndClosingStillWorks) {
  const int liveBefore = CNoticBaseLayer::LiveLayers();
  m_Server.Stop();
  News* news = Open(News::kDefaultTab, false);
  ASSERT_NE(news, nullptr);
  ASSERT_NO_FATAL_FAILURE(SettleRequests());
  Run(0.5);
  EXPECT_FALSE(news->AreTabsBuilt());
  EXPECT_TRUE(news->GetTabOrder().empty());
  EXPECT_EQ(ShownTabs(news), NewsOrder());
  Key(9006);
  EXPECT_TRUE(news->GetTabOrder().empty());
  // The failures told (no box hidden under a tab takes the taps), then
  // the close button.
  EXPECT_FALSE(Boxes().empty());
  ASSERT_NO_FATAL_FAILURE(DismissBoxes());
  TapNode(news->GetCloseButton());
  Run(0.2);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene);
  EXPECT_FALSE(CRewardsMenuNeighbours::Shared()->IsNewsDialogOpen());
  DrainPool();
  Run(0.1);
  EXPECT_EQ(CNoticBaseLayer::LiveLayers(), liveBefore);
}

// With a controller each tab shows the hints of the keys it takes: 9004
// on the ladder, 9051 and 9053 on the board and privileges, 9052 on the
// sign-in; none elsewhere.
TEST_F(NewsDialogPadTest, EachTabShowsTheHintsOfItsKeys) {
  News* news = Open(News::kDefaultTab);
  ASSERT_NE(news, nullptr);
  for (int slot = 0; slot < 4; ++slot) ASSERT_NE(news->GetKeyHint(slot), nullptr) << slot;
  struct SHints {
    int32_t tab;
    bool shown[4];
  };
  const SHints cases[] = {
      {News::kTabContinueLogin, {true, false, false, false}}, {News::kTabBoard, {false, true, true, false}},
      {News::kTabPrivilege, {false, true, true, false}},      {News::kTabSign, {false, false, false, true}},
      {News::kTabOnline, {false, false, false, false}},
  };
  for (const SHints& c : cases) {
    news->SelectTabById(c.tab);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(news->GetKeyHint(slot)->isVisible(), c.shown[slot]) << c.tab << " " << slot;
  }
}

}  // namespace
