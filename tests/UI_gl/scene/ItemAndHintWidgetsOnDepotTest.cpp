// The item panel, the radar's training bubble and the stance background in
// the battle scene over the depot level's running battle: the HUD registry
// built from the layout, the fighter's own items and stance, the built
// content's tables and pictures, and a headless director drawing the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "UI/src/hud/CBattleHud.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "UI/src/widgets/GamUI_ItemInfo.h"
#include "UI/src/widgets/GameUI_CountDownInfo.h"
#include "UI/src/widgets/GameUI_RadarInfo.h"
#include "UI/src/widgets/GameUI_Stance.h"
#include "UI_gl/scene/BattleDirector.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ai/points/CBattleServices.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/app/CManualClock.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/support/CTestUIKit.h"
#include "tests/GameSystem/system/GameNeighbourDoubles.h"

namespace {

using cocos2d::CCDirector;

constexpr int kWide = 480;
constexpr int kHigh = 320;
constexpr int32_t kGrenade = 40001;
constexpr int32_t kMedkit = 40002;
constexpr int32_t kSmoke = 40003;
// A string-table text of the demo language tables.
constexpr int32_t kHintText = 30004;

// The fixture puts a real CBattleHud under the battle and lets the scene build its widgets through
// the slot factories, so a test can go the whole way from the fighter's items or a tap to what the
// panel shows. A battle frame has to run before the scene frame that displays its outcome, which
// is what Step does.
class ItemAndHintWidgetsOnDepotTest : public DepotBattleTest {
 protected:
  ItemAndHintWidgetsOnDepotTest() : DepotBattleTest(kWide, kHigh) {}
  // The globals are pointed at members of this fixture ahead of the level's loading, so that the
  // HUD's registry is built in m_hud and the texts come from m_kit.
  void BeforeLoad() override {
    SetUIKit(&m_kit);
    g_GameNeighbours.hud = &m_hud;
    g_PlayerNeighbours.services = &m_services;
  }
  void SetUp() override {
    DepotBattleTest::SetUp();
    // A fatal failure in the base does not stop this function by itself.
    if (HasFatalFailure()) return;
    m_director.Start(m_gl.get());
    // The hint's id is global and could still hold what another test set; -1 means no hint.
    SetRadarHintTextId(-1);
    // The stance background shows only with the crouch option.
    g_GameOption.m_nCrouchMode = 1;
    m_kit.texts["GAME_UI_TRAINNING_RADAR_STICK"] = "Stick to the radar";
    CCDirector* director = CCDirector::sharedDirector();
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
    // Whatever his record brought, he starts this test without items.
    m_pFighter->SetBattleItemRecord(nullptr);
    m_pFighter->RefreshBattleItems();
    // The factories must be in place before scene() is called, since the scene makes its widgets
    // from them.
    SetFightWidgetFactory(EFightWidget::Stance, &GameUI_Stance::CreateForFightScene);
    SetFightWidgetFactory(EFightWidget::ItemInfo, &GamUI_ItemInfo::CreateForFightScene);
    SetFightWidgetFactory(EFightWidget::CountDown, &GameUI_CountDownInfo::CreateForFightScene);
    SetFightWidgetFactory(EFightWidget::RadarInfo, &GameUI_RadarInfo::CreateForFightScene);
    cocos2d::CCScene* scene = GameUI_fightScene::scene();
    ASSERT_NE(scene, nullptr);
    director->runWithScene(scene);
    m_pLayer = static_cast<GameUI_fightScene*>(scene->getChildren()->objectAtIndex(0));
    // A slot that is empty or holds another kind of widget gives null here, which the assertions
    // below turn into a clear failure.
    m_pItems = dynamic_cast<GamUI_ItemInfo*>(m_pLayer->GetWidget(EFightWidget::ItemInfo));
    m_pRadar = dynamic_cast<GameUI_RadarInfo*>(m_pLayer->GetWidget(EFightWidget::RadarInfo));
    m_pStance = dynamic_cast<GameUI_Stance*>(m_pLayer->GetWidget(EFightWidget::Stance));
    ASSERT_NE(m_pItems, nullptr);
    ASSERT_NE(m_pRadar, nullptr);
    ASSERT_NE(m_pStance, nullptr);
    // One frame, so that the widgets have taken the place and state of their HUD elements before a
    // test looks.
    Step();
  }
  void TearDown() override {
    // The director goes first, while the battle and the kit its scene draws from are still there.
    m_director.Stop();
    SetRadarHintTextId(-1);
    // Back to the defaults as a whole, which also undoes the crouch option.
    g_GameOption = SGameOption();
    DepotBattleTest::TearDown();
    SetUIKit(nullptr);
    // The device's scales were read from this battle's system.
    ResetHudScales();
  }

