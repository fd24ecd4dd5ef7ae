// The look control's firing and the move stick over the real fighter on
// the depot map, armed with the demo rifle (10002), through the game's
// firing hooks: the aim system's object under the crosshair and the
// fighter's tap fire. A hostile box 2 m ahead stands where he looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "UI/src/input/CLookFireHooks.h"
#include "UI/src/input/CMoveControlUI.h"
#include "UI/src/input/CRotateControlUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/CVirtualInput.h"
#include "support/TempFolder.h"
#include "tools/lib/CHudLayoutWriter.h"

namespace {

// The stick's key is the left half, the look area the right half.
const char* const kLayout = R"(
scene MoveControlUI width=960 height=640
control MoveControlUI_btn position="20 400" active_area="0 0 200 200"
status normal
control MoveControlUI_BigCircle_pic position="30 410" active_area="0 0 180 180"
status normal
control MoveControlUI_SmallCircle_pic position="74 454" active_area="0 0 92 92"
status normal
control MoveControlUI_custom_btn position="20 400" active_area="0 0 200 200"
status normal
control MoveControlUI_Hint
status normal
scene RotateControlUI width=960 height=640
control RotateControlUI_btn active_area="0 0 960 640"
status normal
control RotateControlUI_BigCircle_pic active_area="0 0 180 180"
status normal
control RotateControlUI_SmallCircle_pic active_area="0 0 92 92"
status normal
control RotateControlUI_Hint
status normal
)";

float g_Now = 0.0f;
float ManualClock() { return g_Now; }

class LookFireOnFighterTest : public WithDemoTables<PlayerOnDepot> {
 protected:
  void SetUp() override {
    WithDemoTables::SetUp();
    // Well after the start, so no release is recent.
    g_Now = 100.0f;
    g_GameOption = SGameOption();
    g_GameOption.SetMoveStickMode(0);
    g_GameOption.m_bLeftHanded = 0;
    g_GameOption.m_bAutoFireSet = 1;
    g_GameOption.m_nAutoFire = 1;
    g_GameSettings.f_ClickT = 0.3f;
    g_GameSettings.n_ClickPixelRage = 10;
    CRotateControlUI::ResetFiringState();
    CRotateControlUI::SetLookFireHooks(&m_hooks);
  }
  void TearDown() override {
    m_look.reset();
    m_stick.reset();
    m_pRegistry.reset();
    CRotateControlUI::SetLookFireHooks(nullptr);
    CRotateControlUI::ResetFiringState();
    g_GameOption = SGameOption();
    WithDemoTables::TearDown();
  }

