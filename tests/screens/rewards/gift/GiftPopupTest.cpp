// The gift pop-up over a scene base with a guest entered on zorvo-server in
// this process, the notices planted on the server for the entry to hand
// over: last first, each OK or confirm key the next, the last closing the
// box with the parent's key cool-down; nothing under the box is touched;
// titles show as sent and unknown goods as the placeholder. Then the real
// main menu asking for it through the installed neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/rewards/gift/CRewardsMenuNeighbours.h"
#include "screens/rewards/gift/GameUI_popGift.h"
#include "server/store/CGiftStore.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/MenuSceneDoubles.h"

namespace gift_popup_test {

// The same id stands as text in the "rid" of the Invite notice below; change both together.
constexpr int32_t kPopGiftShotgun = 100003;
// SetUp paints the whole coin picture in this colour, so a single pixel is enough to recognise it
// on the screen.
const unsigned char kPopGiftCoinRgb[3] = {240, 200, 20};

// A layer under the box that counts the touches it is given.
class CPopGiftTouchCounter : public cocos2d::CCLayer {
 public:
  // The layer is autoreleased, so it must be added to a parent before the frame ends.
  static CPopGiftTouchCounter* create() {
    auto* layer = new CPopGiftTouchCounter();
    layer->init();
    layer->autorelease();
    return layer;
  }
  // Registered at priority 0 and swallowing: delegates with a lower number are asked first, and a
  // touch claimed there never raises the count.
  void onEnter() override {
    CCLayer::onEnter();
    cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
  }
  // The dispatcher retains its delegates, so without the removal the layer would stay alive and go
  // on being asked after leaving the scene.
  void onExit() override {
    cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
  }
  // Claiming the touch with true makes a tap count once, at its beginning; moves and ends are not
  // counted.
  bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override {
    ++touches;
    return true;
  }
  int touches = 0;
};

class GiftPopupTest : public shell_test::GuestServerTest {
 protected:
  GiftPopupTest() { m_strDevice = "device-gift-popup"; }

  void SetUp() override {
    GuestServerTest::SetUp();
    // A fatal assertion in the base's SetUp only returns from that function, so it has to be
    // checked before m_kit is used here.
    if (HasFatalFailure()) return;
    WriteSolid("GameUI_icon_coin.png", kPopGiftCoinRgb);
    // The box fills in title, goods name and count in this order, which gives lines such as
    // "Welcome brings Coins x300".
    m_kit->texts["GAME_UI_POPGIFT_CONTENT"] = "%s brings %s x%d";
    m_kit->texts["GAME_UI_GLOBAL_LAB_COINS"] = "Coins";
    m_kit->texts["GAME_UI_GLOBAL_LAB_CREDIS"] = "Credits";
    m_kit->texts["GAME_UI_GLOBAL_LAB_POP"] = "Pops";
  }
  // The box and its list source are shared by the whole process, so both are reset here or the
  // next test would start with this one's. A null source means the list of the server entry again.
  void TearDown() override {
    GameUI_popGift::PurgeInstance();
    GameUI_popGift::SetGiftListSource(nullptr);
    GuestServerTest::TearDown();
  }