  void DirectorFrame() { m_director.Frame(); }
  // A battle frame, then the scene drawn.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // The battle first: the widgets read its state when the scene runs, so this order shows a
      // change in the same step.
      Frames(1);
      DirectorFrame();
    }
  }
  void Give(int32_t itemId, int32_t count) {
    // An assertion in a helper leaves only the helper; the test carries on with the item missing.
    ASSERT_EQ(m_pFighter->AddPickedBattleItem(itemId, count), 1) << itemId;
  }
  // The centre calls its observers before it returns, which is why the tests can check the list
  // right after posting, without a frame.
  static void Post(const char* name) {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(name, nullptr);
  }
  // The tag is the index of the item a button stands for. It is not the button's index in the
  // list, as ArrangeList hands the tags out anew for each quadrant.
  GameUI_imgBtn* ButtonTagged(int tag) const {
    for (GameUI_imgBtn* button : m_pItems->GetButtons()) {
      if (button->getTag() == tag) return button;
    }
    return nullptr;
  }
  // The list is open with as many visible buttons as there are items, and with none when closed.
  int ActiveButtons() const {
    int active = 0;
    for (GameUI_imgBtn* button : m_pItems->GetButtons()) active += button->isVisible() ? 1 : 0;
    return active;
  }
  // The input knows its keys by the hash of their names, so a misspelt name gives null rather than
  // an error.
  const CVirtualInput::SVirtualKey* Key(const char* name) {
    return m_hud.GetInput().FindKey(Engine::HashName(name));
  }
  // A tap in the key's middle through the HUD's touches.
  void Tap(const char* name) {
    const CVirtualInput::SVirtualKey* key = Key(name);
    ASSERT_NE(key, nullptr) << name;
    // The middle of the key's rectangle: from 400 to 440 it is 420.
    const float x = 0.5f * static_cast<float>(key->m_nLeft + key->m_nRight);
    const float y = 0.5f * static_cast<float>(key->m_nTop + key->m_nBottom);
    m_hud.TouchBegan(x, y, 1);
    // A battle frame between the two touches lets the press be seen as a press before the release
    // comes.
    Frames(1);
    m_hud.TouchEnded(x, y, 1);
    Frames(1);
  }

  CTestUIKit m_kit{ZORVO_CONTENT_DIR};
  CBattleHud m_hud;
  // The services work on the room of the base fixture, which outlives this member.
  CBattleServices m_services{&m_room};
  CBattleDirector m_director;
  CActorPlayer* m_pFighter = nullptr;
  GameUI_fightScene* m_pLayer = nullptr;
  GamUI_ItemInfo* m_pItems = nullptr;
  GameUI_RadarInfo* m_pRadar = nullptr;
  GameUI_Stance* m_pStance = nullptr;
};

