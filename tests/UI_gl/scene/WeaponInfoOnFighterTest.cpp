// The weapon panel over a headless director, fed by the real fighter on the
// depot map armed with the demo rifle and pistol: gauge and texts, the
// low-clip blink, the slot change and what a frame re-renders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "UI/src/widgets/GameUI_WeaponInfo.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteBatchNode.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace {

// Puts two test fixtures to work at once: the fighter's fixture is the base class and steps the
// game, while the screens' bed is a member and steps the director that draws the panel. SetUp
// fills the globals the panel reads (options, hint id, HUD neighbour), arms the fighter and
// creates the panel last, so that its first frame already finds a held weapon. Tests then change
// the weapon, the options or the hint id, or call the panel's setters directly. Where the panel
// has to notice a change by itself, a bed frame must run before its labels and sprites are read.
constexpr uint32_t kRifle = 10002;  // clip 30
constexpr uint32_t kPistol = 10001;

// The director and UI kit of the screens' tests, set up inside the
// fighter's fixture.
class CWidgetBed : public screens_test::ScreensTest {
 public:
  // Set at construction, so it already holds when SetUp runs. The gauge test reads drawn pixels
  // back through Pixel.
  CWidgetBed() { m_readsFrames = true; }
  // TestBody is pure virtual in a gtest fixture. The empty body lets the bed be a plain member
  // that gtest never runs as a test.
  void TestBody() override {}
  using ScreensTest::Frame;
  using ScreensTest::kHigh;
  using ScreensTest::Pixel;
  using ScreensTest::SetUp;
  using ScreensTest::TearDown;
  using ScreensTest::WriteSolid;
  // The fixture holds the bed as a member and does not derive from it, so it reaches the protected
  // parts through the using lines above and the scene through this getter.
  cocos2d::CCScene* Scene() const { return m_scene; }
};

// The "WeaponInfoUI" element at (40, 280) from the top left, 265 x 42.
class CWeaponElement : public IHudElement {
 public:
  void SetButtonsVisible(bool) override {}
  void GetScreenPosition(float* x, float* y) override {
    *x = 40;
    *y = 280;
  }
  bool GetScreenSize(float* width, float* height) override {
    *width = 265;
    *height = 42;
    return true;
  }
};

// Null entries count as not shown. The conditional takes the whole && expression as its condition,
// so each sprite adds 1 or 0.
int CountShown(const std::vector<cocos2d::CCSprite*>& sprites) {
  int shown = 0;
  for (cocos2d::CCSprite* sprite : sprites) shown += sprite != nullptr && sprite->isVisible() ? 1 : 0;
  return shown;
}

// Green and blue must be zero as well, because white text also has a red part of 255.
bool IsRed(cocos2d::CCLabelTTF* label) {
  const cocos2d::ccColor3B colour = label->getColor();
  return colour.r == 255 && colour.g == 0 && colour.b == 0;
}