  // Notices planted for the next entry, in order; then entered. The first
  // entry, with the welcome gifts, goes before.
  void EnterWithGifts(const std::vector<std::string>& bodies) {
    // This entry has to come first: it makes the guest's uid known for planting, and it uses up
    // the welcome gifts, which would otherwise be mixed with the planted notices. Only the second
    // entry hands over the bodies.
    Enter();
    SettleRequests();
    CGiftStore store(m_Server.Server().Store().Connection());
    for (const std::string& body : bodies) store.Add(g_AccountInfo.m_nUid, kZone, body, 0);
    Enter();
    SettleRequests();
  }
  // This is the list the box itself takes from by default, so its count falls with each notice
  // shown.
  static cocos2d::CCArray* Pending() { return CGameHttp_Server_Enter::GetSharedInstance()->GetGiftList(); }
  static GameUI_popGift* Box() { return GameUI_popGift::GetInstance(); }
};

// Walks through three notices from the end of the list: the first is left by the OK button, the
// second by key 9010 and the last by key 9060, so that both ways on and the closing are covered in
// one run.
TEST_F(GiftPopupTest, NoticesShowLastFirstAndTheThirdOkClosesWithTheParentsKeyCooldown) {
  ASSERT_NO_FATAL_FAILURE(EnterWithGifts({
      R"({"title":"Invite","cnt":"1","type":"201","rid":"100003"})",
      R"({"title":"Event","cnt":"20","type":"102"})",
      R"({"title":"Welcome","cnt":"300","type":"101"})",
  }));
  ASSERT_NE(Pending(), nullptr);
  ASSERT_EQ(Pending()->count(), 3u);
  SMerchandiseDesc shotgun;
  // The expected name and icon come from the merchandise table rather than from literals, so the
  // test holds when the goods are renamed.
  ASSERT_EQ(FillMerchandiseDesc(RecordTables(), kPopGiftShotgun, &shotgun), kTableOk);

  ASSERT_TRUE(Box()->ShowNext(m_menu));
  Run(0.2);
  EXPECT_EQ(Box()->getParent(), m_menu);
  EXPECT_EQ(Box()->getZOrder(), GameUI_popGift::kZOrder);
  EXPECT_EQ(Box()->GetContentText(), "Welcome brings Coins x300");
  EXPECT_EQ(Box()->GetPictureName(), "GameUI_icon_coin.png");
  EXPECT_EQ(Pending()->count(), 2u) << "the shown notice leaves the list";

  TapNode(Box()->GetOkButton());
  Run(0.1);
  EXPECT_EQ(Box()->GetContentText(), "Event brings Credits x20");
  EXPECT_EQ(Box()->GetPictureName(), "GameUI_icon_credit.png");

  KeyDown(9010);
  KeyUp(9010);
  Run(0.1);
  EXPECT_EQ(Box()->GetContentText(), "Invite brings " + GetUITextByKey(shotgun.m_szName) + " x1");
  EXPECT_EQ(Box()->GetPictureName(), GetItemIconPicture(shotgun.m_nIconId));
  // Had the table given no usable icon, both sides of the line above could be the placeholder and
  // still agree; this rules that out.
  EXPECT_NE(Box()->GetPictureName(), "icon_unknown.png");
  EXPECT_TRUE(Box()->IsShown());
  // Going from one notice to the next must leave the menu's cool-down alone; it stays at -1 until
  // the last one closes.
  EXPECT_EQ(m_menu->GetKeyCooldown(), -1.0f);

  KeyDown(9060);
  Run(0.1);
  EXPECT_FALSE(Box()->IsShown());
  EXPECT_EQ(Box()->getParent(), nullptr);
  // The cool-down has been running during the 0.1 s since the key, hence the tolerance of 0.15.
  EXPECT_NEAR(m_menu->GetKeyCooldown(), GameUI_popGift::kParentKeyCooldown, 0.15f);
  EXPECT_EQ(Pending()->count(), 0u);
  // Closed, the box hears no keys; the menu hears none for 2 s, then again.
  m_menu->downs.clear();
  KeyDown(9010);
  Run(0.1);
  EXPECT_EQ(Box()->getParent(), nullptr);
  EXPECT_TRUE(m_menu->downs.empty());
  // With the two runs of 0.1 s before it, this makes about 2.2 s since the box closed, just past
  // the cool-down.
  Run(2.0);
  KeyDown(9011);
  // Comparing the whole list also shows that the earlier 9010 was not kept and delivered late.
  EXPECT_EQ(m_menu->downs, (std::vector<int>{9011}));
}

// Checks the drawn pixel and not just the picture's name, which would be right even if nothing
// appeared on the screen.
TEST_F(GiftPopupTest, TheGiftPictureIsDrawnInTheBox) {
  DrawWholeFrames();
  ASSERT_NO_FATAL_FAILURE(EnterWithGifts({R"({"title":"Welcome","cnt":"300","type":"101"})"}));
  ASSERT_TRUE(Box()->ShowNext(m_menu));
  Run(0.2);
  // Below the picture point, in the middle of the fitted box.
  const float s = GetUIScale();
  // The button's parent is the box's fitted frame, so the point can be given in the frame's own
  // coordinates wherever the box stands.
  cocos2d::CCNode* frame = Box()->GetOkButton()->getParent();
  // Before scaling the point is x 420, y 275 - 135 / 2 = 207.5.
  const cocos2d::CCPoint at = frame->convertToWorldSpace(cocos2d::CCPoint(420 * s, 275 * s - 135 * s / 2));
  const SPixel pixel = Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_NEAR(pixel.r, kPopGiftCoinRgb[0], 12);
  EXPECT_NEAR(pixel.g, kPopGiftCoinRgb[1], 12);
  EXPECT_NEAR(pixel.b, kPopGiftCoinRgb[2], 12);
}

TEST_F(GiftPopupTest, AnEmptyOrMissingListShowsNothing) {
  // Static so that the lambda can reach it without a capture, and the loop can change the list
  // without setting a new source.
  static cocos2d::CCArray* s_pPopGiftList = nullptr;
  GameUI_popGift::SetGiftListSource([] { return s_pPopGiftList; });
  cocos2d::CCArray* empty = cocos2d::CCArray::create();
  // The cast gives both elements one type; a bare nullptr beside a CCArray* would not compile in
  // this list.
  for (cocos2d::CCArray* list : {static_cast<cocos2d::CCArray*>(nullptr), empty}) {
    s_pPopGiftList = list;
    EXPECT_FALSE(Box()->ShowNext(m_menu));
    EXPECT_EQ(Box()->getParent(), nullptr);
    EXPECT_FALSE(Box()->IsShown());
  }
  // An entry without notices hands over an empty list.
  GameUI_popGift::SetGiftListSource(nullptr);
  // The helper still enters twice, so the welcome gifts are gone and the second entry has nothing
  // to hand over.
  ASSERT_NO_FATAL_FAILURE(EnterWithGifts({}));
  EXPECT_FALSE(Box()->ShowNext(m_menu));
  EXPECT_EQ(Box()->getParent(), nullptr);
  // The array is autoreleased and the static pointer outlives it, so it is cleared.
  s_pPopGiftList = nullptr;
}

TEST_F(GiftPopupTest, ATapUnderTheBoxReachesNothing) {
  CPopGiftTouchCounter* under = CPopGiftTouchCounter::create();
  m_menu->addChild(under, 1);
  Run(0.1);
  // A tap without the box proves that the counter works at this point; otherwise a count that
  // stays the same later would prove nothing.
  Tap(kWide / 4.0f, kHigh / 4.0f);
  ASSERT_EQ(under->touches, 1) << "the counter hears taps without the box";

  ASSERT_NO_FATAL_FAILURE(EnterWithGifts({R"({"title":"Welcome","cnt":"300","type":"101"})"}));
  ASSERT_TRUE(Box()->ShowNext(m_menu));
  Run(0.2);
  Tap(kWide / 4.0f, kHigh / 4.0f);
  // One tap at the quarter point and one at the middle of the screen: neither may reach the layer
  // below or close the box.
  Tap(kWide / 2.0f, kHigh / 2.0f);
  EXPECT_EQ(under->touches, 1);
  EXPECT_TRUE(Box()->IsShown()) << "a tap beside the button keeps the box";

  TapNode(Box()->GetOkButton());
  Run(0.1);
  EXPECT_FALSE(Box()->IsShown());
  Tap(kWide / 4.0f, kHigh / 4.0f);
  // Once closed, the box must let touches through again, so the count goes from 1 to 2.
  EXPECT_EQ(under->touches, 2);
}

// The title holds format marks on purpose: it must be put into the text as data and never be used
// as a format itself. The rid has no row in the table, so name and picture fall back.
TEST_F(GiftPopupTest, TitlesShowAsSentAndUnknownGoodsAsThePlaceholder) {
  ASSERT_NO_FATAL_FAILURE(EnterWithGifts({
      R"({"title":"%s%n","cnt":"2","type":"201","rid":"987654"})",
  }));
  ASSERT_TRUE(Box()->ShowNext(m_menu));
  Run(0.1);
  EXPECT_EQ(Box()->GetContentText(), "%s%n brings UnknownText x2");
  EXPECT_EQ(Box()->GetPictureName(), "icon_unknown.png");
}

TEST_F(GiftPopupTest, UnreadableNoticesAreDroppedAndTheNextOneShows) {
  static cocos2d::CCArray* s_pPopGiftBadList = nullptr;
  // Autoreleased and held only by a plain pointer, so no frame may run before the last check on
  // it.
  s_pPopGiftBadList = cocos2d::CCArray::create();
  auto notice = [](const char* title, const char* count, const char* type) {
    auto* entry = cocos2d::CCDictionary::create();
    entry->setObject(cocos2d::CCString::create(title), "title");
    // A null count leaves the key out altogether, which is a different case from an unreadable
    // value.
    if (count != nullptr) entry->setObject(cocos2d::CCString::create(count), "cnt");
    entry->setObject(cocos2d::CCString::create(type), "type");
    return entry;
  };
  s_pPopGiftBadList->addObject(notice("Good", "5", "103"));
  s_pPopGiftBadList->addObject(notice("NoCount", nullptr, "101"));
  s_pPopGiftBadList->addObject(notice("Negative", "-4", "101"));
  // Added last, so it is met first: a single ShowNext drops this entry, the negative count and the
  // missing count, then shows "Good". That is why the list ends at 0.
  s_pPopGiftBadList->addObject(cocos2d::CCString::create("not an object"));
  GameUI_popGift::SetGiftListSource([] { return s_pPopGiftBadList; });
  ASSERT_TRUE(Box()->ShowNext(m_menu));
  EXPECT_EQ(Box()->GetContentText(), "Good brings Pops x5");
  EXPECT_EQ(s_pPopGiftBadList->count(), 0u);
  s_pPopGiftBadList = nullptr;
}

// The real main menu's first entry asks the installed neighbours.
class GiftPopupMenuTest : public GiftPopupTest {
 protected:
  void SetUp() override {
    GiftPopupTest::SetUp();
    if (HasFatalFailure()) return;
    // Only a pointer to the fixture's member is handed over, so TearDown has to take it back
    // before the fixture is destroyed.
    SetMenuNeighbours(&m_Bar);
    GameUI_normalScene::SetNetworkStatusSource([] { return 1; });
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    RegisterLobbyScreens();
    CRewardsMenuNeighbours::Install();
  }
  void TearDown() override {
    GiftPopupTest::TearDown();
    SetMainMenuNeighbours(nullptr);
    SetMenuNeighbours(nullptr);
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    // The flag is static and a test that fails early may leave it set, which would keep the gifts
    // waiting in a later one.
    CRewardsMenuNeighbours::SetNewsDialogOpen(false);
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
  }
  screens_test::CTestMenuNeighbours m_Bar;
};

TEST_F(GiftPopupMenuTest, TheMainMenuShowsTheGiftsOnceTheNewsDialogIsClosed) {
  ASSERT_NO_FATAL_FAILURE(EnterWithGifts({R"({"title":"Welcome","cnt":"300","type":"101"})"}));
  // Set before the menu is shown, because the menu asks for the gifts from its first entry on.
  CRewardsMenuNeighbours::SetNewsDialogOpen(true);
  auto* menu = ShowScreen<CGameUI_Scene_Mainmenu_Chart>(kScreenMainMenu);
  ASSERT_NE(menu, nullptr);
  Run(0.5);
  EXPECT_EQ(Box()->getParent(), nullptr) << "the menu waits for the news dialog";
  CRewardsMenuNeighbours::SetNewsDialogOpen(false);
  // The result is not checked here; if the wait runs out, the next line fails since the box has no
  // parent.
  PumpUntil([] { return GameUI_popGift::GetInstance()->IsShown(); });
  EXPECT_EQ(Box()->getParent(), menu);
  EXPECT_EQ(Box()->GetContentText(), "Welcome brings Coins x300");
  TapNode(Box()->GetOkButton());
  Run(0.1);
  EXPECT_EQ(Box()->getParent(), nullptr);
  // The real menu must get the same cool-down as the scene base in the tests above, again less the
  // 0.1 s just run.
  EXPECT_NEAR(menu->GetKeyCooldown(), GameUI_popGift::kParentKeyCooldown, 0.15f);
}

}  // namespace gift_popup_test