TEST_F(ItemAndHintWidgetsOnDepotTest, TheWidgetsFillTheirSlotsAndFollowTheirElements) {
  EXPECT_EQ(m_pItems->getZOrder(), 2);
  EXPECT_EQ(m_pStance->getZOrder(), 2);
  EXPECT_EQ(m_pRadar->getZOrder(), 3);
  for (CBattleInfoWidget* widget : std::vector<CBattleInfoWidget*>{m_pItems, m_pRadar, m_pStance}) {
    SCOPED_TRACE(widget->GetElementName());
    EXPECT_FALSE(widget->IsIdle());
    float x = 0, y = 0;
    m_hud.FindHudElement(widget->GetElementName().c_str())->GetScreenPosition(&x, &y);
    EXPECT_FLOAT_EQ(widget->getPositionX(), x);
    // The HUD counts y from the top and the node from the bottom: an element at 60 puts its widget
    // at 260.
    EXPECT_FLOAT_EQ(widget->getPositionY(), kHigh - y);
  }
  float width = 0, height = 0;
  ASSERT_TRUE(m_hud.FindHudElement("RadMapUI")->GetScreenSize(&width, &height));
  EXPECT_FLOAT_EQ(m_pRadar->getContentSize().width, width);
  const float S = GetHudSpriteScale();
  // The slot of 73 with 63 on either side, 199 in all before scaling.
  EXPECT_FLOAT_EQ(m_pItems->getContentSize().width, (2 * 63 + 73) * S);
  EXPECT_FLOAT_EQ(m_pStance->getContentSize().width, 45 * S);
}

TEST_F(ItemAndHintWidgetsOnDepotTest, WithoutItemsThePanelHidesAndOneItemShowsNoArrow) {
  EXPECT_FALSE(m_pItems->GetPanel()->isVisible());
  EXPECT_EQ(Key("ItemUI_Item_btn")->m_bEnabled, 0);
  // Two of one kind are still one item to choose from, so neither arrow nor arrow key appears; the
  // count shows only in the label.
  Give(kGrenade, 2);
  Step();
  EXPECT_TRUE(m_pItems->GetPanel()->isVisible());
  EXPECT_EQ(m_pItems->GetCurrentItemId(), kGrenade);
  EXPECT_STREQ(m_pItems->GetCountLabel()->getString(), "x2");
  EXPECT_FALSE(m_pItems->GetLeftArrow()->isVisible());
  EXPECT_FALSE(m_pItems->GetRightArrow()->isVisible());
  EXPECT_EQ(Key("ItemUI_Item_btn")->m_bEnabled, 1) << "the throw key follows the panel";
  EXPECT_EQ(Key("ItemUI_leftbtn")->m_bEnabled, 0);
  EXPECT_EQ(Key("ItemUI_rightbtn")->m_bEnabled, 0);
}

TEST_F(ItemAndHintWidgetsOnDepotTest, TheSlotDrawsTheItemsPictureFromTheIconTable) {
  Give(kGrenade, 2);
  Step(2);
  // The grenade's body above its band in the built picture (190 x 38, the
  // disc at 95, 22 from the top, the band 20 to 23).
  const cocos2d::CCPoint body = m_pItems->GetItemPicture()->convertToWorldSpace(cocos2d::CCPoint(95, 38 - 15));
  const SPixel shown = gl_test::PixelAt(m_director.Pixels(), kWide, static_cast<int>(body.x), static_cast<int>(body.y));
  // The picture is scaled on its way to the screen, so the colour is allowed to be off by 12 a
  // channel.
  EXPECT_NEAR(shown.r, 90, 12);
  EXPECT_NEAR(shown.g, 120, 12);
  EXPECT_NEAR(shown.b, 70, 12);
  // The medkit takes its place: its white case.
  Give(kMedkit, 1);
  // The index follows the order in which the items were given: the grenade is 0, the medkit 1.
  ASSERT_EQ(m_pFighter->SelectBattleItem(1), 1);
  Step(2);
  EXPECT_EQ(m_pItems->GetCurrentItemId(), kMedkit);
  const cocos2d::CCPoint corner = m_pItems->GetItemPicture()->convertToWorldSpace(cocos2d::CCPoint(80, 38 - 12));
  const SPixel medkit = gl_test::PixelAt(m_director.Pixels(), kWide, static_cast<int>(corner.x), static_cast<int>(corner.y));
  EXPECT_GT(medkit.r, 200);
  EXPECT_GT(medkit.g, 200);
}