class WeaponInfoOnFighterTest : public WithDemoTables<PlayerOnDepot> {
 protected:
  // A failed ASSERT in here makes gtest skip the test body but still run TearDown, so the tests
  // may use m_widget without a null check.
  void SetUp() override {
    WithDemoTables::SetUp();
    Quietly([] { s_pTables->LoadLanguageTables(ZORVO_CONTENT_DIR "/", 0); });
    // The options are a global. Starting from a fresh object keeps the counters of an earlier test
    // out, and TearDown resets it once more for the next one.
    g_GameOption = SGameOption();
    g_GameOption.m_anHintCounters[SGameOption::kHintSwitch] = 1;
    g_GameOption.m_anHintCounters[SGameOption::kHintReload] = 3;
    // -1 stands for no training hint, so the bubble starts hidden.
    SetWeaponInfoHintTextId(-1);
    m_bed.SetUp();
    const unsigned char grey[3] = {120, 120, 120};
    const unsigned char brass[3] = {250, 210, 90};
    m_bed.WriteSolid("FightUI_gun_rifle.png", grey);
    m_bed.WriteSolid("FightUI_gun_pistol.png", brass);
    m_hud.m_bRegistry = true;
    m_hud.m_Elements["WeaponInfoUI"] = &m_element;
    // The global now points into this fixture. TearDown must clear it before the members are
    // destroyed.
    g_GameNeighbours.hud = &m_hud;
    SPlayerInit init = PersonAt(7.0f, 3.0f);
    // The rifle is slot 0 and the pistol slot 1, which the marker checks rely on.
    GiveGuns(&init, {UsableGun(kRifle), UsableGun(kPistol)}, 0, 1);
    ASSERT_EQ(Build(init), 0) << m_log;
    // These are steps of the game, not of the director: Frames and Frame belong to the fighter's
    // fixture, m_bed.Frame to the bed. The weapon has to be in hand before the panel is made.
    Frames(20);
    ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
    m_widget = GameUI_WeaponInfo::create();
    ASSERT_NE(m_widget, nullptr);
    m_bed.Scene()->addChild(m_widget, 2);
    // The panel takes over the held weapon in this frame. The rifle test checks the result without
    // a frame of its own.
    m_bed.Frame(1.0 / 60);
  }
  // The bed goes first, so the scene with the panel is taken down while the HUD element and the
  // fighter still exist. The base fixture, which set up the tables, goes last.
  void TearDown() override {
    m_bed.TearDown();
    g_GameNeighbours.hud = nullptr;
    SetWeaponInfoHintTextId(-1);
    g_GameOption = SGameOption();
    WithDemoTables::TearDown();
  }
  // The held gun's clip as a shot leaves it.
  void SetClip(int32_t clip) {
    // The new count is written before OnWeaponShot is called, so whatever the shot handler passes
    // on is already the new value.
    m_player->GetCurrentWeapon()->SetClip(clip);
    m_player->OnWeaponShot();
  }

  CWidgetBed m_bed;
  // Declared before m_hud, which is built with its address and is therefore destroyed first.
  CallList m_calls;
  CRecordingHud m_hud{&m_calls};
  CWeaponElement m_element;
  GameUI_WeaponInfo* m_widget = nullptr;
};

TEST_F(WeaponInfoOnFighterTest, TheGaugeAndCountsFollowClipReserveAndCapacity) {
  struct SCase {
    int32_t clip, reserve, capacity;
    int full;
    const char* clipText;
    const char* reserveText;
  };
  // The gauge has 20 segments. One round of 30 is 20 x 1 / 30 = 0.67 and must still light one, so
  // rounding down would fail the first row. 40 of 30 would give 26.7 and is held at 20. A capacity
  // of 0 or -1 cannot be divided by and fills the gauge.
  const SCase cases[] = {
      {1, 90, 30, 1, "1", " / 90"},    // one round left shows one segment
      {0, 90, 30, 0, "0", " / 90"},    // an empty clip none
      {15, 90, 30, 10, "15", " / 90"}, //
      {30, 90, 30, 20, "30", " / 90"}, //
      {40, 90, 30, 20, "40", " / 90"}, // never above 20
      {7, 90, 0, 20, "7", " / 90"},    // a weapon without a clip: all full
      {7, -1, -1, 20, "-", "-"},       // no capacity, no reserve
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.clip) + " of " + std::to_string(c.capacity));
    // The setters are called directly and no frame runs in between, so the fighter's own 30 rounds
    // cannot overwrite the row's values.
    m_widget->SetAmmoTexts(c.clip, c.reserve, c.capacity);
    m_widget->SetBulletGauge(c.clip, c.capacity);
    EXPECT_EQ(CountShown(m_widget->GetFullGauge()), c.full);
    // The two pictures complement each other: at 15 of 30 there are 10 full and 10 empty segments,
    // with no place left blank or shown twice.
    EXPECT_EQ(CountShown(m_widget->GetEmptyGauge()), GameUI_WeaponInfo::kSegmentCount - c.full);
    // The count alone would also pass with scattered segments, so the first ones are checked one
    // by one.
    for (int i = 0; i < c.full; ++i) EXPECT_TRUE(m_widget->GetFullGauge()[i]->isVisible()) << "segments fill from 0";
    EXPECT_STREQ(m_widget->GetClipLabel()->getString(), c.clipText);
    EXPECT_STREQ(m_widget->GetReserveLabel()->getString(), c.reserveText);
  }
}