  // The fighter at (7, 0, 3) m facing +z with the rifle, the hostile box
  // 2 m ahead, the two elements loaded.
  void Arm() {
    SPlayerInit init = PersonAt(7.0f, 3.0f);
    GiveGuns(&init, {UsableGun(10002)}, 0, 255);
    ASSERT_EQ(Build(init), 0) << m_log;
    Frames(20);
    ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
    m_Battle.m_pLocalPlayer = m_player.get();
    g_GameNeighbours.battle = &m_Battle;
    PlaceTarget();

    tools::CHudLayoutWriter writer;
    ASSERT_TRUE(writer.ReadText(kLayout)) << writer.GetError();
    ASSERT_TRUE(writer.WriteFile(m_layouts / "hud.xml")) << writer.GetError();
    m_Source.m_sFile = m_layouts / "hud.xml";
    m_Source.m_nScreenWidth = 960;
    m_Source.m_nScreenHeight = 640;
    m_pRegistry = std::make_unique<CUIManagerSystem>();
    Load(&m_look);
    Load(&m_stick);
  }
  // A box 1 x 2 m on its feet 2 m ahead of the fighter, of no team.
  void PlaceTarget() {
    const float* at = m_player->GetPositionRef();
    const float place[3] = {at[0], at[1] - 64.0f, at[2] + 2.0f * kMetre};
    m_target.AttachToScene(&m_map, nullptr);
    const float one[3] = {1.0f, 1.0f, 1.0f};
    const float noTurn[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    const uint32_t root = Engine::HashName("root");
    m_target.AddDummyPoint(root, -1, one, zero, noTurn);
    m_target.AddPhyBox(Engine::HashName("body"), root, kMetre, 4.0f * kMetre, kMetre, 0, 1);
    m_target.SetPosition(place);
    m_target.SetTeam(0);
    m_target.Update(0.0f);
    m_Battle.m_Monsters = {&m_target};
  }
  template <class Element>
  void Load(std::unique_ptr<Element>* element) {
    *element = std::make_unique<Element>();
    (*element)->SetParent(static_cast<int32_t>(CUIManagerSystem::kUIManagerId));
    int loaded = 0;
    Quietly([&] { loaded = (*element)->LoadLayoutFrom(m_Source, 0, 0); });
    ASSERT_EQ(loaded, 1);
    (*element)->SetVisible(1);
  }
  // One frame: the input, the elements, then the fighter.
  void Step() {
    g_Now += kFrame;
    m_Input.Update(kFrame);
    m_look->Step(kFrame);
    m_stick->Step(kFrame);
    Frame();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  int Firing() const { return m_player->IsFireHeld(); }

  class CTarget : public CLivingObj {};
  CLookFireHooks m_hooks;
  CallList m_Calls;
  CRecordingBattle m_Battle{&m_Calls};
  CTarget m_target;
  TempFolder m_layouts{"lookfire"};
  CBaseUI::SLayoutSource m_Source;
  CVirtualInput m_Input{ManualClock};
  std::unique_ptr<CUIManagerSystem> m_pRegistry;
  std::unique_ptr<CRotateControlUI> m_look;
  std::unique_ptr<CMoveControlUI> m_stick;
};

TEST_F(LookFireOnFighterTest, AutoFireFollowsTheTargetUnderTheCrosshair) {
  ASSERT_NO_FATAL_FAILURE(Arm());
  CAimSystem aim;
  EXPECT_TRUE(m_hooks.HasTargetUnderCrosshair());
  m_Input.TouchBegan(700, 300, 1);
  Steps(2);
  EXPECT_EQ(Firing(), 1);
  // The target gone, fire stops while the thumb stays down.
  m_Battle.m_Monsters.clear();
  Step();
  EXPECT_FALSE(m_hooks.HasTargetUnderCrosshair());
  EXPECT_EQ(Firing(), 0);
  m_Battle.m_Monsters = {&m_target};
  Step();
  EXPECT_EQ(Firing(), 1);
  // Held past the click time, so the release is no tap.
  Steps(10);
  m_Input.TouchEnded(700, 300, 1);
  Step();
  EXPECT_EQ(Firing(), 0);
}

// Aiming a gun of type 52 or 53 leaves fire to the player while the aim
// lasts.
TEST_F(LookFireOnFighterTest, AimingASniperGunTurnsAutoFireOff) {
  ASSERT_NO_FATAL_FAILURE(Arm());
  CAimSystem aim;
  for (const int type : {51, 52, 53}) {
    m_Battle.m_WeaponTypes[m_player.get()] = type;
    m_player->SetAim(1);
    ASSERT_TRUE(m_player->IsAiming());
    const int expected = type == 51 ? 1 : 0;
    EXPECT_EQ(CRotateControlUI::IsAutoFireActive(), expected) << type;
    Steps(15);  // no double tap
    m_Input.TouchBegan(700, 300, 1);
    Steps(2);
    EXPECT_EQ(Firing(), expected) << type;
    Steps(10);
    m_Input.TouchEnded(700, 300, 1);
    Step();
    m_player->StopFire();
    m_player->SetAim(0);
    EXPECT_EQ(CRotateControlUI::IsAutoFireActive(), 1) << type;
  }
}

TEST_F(LookFireOnFighterTest, WithoutAnAimSystemNothingIsUnderTheCrosshair) {
  ASSERT_NO_FATAL_FAILURE(Arm());
  EXPECT_FALSE(m_hooks.HasTargetUnderCrosshair());
  m_Input.TouchBegan(700, 300, 1);
  Steps(2);
  EXPECT_EQ(Firing(), 0);
}

// A tap fires the fighter's burst, which ends by itself; a second touch
// within the double-tap time (0.35 s) of the release fires until it ends,
// also without a target; a later one fires nothing.
TEST_F(LookFireOnFighterTest, ATapFiresABurstAndASecondTouchSoonAfterFiresUntilItEnds) {
  ASSERT_NO_FATAL_FAILURE(Arm());
  m_Battle.m_Monsters.clear();
  const struct {
    int framesAfterBurst;  // the second touch lands 7 + n frames after the release
    int held;
  } cases[] = {{0, 1}, {3, 1}, {4, 0}, {20, 0}};
  for (const auto& c : cases) {
    CRotateControlUI::ResetFiringState();
    Steps(10);
    m_Input.TouchBegan(700, 300, 1);
    Step();
    m_Input.TouchEnded(700, 300, 1);
    Step();
    EXPECT_EQ(Firing(), 1) << c.framesAfterBurst;
    EXPECT_FLOAT_EQ(m_player->GetTapFireLeft(), CActorPlayer::kTapFireSeconds - kFrame) << c.framesAfterBurst;
    Steps(6);
    EXPECT_EQ(Firing(), 0) << c.framesAfterBurst;
    Steps(c.framesAfterBurst);
    m_Input.TouchBegan(700, 300, 2);
    Steps(10);
    EXPECT_EQ(Firing(), c.held) << c.framesAfterBurst;
    EXPECT_EQ(CRotateControlUI::IsDoubleTapFiring(), c.held) << c.framesAfterBurst;
    m_Input.TouchEnded(700, 300, 2);
    Step();
    EXPECT_EQ(Firing(), 0) << c.framesAfterBurst;
    EXPECT_EQ(CRotateControlUI::IsDoubleTapFiring(), 0) << c.framesAfterBurst;
  }
}

TEST_F(LookFireOnFighterTest, TheStickMovesTheFighterAndItsReleaseStopsHim) {
  ASSERT_NO_FATAL_FAILURE(Arm());
  m_Battle.m_Monsters.clear();
  const float x = m_player->GetPositionRef()[0];
  m_Input.TouchBegan(100, 500, 1);
  Step();
  m_Input.TouchMoved(300, 500, 1);
  Steps(15);
  EXPECT_NE(m_player->GetMoveState(), 0);
  // Thumb to the right: he steps to the right of his facing (+z), toward -x.
  EXPECT_LT(m_player->GetPositionRef()[0], x - 0.2f * kMetre);
  m_Input.TouchEnded(300, 500, 1);
  Steps(30);
  EXPECT_EQ(m_player->GetMoveState(), 0);
  const float stopped = m_player->GetPositionRef()[0];
  Steps(10);
  EXPECT_FLOAT_EQ(m_player->GetPositionRef()[0], stopped);
}

}  // namespace