TEST_F(ItemAndHintWidgetsOnDepotTest, ACountAboveTheMaximumShowsTheMaximumInPanelAndList) {
  CUICfgSystem* config = CUICfgSystem::GetSingleton();
  ASSERT_NE(config, nullptr);
  // The expected x99 rests on this value from the content, so a changed table fails here and not
  // in the labels.
  ASSERT_EQ(config->m_ItemUI.m_nMaxNum, 99) << "UIParamsCfg.xml";
  Give(kGrenade, 150);
  Give(kMedkit, 1);
  // The fighter really holds 150; only the shown number is cut to 99.
  Step();
  EXPECT_STREQ(m_pItems->GetCountLabel()->getString(), "x99");
  Post("GAME_EVENT_UI_FIGHT_ITEM_LIST_OPEN");
  ASSERT_TRUE(m_pItems->IsListOpen());
  GameUI_imgBtn* first = ButtonTagged(0);
  ASSERT_NE(first, nullptr);
  // The label is found by its tag on the button. A missing child stays null through the cast and
  // is caught by the assertion.
  auto* count = dynamic_cast<cocos2d::CCLabelTTF*>(first->getChildByTag(GamUI_ItemInfo::kButtonCountTag));
  ASSERT_NE(count, nullptr);
  EXPECT_STREQ(count->getString(), "x99");
  count = dynamic_cast<cocos2d::CCLabelTTF*>(ButtonTagged(1)->getChildByTag(GamUI_ItemInfo::kButtonCountTag));
  ASSERT_NE(count, nullptr);
  // Below the maximum the number is shown as it is.
  EXPECT_STREQ(count->getString(), "x1");
}

TEST_F(ItemAndHintWidgetsOnDepotTest, TheListOpensTowardTheCentreWithItemZeroNearestThePanel) {
  const float S = GetHudSpriteScale();
  // Two scales are in play: the icon follows the sprite scale, while the list's extent and the
  // gaps follow the size scale.
  const float Z = GetHudSizeScale();
  const float icon = 73 * S;
  const float list = 235 * Z;
  const float gap = 5 * Z;
  const float width = m_pItems->getContentSize().width;
  struct SCase {
    const char* quadrant;
    float x, y;
    // Where the first button goes, relative to the panel: to the left by the list's extent or to
    // the right by the panel's width, and level with the panel or raised for a panel in the lower
    // half.
    float gx, gy;
    // The tags in the order of the buttons, row by row from the top left. With the panel at the
    // bottom right, tag 0 is the ninth, at the bottom right of the grid and so next to the panel.
    int tags[9];
  };
  const SCase cases[] = {
      {"right, top", 400, 300, -list, 0, {2, 1, 0, 5, 4, 3, 8, 7, 6}},
      {"right, bottom", 400, 60, -list, list - icon, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"left, top", 50, 300, width, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"left, bottom", 50, 60, width, list - icon, {6, 7, 8, 3, 4, 5, 0, 1, 2}},
      {"the centre counts as right", kWide / 2.0f, 60, -list, list - icon, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.quadrant);
    m_pItems->setPosition(cocos2d::CCPoint(c.x, c.y));
    // The quadrant is judged by the position just set, so the list is arranged by hand and no
    // frame runs between.
    m_pItems->ArrangeList();
    const std::vector<GameUI_imgBtn*>& buttons = m_pItems->GetButtons();
    ASSERT_EQ(buttons.size(), 9u);
    for (size_t k = 0; k < buttons.size(); ++k) {
      EXPECT_EQ(buttons[k]->getTag(), c.tags[k]) << k;
      // Three to a row: button 5 is in column 2 of row 1, two steps right and one step down from
      // the first.
      EXPECT_FLOAT_EQ(buttons[k]->getPositionX(), c.gx + static_cast<float>(k % 3) * (icon + gap)) << k;
      // With both scales at 1 a raised list starts at 235 - 73 = 162, and its third row is at 162
      // - 2 * 78 = 6, so the whole grid stays above the panel's origin.
      EXPECT_FLOAT_EQ(buttons[k]->getPositionY(), c.gy - static_cast<float>(k / 3) * (gap + icon)) << k;
    }
  }
  // Bottom left: the grid stands right of the panel and rises from its
  // row, item 0 at the bottom left.
  m_pItems->setPosition(cocos2d::CCPoint(50, 60));
  m_pItems->ArrangeList();
  GameUI_imgBtn* first = ButtonTagged(0);
  // Says the same without the formula: no button reaches into the panel, and none is further left
  // or lower than item 0.
  for (GameUI_imgBtn* button : m_pItems->GetButtons()) {
    EXPECT_GE(button->getPositionX(), width);
    EXPECT_LE(first->getPositionX(), button->getPositionX());
    EXPECT_LE(first->getPositionY(), button->getPositionY());
  }
}