TEST_F(WeaponInfoOnFighterTest, EachPictureOfTheGaugeIsOneBatchAndItsSegmentsStillShow) {
  // 10 of 20 lights segments 0 to 9 and leaves 10 to 19 empty. That is why the pixel checks below
  // use full segment 0 and empty segment 15.
  m_widget->SetBulletGauge(10, 20);
  for (const std::vector<cocos2d::CCSprite*>* gauge : {&m_widget->GetFullGauge(), &m_widget->GetEmptyGauge()}) {
    // Asserted before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(gauge->size(), static_cast<size_t>(GameUI_WeaponInfo::kSegmentCount));
    // The cast gives null if the parent is a plain node, so the next line fails when the segments
    // are not batched.
    auto* batch = dynamic_cast<cocos2d::CCSpriteBatchNode*>(gauge->front()->getParent());
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getParent(), m_widget->GetInfoLayer());
    for (cocos2d::CCSprite* segment : *gauge) EXPECT_EQ(segment->getParent(), batch);
  }
  m_bed.Frame(1.0 / 60);
  // Drawn over the black window: a shown segment of either picture, and
  // nothing between two segments.
  auto at = [&](cocos2d::CCSprite* segment, float dx) {
    // The point is the segment's centre moved sideways by dx, in the segment's own coordinates. It
    // is turned into world coordinates, which serve directly as window pixels once the fraction is
    // cut off.
    const cocos2d::CCSize size = segment->getContentSize();
    const cocos2d::CCPoint point =
        segment->convertToWorldSpace(cocos2d::CCPoint(size.width / 2 + dx, size.height / 2));
    return m_bed.Pixel(static_cast<int>(point.x), static_cast<int>(point.y));
  };
  const SPixel black{0, 0, 0, 255};
  EXPECT_NE(at(m_widget->GetFullGauge()[0], 0), black);
  EXPECT_NE(at(m_widget->GetEmptyGauge()[15], 0), black);
  // One whole width from the centre is half a width beyond the segment's right edge, so the point
  // lies in the space before segment 16.
  const float gap = m_widget->GetFullGauge()[0]->getContentSize().width;
  EXPECT_EQ(at(m_widget->GetEmptyGauge()[15], gap), black);
}

TEST_F(WeaponInfoOnFighterTest, TheFighterRifleShowsItsPictureNameAndClip) {
  EXPECT_FALSE(m_widget->IsIdle());
  // The panel's id is signed because -1 means no weapon yet, hence the cast of the unsigned
  // constant.
  EXPECT_EQ(m_widget->GetCurrentWeaponId(), static_cast<int32_t>(kRifle));
  EXPECT_TRUE(m_widget->GetInfoLayer()->isVisible());
  EXPECT_STREQ(m_widget->GetNameLabel()->getString(), "Rifle AR-7");
  EXPECT_STREQ(m_widget->GetClipLabel()->getString(), "30");
  EXPECT_TRUE(m_widget->GetWeaponPicture()->isVisible());
  EXPECT_TRUE(m_widget->GetSlotMarker(0)->isVisible());
  EXPECT_FALSE(m_widget->GetSlotMarker(1)->isVisible());
  EXPECT_FALSE(m_widget->GetInvalidIcon()->isVisible());
  EXPECT_FLOAT_EQ(m_widget->getContentSize().width, 265.0f);
  // The element measures y down from the top, cocos2d up from the bottom, so 280 becomes kHigh -
  // 280.
  EXPECT_FLOAT_EQ(m_widget->getPosition().y, CWidgetBed::kHigh - 280.0f);
}

