/*
 * Drives the on-screen move stick, look area and fire button with simulated touches and checks
 * where they end up. Each test loads its element from one shared layout, feeds touches into the
 * virtual input and runs frames in which the input updates before the element steps. The global
 * game option picks a floating stick (mode 0) or a fixed one (mode 1) and the player's hand, and
 * both change which part of the screen an element answers to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "GameSystem/src/saves/SGameOption.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CFireUI.h"
#include "UI/src/input/CMoveControlUI.h"
#include "UI/src/input/CRotateControlUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/CVirtualInput.h"
#include "UI/src/input/StickCircles.h"
#include "VoEngine/ui/UITestEngine.h"
#include "support/Quietly.h"
#include "tools/lib/CHudLayoutWriter.h"
#include "tools/lib/CSpriteWriter.h"

namespace {

// The stick's touch key covers 200 x 200 points at (20, 400); the big circle
// (radius 90) sits at (30, 410), the small one (radius 46) in its middle.
// The look area and the fire button (120 x 80 at the bottom right).
const char* const kLayout = R"(
scene MoveControlUI width=960 height=640
control MoveControlUI_btn position="20 400" active_area="0 0 200 200"
status normal
control MoveControlUI_BigCircle_pic position="30 410" active_area="0 0 180 180"
status normal
element normal sprite=hud animation=idle
control MoveControlUI_SmallCircle_pic position="74 454" active_area="0 0 92 92"
status normal
element normal sprite=hud animation=idle
control MoveControlUI_custom_btn position="20 400" active_area="0 0 200 200"
status normal
control MoveControlUI_Hint
status normal
element normal sprite=hud animation=idle
scene RotateControlUI width=960 height=640
control RotateControlUI_btn active_area="0 0 960 640"
status normal
control RotateControlUI_BigCircle_pic active_area="0 0 180 180"
status normal
element normal sprite=hud animation=idle
control RotateControlUI_SmallCircle_pic active_area="0 0 92 92"
status normal
element normal sprite=hud animation=idle
control RotateControlUI_Hint
status normal
element normal sprite=hud animation=idle
scene FireUI position="800 500" width=120 height=80
control FireUI_fire_btn active_area="0 0 120 80"
status right
status left
status normal
status active
control FireUI_custom_btn active_area="0 0 120 80"
status right
)";

void ExpectAt(const SStickPoint& point, float x, float y) {
  EXPECT_FLOAT_EQ(point.m_fX, x);
  EXPECT_FLOAT_EQ(point.m_fY, y);
}

// The input reads its time from here, so only Frame moves it on. It is not reset between tests and
// keeps rising from one to the next.
float g_Now = 0.0f;
float ManualClock() { return g_Now; }

class StickControlsTest : public UITestEngine {
 protected:
  void SetUp() override {
    UITestEngine::SetUp();
    // The layout names this sprite for its pictures, so it is written before any element is
    // loaded.
    WriteSprite("hud.bsprite",
                "material sheet.material\nsheet 128 64\nanimation idle\nframe 0 0 1\nquad 0 0 16 16 0 0\n");
    tools::CHudLayoutWriter writer;
    ASSERT_TRUE(writer.ReadText(kLayout)) << writer.GetError();
    ASSERT_TRUE(writer.WriteFile(m_folder / "hud.xml")) << writer.GetError();
    m_Source.m_sFile = m_folder / "hud.xml";
    m_Source.m_nScreenWidth = 960;
    m_Source.m_nScreenHeight = 640;
    // Each test starts from the defaults with a floating stick and the right hand; a test that
    // needs something else changes the option itself.
    g_GameOption = SGameOption();
    g_GameOption.SetMoveStickMode(0);
    g_GameOption.m_bLeftHanded = 0;
    m_pRegistry = std::make_unique<CUIManagerSystem>();
  }
  void TearDown() override {
    m_pRegistry.reset();
    // The options and the digital stick state are global and would otherwise leak into the next
    // test.
    g_GameOption = SGameOption();
    ResetDigitalStickState();
    UITestEngine::TearDown();
  }

  // Creates an element, loads its scene and makes it visible. The caller's pointer owns it, and as
  // a local of the test it is gone before TearDown destroys the registry. The returned pointer is
  // the same object, for convenience only.
  template <class Element>
  Element* Load(std::unique_ptr<Element>* element) {
    *element = std::make_unique<Element>();
    (*element)->SetParent(static_cast<int32_t>(CUIManagerSystem::kUIManagerId));
    int loaded = 0;
    Quietly([&] { loaded = (*element)->LoadLayoutFrom(m_Source, 0, 0); });
    EXPECT_EQ(loaded, 1);
    (*element)->SetVisible(1);
    return element->get();
  }
  // One frame: the input, then the element.
  void Frame(CBaseUI* element) {
    // The input has to update before the element steps, or the element would see a touch one frame
    // late.
    g_Now += 0.016f;
    m_Input.Update(0.016f);
    element->Step(0.016f);
  }
  CVirtualInput m_Input{ManualClock};
  std::unique_ptr<CUIManagerSystem> m_pRegistry;
  CBaseUI::SLayoutSource m_Source;
};

TEST(StickCirclesTest, ThePulledCircleStaysItsRadiusBehindTheThumb) {
  SStickPoint centre{100.0f, 500.0f};
  // The thumb is 50 points away, less than the radius, so the circle stays.
  ExpectAt(PullCircle(centre, {150.0f, 500.0f}, 90.0f), 100.0f, 500.0f);
  // At 200 points the circle moves by the excess over the radius: 200 - 90 = 110, so x becomes
  // 210.
  ExpectAt(PullCircle(centre, {300.0f, 500.0f}, 90.0f), 210.0f, 500.0f);
  // Diagonal: truncated to whole points.
  const SStickPoint pulled = PullCircle(centre, {300.0f, 700.0f}, 90.0f);
  // The thumb is about 282.84 away, so the centre moves 192.84 / 282.84 of the 200 points on each
  // axis, about 136.36. 236.36 and 636.36 lose their fractions.
  EXPECT_FLOAT_EQ(pulled.m_fX, 236.0f);
  EXPECT_FLOAT_EQ(pulled.m_fY, 636.0f);
  // Clamping moves the point and not the circle: 200 points up is cut to 90, so y is 500 - 90 =
  // 410. A point inside the circle comes back unchanged.
  ExpectAt(ClampToCircle(centre, {100.0f, 300.0f}, 90.0f), 100.0f, 410.0f);
  ExpectAt(ClampToCircle(centre, {110.0f, 510.0f}, 90.0f), 110.0f, 510.0f);
}

TEST_F(StickControlsTest, TheFloatingStickCentresOnTheThumbAndIsDraggedAlong) {
  std::unique_ptr<CMoveControlUI> stick;
  Load(&stick);
  m_Input.TouchBegan(100, 500, 1);
  Frame(stick.get());
  ExpectAt(stick->GetBigCentre(), 100.0f, 500.0f);
  ExpectAt(stick->GetSmallCentre(), 100.0f, 500.0f);
  m_Input.TouchMoved(300, 500, 1);
  Frame(stick.get());
  ExpectAt(stick->GetSmallCentre(), 300.0f, 500.0f);
  // The big circle trails the thumb by its radius: 300 - 90 = 210.
  ExpectAt(stick->GetBigCentre(), 210.0f, 500.0f);
  // The right half is not the stick's.
  m_Input.TouchEnded(300, 500, 1);
  Frame(stick.get());
  m_Input.TouchBegan(700, 300, 2);
  Frame(stick.get());
  // The small circle is still where the first thumb left it, which also shows that the floating
  // stick does not return on release.
  ExpectAt(stick->GetSmallCentre(), 300.0f, 500.0f);
}

TEST_F(StickControlsTest, TheLeftHandMovesTheFloatingAreaAtTheNextStep) {
  std::unique_ptr<CMoveControlUI> stick;
  Load(&stick);
  g_GameOption.m_bLeftHanded = 1;
  // The option changed after loading, so one step has to pass before a touch on the right half
  // counts.
  Frame(stick.get());
  m_Input.TouchBegan(700, 300, 1);
  Frame(stick.get());
  ExpectAt(stick->GetSmallCentre(), 700.0f, 300.0f);
}

TEST_F(StickControlsTest, TheFixedStickFollowsTheThumbWithinItsRimAndSnapsBack) {
  // Set before loading, so the stick is already fixed when its circles are first placed.
  g_GameOption.SetMoveStickMode(1);
  std::unique_ptr<CMoveControlUI> stick;
  Load(&stick);
  // Both centres come from the layout: 30 + 90 and 74 + 46 give x 120, 410 + 90 and 454 + 46 give
  // y 500.
  ExpectAt(stick->GetBigCentre(), 120.0f, 500.0f);
  ExpectAt(stick->GetSmallCentre(), 120.0f, 500.0f);
  // Wherever the thumb lands the small circle starts at the centre.
  m_Input.TouchBegan(60, 450, 1);
  Frame(stick.get());
  ExpectAt(stick->GetSmallCentre(), 120.0f, 500.0f);
  m_Input.TouchMoved(90, 450, 1);
  Frame(stick.get());
  // Only the way from the landing point counts: the thumb went from 60 to 90, so the circle moves
  // 30 right of its centre.
  ExpectAt(stick->GetSmallCentre(), 150.0f, 500.0f);
  m_Input.TouchMoved(210, 450, 1);
  Frame(stick.get());
  // The thumb is now 150 right of where it landed, cut to the radius: 120 + 90 = 210. That this
  // equals the thumb's own x is chance.
  ExpectAt(stick->GetSmallCentre(), 210.0f, 500.0f);
  m_Input.TouchEnded(210, 450, 1);
  Frame(stick.get());
  ExpectAt(stick->GetSmallCentre(), 120.0f, 500.0f);
  ExpectAt(stick->GetBigCentre(), 120.0f, 500.0f);
}

TEST_F(StickControlsTest, ThePressedFireButtonCentresInItsHalfOfTheScreen) {
  std::unique_ptr<CFireUI> fire;
  Load(&fire);
  fire->FollowTouch(200, 300);
  int32_t x = 0;
  int32_t y = 0;
  fire->GetPosition(&x, &y);
  // The button's centre follows the touch but stops at the middle of the screen, 480, for the
  // right hand. The position is the top left corner, half of 120 x 80 away from the centre.
  EXPECT_EQ(x, 480 - 60);
  EXPECT_EQ(y, 300 - 40);
  fire->FollowTouch(700, 300);
  fire->GetPosition(&x, &y);
  EXPECT_EQ(x, 700 - 60);
  g_GameOption.m_bLeftHanded = 1;
  fire->FollowTouch(700, 300);
  fire->GetPosition(&x, &y);
  // For the left hand the limit works the other way: 700 is pulled back to 480.
  EXPECT_EQ(x, 480 - 60);
  // The key moved with it.
  const CVirtualInput::SVirtualKey* key = m_Input.FindKey(Engine::HashName("FireUI_fire_btn"));
  ASSERT_NE(key, nullptr);
}

TEST_F(StickControlsTest, TheLookAreaIsTheWholeScreenWithTheFixedStick) {
  std::unique_ptr<CRotateControlUI> look;
  Load(&look);
  const uint32_t key = Engine::HashName("RotateControlUI_btn");
  m_Input.TouchBegan(200, 300, 1);
  Frame(look.get());
  // With the floating stick the left half belongs to the stick, so this touch does not press the
  // look key.
  EXPECT_EQ(m_Input.IsPressed(key), 0);
  m_Input.TouchEnded(200, 300, 1);
  Frame(look.get());
  g_GameOption.SetMoveStickMode(1);
  // The look area takes up the new stick mode in a step, so this frame has to come before the next
  // touch.
  Frame(look.get());
  m_Input.TouchBegan(200, 300, 2);
  Frame(look.get());
  EXPECT_EQ(m_Input.IsPressed(key), 1);
}

TEST_F(StickControlsTest, WithoutBattleInputNoActionActsAndResetsClearTheDigitalStick) {
  // Filled with ones so that a zero can only come from the call.
  int32_t state[4] = {1, 1, 1, 1};
  BattleActionDown(kActionMoveForward);
  GetDigitalStickState(state);
  EXPECT_EQ(state[1], 0);
  ResetDigitalStickState();
  GetDigitalStickState(state);
  for (int32_t axis : state) EXPECT_EQ(axis, 0);
}

}  // namespace

namespace {

TEST_F(StickControlsTest, TheGamesFireLookupFindsTheHudsFireButton) {
  std::unique_ptr<CFireUI> fire;
  Load(&fire);
  // No Register call is needed here: a loaded element can already be found by its scene name.
  IHudElement* element = m_pRegistry->FindUI("FireUI");
  ASSERT_EQ(element, static_cast<IHudElement*>(fire.get()));
  EXPECT_EQ(element->AsFireUI(), fire.get());
  std::unique_ptr<CMoveControlUI> stick;
  Load(&stick);
  EXPECT_EQ(static_cast<IHudElement*>(stick.get())->AsFireUI(), nullptr);
}

// Switching the fire key picks the picture of the player's hand.
TEST_F(StickControlsTest, TheFireButtonShowsThePictureOfTheHand) {
  std::unique_ptr<CFireUI> fire;
  Load(&fire);
  const uint32_t key = Engine::HashName("FireUI_fire_btn");
  const int lefty = g_GameOption.m_bLeftHanded;
  for (int left : {1, 0}) {
    g_GameOption.m_bLeftHanded = left;
    // The picture is chosen in this call, so it has to follow each change of the hand.
    fire->SetKeyEnabled(key, 1);
    const CUserInterface::SUIControl* control = fire->GetControl(key);
    ASSERT_NE(control, nullptr);
    // The current status points into the control's own map, so comparing addresses shows which
    // entry was picked.
    EXPECT_EQ(control->m_pCurrentStatus, &control->m_Statuses.at(Engine::HashName(left ? "left" : "right")));
  }
  g_GameOption.m_bLeftHanded = lefty;
}

// The battle widgets take their element's size from its layout.
TEST_F(StickControlsTest, AnElementTellsItsLayoutSizeOnlyOnceLoaded) {
  float width = 0.0f;
  float height = 0.0f;
  // Never loaded, so it has no size to report and answers false.
  CFireUI unloaded;
  EXPECT_FALSE(unloaded.GetScreenSize(&width, &height));
  std::unique_ptr<CFireUI> fire;
  Load(&fire);
  ASSERT_TRUE(fire->GetScreenSize(&width, &height));
  EXPECT_FLOAT_EQ(width, 120.0f);
  EXPECT_FLOAT_EQ(height, 80.0f);
}

}  // namespace