TEST_F(ItemAndHintWidgetsOnDepotTest, ThreeItemsShowThreeFilledButtonsAndAPickClosesTheList) {
  Give(kGrenade, 3);
  Give(kMedkit, 2);
  Give(kSmoke, 1);
  Step();
  // The two differ only when exactly one of them is shown.
  EXPECT_TRUE(m_pItems->GetLeftArrow()->isVisible() != m_pItems->GetRightArrow()->isVisible())
      << "one arrow, toward the centre";
  Post("GAME_EVENT_UI_FIGHT_ITEM_LIST_SWITCH");
  ASSERT_TRUE(m_pItems->IsListOpen());
  EXPECT_EQ(ActiveButtons(), 3);
  // All nine buttons exist whatever the number of items; those past the last item are hidden and
  // carry no picture.
  for (int tag = 0; tag < 9; ++tag) {
    GameUI_imgBtn* button = ButtonTagged(tag);
    ASSERT_NE(button, nullptr) << tag;
    EXPECT_EQ(button->isVisible(), tag < 3) << tag;
    EXPECT_EQ(button->getChildByTag(GamUI_ItemInfo::kButtonPictureTag) != nullptr, tag < 3) << tag;
  }
  // The medkit's button picks it; the list closes.
  m_pItems->OnItemButton(ButtonTagged(1), 0);
  // The fighter's selection changes at once, while the panel shows it only after the next frame,
  // hence the Step before its id is read.
  EXPECT_EQ(m_pFighter->GetSelectedBattleItemIndex(), 1);
  EXPECT_FALSE(m_pItems->IsListOpen());
  EXPECT_EQ(ActiveButtons(), 0);
  Step();
  EXPECT_EQ(m_pItems->GetCurrentItemId(), kMedkit);
  EXPECT_STREQ(m_pItems->GetCountLabel()->getString(), "x2");
  // A button beyond the items selects nothing and still closes the list.
  Post("GAME_EVENT_UI_FIGHT_ITEM_LIST_SWITCH");
  ASSERT_TRUE(m_pItems->IsListOpen());
  // Index 5 with three items: the selection stays on the medkit.
  m_pItems->OnItemButton(ButtonTagged(5), 0);
  EXPECT_EQ(m_pFighter->GetSelectedBattleItemIndex(), 1);
  EXPECT_FALSE(m_pItems->IsListOpen());
}