TEST_F(WeaponInfoOnFighterTest, ALowClipBlinksRedWithTheReloadHintWhileHintsRemain) {
  struct SCase {
    int32_t clip;
    int32_t reloadHints;
    bool blink;
    bool hint;
  };
  // 30 x 0.33 = 9.9.
  const SCase cases[] = {{10, 3, false, false}, {9, 3, true, true}, {9, 0, true, false}, {0, 1, true, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE("clip " + std::to_string(c.clip) + ", reload hints " + std::to_string(c.reloadHints));
    // Each case starts from a full clip and a frame that shows it. Without this the blink and hint
    // of the case before would still be running.
    SetClip(30);
    m_bed.Frame(1.0 / 60);
    // Set before the clip drops, because the panel decides about the hint in the frame that first
    // sees the low clip.
    g_GameOption.m_anHintCounters[SGameOption::kHintReload] = c.reloadHints;
    SetClip(c.clip);
    m_bed.Frame(1.0 / 60);
    cocos2d::CCLabelTTF* clip = m_widget->GetClipLabel();
    EXPECT_EQ(clip->numberOfRunningActions() > 0, c.blink);
    EXPECT_EQ(IsRed(clip), c.blink);
    // Blink and hint are separate decisions: with 9 rounds and no reload hints left, the count is
    // red but the hint, its shadow and its frame stay hidden.
    EXPECT_EQ(m_widget->GetReloadHint()->isVisible(), c.hint);
    EXPECT_EQ(m_widget->GetReloadHintShadow()->isVisible(), c.hint);
    EXPECT_EQ(m_widget->GetReloadFrame()->isVisible(), c.hint);
  }
  // The blink runs 1 s and starts again while the clip stays low.
  m_bed.Frame(1.05);
  // The long frame carries the blink past its end. This short one gives the panel another step,
  // with the clip still at 0 from the last case, in which to have it running again.
  m_bed.Frame(1.0 / 60);
  EXPECT_GT(m_widget->GetClipLabel()->numberOfRunningActions(), 0u);
  SetClip(30);
  m_bed.Frame(1.0 / 60);
  EXPECT_EQ(m_widget->GetClipLabel()->numberOfRunningActions(), 0u);
  EXPECT_FALSE(IsRed(m_widget->GetClipLabel()));
  // A blink cut short can leave the label half faded, so refilling must restore the opacity as
  // well as the colour.
  EXPECT_EQ(m_widget->GetClipLabel()->getOpacity(), 255);
  EXPECT_FALSE(m_widget->GetReloadHint()->isVisible());
}

TEST_F(WeaponInfoOnFighterTest, ASlotChangeSwapsTheMarkersAndLoadsPictureAndNameInTheSameFrame) {
  cocos2d::CCTexture2D* rifle = m_widget->GetWeaponPicture()->getTexture();
  // 0 means the change was accepted. The pistol arrives some game frames later, hence the loop.
  ASSERT_EQ(m_player->ToggleWeapon(true), 0);
  int frames = 0;
  Quietly([&] {  // the demo has no first-person pistol model
    // The limit of 60 turns a change that never comes into a failed assertion below instead of an
    // endless loop.
    while (m_widget->GetCurrentWeaponId() != static_cast<int32_t>(kPistol) && frames < 60) {
      // The game steps first, so the bed's frame in the same pass can already show the new weapon.
      Frame();
      m_bed.Frame(1.0 / 30);
      ++frames;
    }
  });
  ASSERT_EQ(m_widget->GetCurrentWeaponId(), static_cast<int32_t>(kPistol));
  // No frame runs after the one that changed the id, so markers, name, picture and clip must all
  // have changed within it.
  EXPECT_FALSE(m_widget->GetSlotMarker(0)->isVisible());
  EXPECT_TRUE(m_widget->GetSlotMarker(1)->isVisible());
  EXPECT_STREQ(m_widget->GetNameLabel()->getString(), "Pistol P9");
  EXPECT_NE(m_widget->GetWeaponPicture()->getTexture(), rifle);
  EXPECT_STREQ(m_widget->GetClipLabel()->getString(), "12");
}

TEST_F(WeaponInfoOnFighterTest, FramesWithUnchangedValuesRenderNoLabel) {
  // Lets any late rendering finish before the count is taken.
  m_bed.Frame(1.0 / 60);
  // The counter is static and covers the labels of the whole process, so the test compares
  // differences and not absolute values.
  const unsigned long before = cocos2d::CCLabelTTF::getRenderCount();
  for (int i = 0; i < 10; ++i) m_bed.Frame(1.0 / 60);
  EXPECT_EQ(cocos2d::CCLabelTTF::getRenderCount(), before);
  // 29 is above the low-clip limit of 9.9, so neither the blink nor the reload hint adds to the
  // count. Weapon name and reserve stay as they were.
  SetClip(29);
  m_bed.Frame(1.0 / 60);
  EXPECT_EQ(cocos2d::CCLabelTTF::getRenderCount(), before + 1) << "only the clip count";
}

TEST_F(WeaponInfoOnFighterTest, TheTrainingBubbleFollowsTheLevelScriptsHint) {
  // The id is set through a free function and not on the panel, which picks it up in its next
  // frame.
  SetWeaponInfoHintTextId(30004);
  m_bed.Frame(1.0 / 60);
  EXPECT_TRUE(m_widget->GetTrainingBackground()->isVisible());
  EXPECT_TRUE(m_widget->GetTrainingLabel()->isVisible());
  EXPECT_STREQ(m_widget->GetTrainingLabel()->getString(), "Sniper SR-50");
  EXPECT_FALSE(m_widget->GetPadTrainingLabel()->isVisible());
  SetWeaponInfoHintTextId(-1);
  m_bed.Frame(1.0 / 60);
  EXPECT_FALSE(m_widget->GetTrainingBackground()->isVisible());
  EXPECT_FALSE(m_widget->GetTrainingLabel()->isVisible());
}

TEST_F(WeaponInfoOnFighterTest, WithoutItsElementThePanelTakesTheDefaultSizeAndStaysIdle) {
  // The fixture's own panel was created while the element existed. Clearing the map now affects
  // the second panel made below.
  m_hud.m_Elements.clear();
  GameUI_WeaponInfo* idle = nullptr;
  Quietly([&] { idle = GameUI_WeaponInfo::create(); });
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->IsIdle());
  EXPECT_FLOAT_EQ(idle->getContentSize().width, 265.0f);
  m_bed.Scene()->addChild(idle, 2);
  // The idle panel gets a frame in the running scene like the other one, so an id that is still -1
  // shows that it skipped its refresh.
  m_bed.Frame(1.0 / 60);
  EXPECT_EQ(idle->GetCurrentWeaponId(), -1) << "never refreshed";
}

TEST_F(WeaponInfoOnFighterTest, TheBattleSceneAddsThePanelToItsWeaponSlot) {
  SetFightWidgetFactory(EFightWidget::WeaponInfo, &GameUI_WeaponInfo::CreateForFightScene);
  cocos2d::CCScene* scene = GameUI_fightScene::scene();
  // The factories are global and would reach later tests. They can go as soon as the scene is
  // built, since the panel has been created by then.
  ClearFightWidgetFactories();
  ASSERT_NE(scene, nullptr);
  cocos2d::CCDirector::sharedDirector()->pushScene(scene);
  m_bed.Frame(1.0 / 60);
  // The static_cast relies on the fight layer being the scene's first child.
  auto* layer = static_cast<GameUI_fightScene*>(scene->getChildren()->objectAtIndex(0));
  auto* panel = dynamic_cast<GameUI_WeaponInfo*>(layer->GetWidget(EFightWidget::WeaponInfo));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getParent(), layer);
  EXPECT_EQ(panel->getZOrder(), 2);
  EXPECT_EQ(panel->GetCurrentWeaponId(), static_cast<int32_t>(kRifle)) << "refreshed in the scene's frame";
}

}  // namespace