TEST_F(ItemAndHintWidgetsOnDepotTest, TheSwitchWhileInputIsNotAllowedChangesNothing) {
  Give(kGrenade, 3);
  Give(kMedkit, 2);
  Step();
  // An open support dialog is one of the things that block input; the flag is global, so it acts
  // on the panel without a frame.
  BattleUIState().supportDialogOpen = true;
  Post("GAME_EVENT_UI_FIGHT_ITEM_LIST_SWITCH");
  Post("GAME_EVENT_UI_FIGHT_ITEM_LIST_OPEN");
  EXPECT_FALSE(m_pItems->IsListOpen());
  EXPECT_EQ(ActiveButtons(), 0);
  BattleUIState().supportDialogOpen = false;
  Post("GAME_EVENT_UI_FIGHT_ITEM_LIST_SWITCH");
  EXPECT_TRUE(m_pItems->IsListOpen());
  // While input is blocked the close still closes.
  BattleUIState().supportDialogOpen = true;
  // A switch on an open list would be a close, but it counts as player input and is refused; only
  // the explicit close gets through.
  Post("GAME_EVENT_UI_FIGHT_ITEM_LIST_SWITCH");
  EXPECT_TRUE(m_pItems->IsListOpen());
  Post("GAME_EVENT_UI_FIGHT_ITEM_LIST_CLOSE");
  EXPECT_FALSE(m_pItems->IsListOpen());
}

TEST_F(ItemAndHintWidgetsOnDepotTest, TheArrowKeyOfTheHudTogglesTheList) {
  Give(kGrenade, 3);
  Give(kMedkit, 2);
  Step();
  // Which arrow shows depends on the side of the screen the layout puts the panel on, so the test
  // asks the panel instead of fixing it.
  const bool right = m_pItems->GetRightArrow()->isVisible();
  const char* key = right ? "ItemUI_rightbtn" : "ItemUI_leftbtn";
  ASSERT_EQ(Key(key)->m_bEnabled, 1) << "the element shows the arrow key the panel shows";
  EXPECT_EQ(Key(right ? "ItemUI_leftbtn" : "ItemUI_rightbtn")->m_bEnabled, 0);
  // Goes through the HUD's touches, unlike the tests that post the event, and so covers the way
  // from the key to the list.
  Tap(key);
  EXPECT_TRUE(m_pItems->IsListOpen());
  Tap(key);
  EXPECT_FALSE(m_pItems->IsListOpen());
}

TEST_F(ItemAndHintWidgetsOnDepotTest, TheCooldownOverlayCoversTheFractionLeftWithinTheSlot) {
  cocos2d::CCSprite* overlay = m_pItems->GetCooldownPicture();
  ASSERT_NE(overlay, nullptr);
  // The full size and resting place of the overlay, which each case is measured against.
  const float w0 = m_pItems->GetCooldownSize().width;
  const float h0 = m_pItems->GetCooldownSize().height;
  const float y0 = m_pItems->GetCooldownPosition().y;
  // Turns a length in the picture into a distance in the panel, so that the overlay sinks by just
  // the part cut off its top.
  const float Z = GetHudSizeScale() * CCDirector::sharedDirector()->getContentScaleFactor();
  struct SCase {
    float remaining, length;
    bool shown;
    float fraction;
  };
  const SCase cases[] = {
      {0.2f, 0.4f, true, 0.5f},
      {0.0005f, 0.4f, false, 0.0f},  // within a millisecond: none
      {3.0f, 0.0f, true, 0.0f},      // no length: an empty rectangle, down by the full height
      {0.8f, 0.4f, true, 1.0f},      // more left than the length: the whole slot, never negative
      {-1.0f, 0.4f, false, 0.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.remaining) + " of " + std::to_string(c.length));
    // With 0.2 of 0.4 left the fraction is 0.5: the rectangle starts halfway down the picture,
    // keeps the lower half, and the sprite moves down by half its shown height to stay at the
    // slot's bottom.
    m_pItems->ShowCooldown(c.remaining, c.length);
    EXPECT_EQ(overlay->isVisible(), c.shown);
    if (!c.shown) {
      // A hidden overlay is also put back in its place. The second case shows this, as the one
      // before it had moved the sprite down.
      EXPECT_FLOAT_EQ(overlay->getPositionY(), y0);
      continue;
    }
    const cocos2d::CCRect rect = overlay->getTextureRect();
    EXPECT_FLOAT_EQ(rect.origin.y, h0 * (1 - c.fraction));
    EXPECT_FLOAT_EQ(rect.size.width, w0);
    EXPECT_FLOAT_EQ(rect.size.height, h0 * c.fraction);
    EXPECT_GE(rect.size.height, 0.0f);
    EXPECT_FLOAT_EQ(overlay->getPositionY(), y0 - Z * h0 * (1 - c.fraction));
  }
}

TEST_F(ItemAndHintWidgetsOnDepotTest, AThrownGrenadeRunsItsCooldownThenFlashesOnce) {
  Give(kGrenade, 3);
  Step();
  // 1 means the throw was accepted; only then does a cooldown begin.
  ASSERT_EQ(m_pFighter->UseSelectedBattleItem(), 1);
  Step();
  EXPECT_TRUE(m_pItems->GetCooldownPicture()->isVisible());
  // The demo grenade's cooldown is 0.4 s.
  int frames = 0;
  // The limit ends the loop if the overlay never goes, and the check after it reports that.
  while (m_pItems->GetCooldownPicture()->isVisible() && frames < 30) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(m_pItems->GetCooldownPicture()->isVisible());
  // A lower bound only: the overlay has to last over several frames and not vanish straight after
  // the throw.
  EXPECT_GE(frames, 8);
  // The last millisecond ends on the next frame.
  cocos2d::CCSprite* flash = m_pItems->GetFlashPicture();
  for (int i = 0; i < 2 && !flash->isVisible(); ++i) Step();
  EXPECT_TRUE(flash->isVisible());
  EXPECT_EQ(flash->numberOfRunningActions(), 1u);
  // The player's flag stays set; the flash does not start again.
  Step(5);
  // Still one action after five more frames, so the flag that remains set neither restarts the
  // flash nor adds a second one.
  EXPECT_EQ(flash->numberOfRunningActions(), 1u);
  // Long enough for the flash to run out; afterwards it hides by itself.
  Step(40);
  EXPECT_EQ(flash->numberOfRunningActions(), 0u);
  EXPECT_FALSE(flash->isVisible());
}

TEST_F(ItemAndHintWidgetsOnDepotTest, TheRadarBubbleFollowsTheHintAndKeepsItsStateForTheRemote) {
  SetRadarHintTextId(kHintText);
  Step();
  EXPECT_TRUE(m_pRadar->GetTrainingBackground()->isVisible());
  EXPECT_TRUE(m_pRadar->GetTrainingLabel()->isVisible());
  char text[1024] = {};
  // The expected text is fetched from the same table by the same id, so the test does not depend
  // on its wording.
  GetBattleText(text, sizeof text, kHintText);
  // Without this, a missing text would make both sides empty and the comparison below would pass.
  EXPECT_STRNE(text, "");
  EXPECT_STREQ(m_pRadar->GetTrainingLabel()->getString(), text);
  EXPECT_FALSE(m_pRadar->GetPadTrainingLabel()->isVisible());
  // The TV remote changes nothing, whatever shows.
  m_pRadar->ShowTraining(kHintText, SGameOption::kInputRemote);
  EXPECT_TRUE(m_pRadar->GetTrainingBackground()->isVisible());
  EXPECT_FALSE(m_pRadar->GetPadTrainingLabel()->isVisible());
  // A controller: only its text and the black shadow, 2 S right and down.
  m_pRadar->ShowTraining(kHintText, SGameOption::kInputGamepad);
  // The two ways of showing the hint exclude each other: the controller's text takes the bubble
  // and its label away.
  EXPECT_FALSE(m_pRadar->GetTrainingBackground()->isVisible());
  EXPECT_FALSE(m_pRadar->GetTrainingLabel()->isVisible());
  cocos2d::CCLabelTTF* pad = m_pRadar->GetPadTrainingLabel();
  cocos2d::CCLabelTTF* shadow = m_pRadar->GetPadTrainingShadow();
  EXPECT_TRUE(pad->isVisible());
  EXPECT_TRUE(shadow->isVisible());
  EXPECT_STREQ(pad->getString(), "Stick to the radar");
  EXPECT_STREQ(shadow->getString(), "Stick to the radar");
  const float S = GetHudSpriteScale();
  EXPECT_NEAR(shadow->getPositionX() - pad->getPositionX(), 2 * S, 1e-4f);
  // Down is negative, as y grows upward in the node.
  EXPECT_NEAR(shadow->getPositionY() - pad->getPositionY(), -2 * S, 1e-4f);
  // The channels cannot be negative, so a sum of 0 means each is 0.
  EXPECT_EQ(shadow->getColor().r + shadow->getColor().g + shadow->getColor().b, 0);
  // The same call as before, now from the other state: the remote keeps whatever is up, the bubble
  // then and the controller's text here.
  m_pRadar->ShowTraining(kHintText, SGameOption::kInputRemote);
  EXPECT_TRUE(pad->isVisible());
  // Cleared: all four hidden on the next frame.
  SetRadarHintTextId(-1);
  Step();
  EXPECT_FALSE(m_pRadar->GetTrainingBackground()->isVisible());
  EXPECT_FALSE(m_pRadar->GetTrainingLabel()->isVisible());
  EXPECT_FALSE(pad->isVisible());
  EXPECT_FALSE(shadow->isVisible());
}

TEST_F(ItemAndHintWidgetsOnDepotTest, WithoutARadarTheRadarWidgetStaysIdle) {
  CallList calls;
  // This HUD says it has a registry but has no radar element in it, the case in which the widget
  // must still be made, only idle.
  CRecordingHud empty(&calls);
  empty.m_bRegistry = true;
  g_GameNeighbours.hud = &empty;
  GameUI_RadarInfo* idle = nullptr;
  // Making the widget without its element may write to the log, which is kept out of the test's
  // output.
  Quietly([&] { idle = GameUI_RadarInfo::create(); });
  // Put back before the assertion, because a failure there leaves the function and the global
  // would point at a local that is gone.
  g_GameNeighbours.hud = &m_hud;
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->IsIdle());
  m_pLayer->addChild(idle, 3);
  // With a hint set, the scene's working radar would show the bubble; the idle one in the same
  // layer must not.
  SetRadarHintTextId(kHintText);
  Step();
  EXPECT_FALSE(idle->GetTrainingBackground()->isVisible());
  EXPECT_FALSE(idle->GetTrainingLabel()->isVisible());
}

TEST_F(ItemAndHintWidgetsOnDepotTest, TheStanceBackgroundFollowsTheFightersStance) {
  struct SCase {
    int stance;
    bool stand, crouch;
  };
  // Crouching comes first, so the stand background has to go away and come back, and stance 2 must
  // put out both.
  const SCase cases[] = {{1, false, true}, {0, true, false}, {2, false, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE("stance " + std::to_string(c.stance));
    m_pFighter->SetStance(c.stance);
    ASSERT_EQ(m_pFighter->GetStance(), c.stance);
    // Only the scene is run: a battle frame might set the fighter's stance again, and the widget
    // needs none to read it.
    DirectorFrame();
    EXPECT_EQ(m_pStance->GetStandBackground()->isVisible(), c.stand);
    EXPECT_EQ(m_pStance->GetCrouchBackground()->isVisible(), c.crouch);
  }
  m_pFighter->SetStance(0);
}

}  // namespace
