/*
 * Drives battle input from a virtual controller and from direct action calls, then checks the
 * posted key events, the polled values, the digital stick state and the key labels. The fixture
 * brings a battle to the point where input is enabled and attaches the pad. Tests set pad values,
 * poll, and read the outcome through the listener or the accessor functions. Trigger states,
 * interface flags, the UI kit and the screen builders are global, so they are put back afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/KeyListener.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CMoveControlUI.h"
#include "UI/src/input/CRotateControlUI.h"
#include "UI/src/input/GamepadKeys.h"
#include "UI/src/input/UIKeyInput.h"
#include "platform/input/CGameControllerInput.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/support/CTestUIKit.h"
#include "tests/support/VirtualGamepad.h"

using platform::CGameControllerInput;
using Codes = std::vector<int>;

namespace {

// A running battle whose rules play, with a virtual controller attached.
class BattleInputTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    ResetInterfaceFlags();
    InstallAll();
    StartRunning();
    Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
    ASSERT_EQ(m_system->GetStateManager()->SetCurrentState(CGameSystem::kBattleStateName), 1);
    m_battle.m_nRulesType = 5;
    // Input is enabled with the rules state at 3; tests block it later by changing this one field
    // to 2.
    m_battle.m_nRulesState = 3;
    ASSERT_TRUE(IsBattleInputEnabled());
    ASSERT_TRUE(Pad().Start());
    std::string error;
    ASSERT_TRUE(m_pad.Attach(&error)) << error;
    // A test takes the first listed controller before it polls again, so the pad has to be listed
    // by the end of SetUp. Clearing the trigger states afterwards keeps a hold from an earlier
    // test out of this one.
    Pad().Poll();
    ResetTriggerStates();
  }
  void TearDown() override {
    m_pad.Detach();
    Pad().Stop();
    ResetTriggerStates();
    ResetInterfaceFlags();
    LivingTest::TearDown();
  }
  static CGameControllerInput& Pad() { return CGameControllerInput::Shared(); }
  // One frame with the right trigger at the pressure: the controller's
  // handler posts 9043 when its pressed state changes, then the poll runs.
  void Frame(float rightTrigger) {
    // Reading the axis on both sides of the poll finds the change between zero and non-zero, so
    // going from 0.9 to 1.0 posts nothing. PollGamepad runs last, which is why its 9053 follows
    // 9043 in the recorded lists.
    const bool was = GetGamepadAxisValue(1024) != 0.0f;
    m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, rightTrigger);
    Pad().Poll();
    const bool now = GetGamepadAxisValue(1024) != 0.0f;
    if (now && !was) PostUIKeyDown(9043);
    if (!now && was) PostUIKeyUp(9043);
    PollGamepad();
  }

  VirtualGamepad m_pad;
  KeyListener m_keys;
};

TEST_F(BattleInputTest, InBattleTheHeldRightTriggerPostsItsPollCodeToo) {
  // Five frames make one press and one release: the first 0.9 presses both codes, the next two
  // frames repeat nothing, the first 0.0 releases both and the second finds nothing left to
  // release.
  for (float pressure : {0.9f, 1.0f, 0.9f, 0.0f, 0.0f}) Frame(pressure);
  EXPECT_EQ(m_keys.downs, (Codes{9043, 9053}));
  EXPECT_EQ(m_keys.ups, (Codes{9043, 9053}));
}

TEST_F(BattleInputTest, InTheMenusOnlyTheButtonPairIsPosted) {
  m_battle.m_nRulesState = 2;
  for (float pressure : {0.9f, 1.0f, 0.0f}) Frame(pressure);
  EXPECT_EQ(m_keys.downs, (Codes{9043}));
  EXPECT_EQ(m_keys.ups, (Codes{9043}));
  // A trigger held while input was blocked raises nothing when it resumes.
  Frame(1.0f);
  m_battle.m_nRulesState = 3;
  Frame(1.0f);
  // The second 9043 is the press made while input was blocked. The frame after resuming adds no
  // 9043, because the axis was already non-zero, and no 9053, because the old hold is not taken
  // for a new press.
  EXPECT_EQ(m_keys.downs, (Codes{9043, 9043}));
}

TEST_F(BattleInputTest, TheControllerReadsStickAxesDiagonalsAndTriggers) {
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
  // Goes straight to SDL with the lowest value of a 16-bit axis, which must read back as -1.
  // Dividing by 32767 alone would give about -1.00003, outside the tolerance of EXPECT_FLOAT_EQ.
  SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(Pad().GetControllers().front()->GetInstanceId()),
                             SDL_CONTROLLER_AXIS_RIGHTY, -32768);
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.5f);
  Pad().Poll();
  EXPECT_FLOAT_EQ(GetGamepadAxisValue(1000), 1.0f);
  EXPECT_FLOAT_EQ(GetGamepadAxisValue(1015), -1.0f);
  EXPECT_FLOAT_EQ(GetGamepadAxisValue(1021), 1.0f);
  EXPECT_FLOAT_EQ(GetGamepadAxisValue(1023), 0.0f);
  EXPECT_FLOAT_EQ(GetGamepadAxisValue(999), 0.0f);
  EXPECT_EQ(IsGamepadKeyPressed(9005), 1);
  EXPECT_EQ(IsGamepadKeyPressed(9004), 1);
  EXPECT_EQ(IsGamepadKeyPressed(9003), 0);
  EXPECT_EQ(IsGamepadKeyPressed(9052), 1);
  EXPECT_EQ(IsGamepadKeyPressed(9012), 0);
  EXPECT_EQ(GetGamepadType(), 4);
  // The buttons and the stick are still held when the pad goes, so a single poll has to bring
  // keys, axes and type back to zero.
  m_pad.Detach();
  Pad().Poll();
  EXPECT_EQ(IsGamepadKeyPressed(9004), 0);
  EXPECT_FLOAT_EQ(GetGamepadAxisValue(1000), 0.0f);
  EXPECT_EQ(GetGamepadType(), 0);
}

TEST_F(BattleInputTest, AControllerCodeWithoutAControllerIsStillPosted) {
  m_pad.Detach();
  Pad().Poll();
  PostUIKeyDown(9010);
  PostUIKeyUp(9010);
  EXPECT_EQ(m_keys.downs, (Codes{9010}));
  EXPECT_EQ(m_keys.ups, (Codes{9010}));
}

TEST_F(BattleInputTest, AGonePadReleasesItsTriggersOnce) {
  Frame(1.0f);
  // No key list is passed, so the 9053 release comes from the trigger state that the frame left
  // held. The first call clears that state and the second finds nothing. No 9043 release appears,
  // since that one is posted by Frame when it sees the axis drop.
  ReleaseGamepadKeys(nullptr, 0);
  ReleaseGamepadKeys(nullptr, 0);
  EXPECT_EQ(m_keys.ups, (Codes{9053}));
}

// The score chart's screen as the bridge asks for it: its arguments
// (mode, rules type, close-on-back flag), nothing built (no GL here).
std::vector<Codes> g_ChartRequests;
cocos2d::CCScene* RecordChart(const SScreenArgs& args) {
  g_ChartRequests.push_back({args.values[0], args.values[1], args.values[2]});
  return nullptr;
}

TEST_F(BattleInputTest, TwentyNineAcceptsALiveJoinOfferElseOpensTheScoreChart) {
  CTestUIKit kit{""};
  SetUIKit(&kit);
  RegisterScreenBuilder(kScreenInBattleChart, &RecordChart);
  g_ChartRequests.clear();
  m_system->SetGameMode(101);
  m_ui.m_bJoinPrompt = true;
  BattleActionDown(kActionJoinRoomOrChart);
  EXPECT_EQ(m_calls.back(), "ui JoinPromptedRoom");
  EXPECT_EQ(kit.sounds, std::vector<std::string>{"ui_click.ogg"});
  EXPECT_TRUE(g_ChartRequests.empty());
  m_ui.m_bJoinPrompt = false;
  Quietly([] { BattleActionDown(kActionJoinRoomOrChart); });
  // 101 is the game mode set above, 5 the rules type from SetUp and 1 the close-on-back flag.
  EXPECT_EQ(g_ChartRequests, (std::vector<Codes>{{101, 5, 1}}));
  // Its key going up, or the battle's input blocked, does nothing.
  BattleActionUp(kActionJoinRoomOrChart);
  m_battle.m_nRulesState = 2;
  BattleActionDown(kActionJoinRoomOrChart);
  EXPECT_EQ(g_ChartRequests.size(), 1u);
  // The kit is a local of this test, so the global pointer to it must be cleared before it goes
  // out of scope. The builder and the game mode would likewise carry over into later tests.
  RegisterScreenBuilder(kScreenInBattleChart, nullptr);
  SetUIKit(nullptr);
  m_system->SetGameMode(CGameSystem::kModeInvalid);
}

// The digital stick state after the actions, (move x, move y, look x, look y).
struct SActionCase {
  const char* name;
  std::vector<int> downs;
  // Released after all of the downs are pressed; a case cannot interleave the two.
  std::vector<int> ups;
  int32_t state[4];
};

TEST_F(BattleInputTest, DigitalDirectionsKeepTheLastHeldOne) {
  ASSERT_NE(GetLevelDesign(), nullptr);
  CUIManagerSystem registry;
  CMoveControlUI stick;
  CRotateControlUI look;
  registry.Register(&stick);
  registry.Register(&look);
  // Action 1 sets move y to -1 and 2 sets it to 1, the later press replacing the earlier.
  // Releasing 1 in the first case leaves the 1 set by action 2. In the second case 1 was pressed
  // last, so its release gives 0 and does not fall back to 2, although that is still held.
  // Releasing 6 likewise leaves the look set by 5 alone.
  const SActionCase cases[] = {
      {"hold 1 then 2, release 1", {1, 2}, {1}, {0, 1, 0, 0}},
      {"hold 2 then 1, release 1", {2, 1}, {1}, {0, 0, 0, 0}},
      {"left and right", {3, 4}, {}, {1, 0, 0, 0}},
      {"look up, release down", {5}, {6}, {0, 0, 0, -1}},
      {"look left then right", {7, 8}, {7}, {0, 0, 1, 0}},
      {"16 and 18 to 21 do nothing", {16, 18, 19, 20, 21}, {16}, {0, 0, 0, 0}},
  };
  for (const SActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetDigitalStickState();
    for (int action : c.downs) BattleActionDown(action);
    for (int action : c.ups) BattleActionUp(action);
    int32_t state[4] = {};
    GetDigitalStickState(state);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(state[i], c.state[i]) << i;
  }
  // With the stick hidden (the level's movement lock) moves change nothing;
  // while battle input is not allowed nothing does.
  ResetDigitalStickState();
  BattleActionDown(1);
  stick.SetVisible(0);
  // Action 1 was taken while the stick was visible, so move y is already -1. Hidden, the stick
  // ignores both the release of 1 and the press of 3, which leaves {0, -1}. Action 7 would change
  // look x, but the rules state blocks it.
  BattleActionUp(1);
  BattleActionDown(3);
  m_battle.m_nRulesState = 2;
  BattleActionDown(7);
  int32_t state[4] = {};
  GetDigitalStickState(state);
  EXPECT_EQ(state[0], 0);
  EXPECT_EQ(state[1], -1);
  EXPECT_EQ(state[2], 0);
  // A release never seen is cleared when the touches are reset.
  ResetDigitalStickState();
  GetDigitalStickState(state);
  EXPECT_EQ(state[1], 0);
}

TEST(GamepadKeyLabelsTest, LabelsAndIconsOfTheCodes) {
  EXPECT_STREQ(GetGamepadKeyLabel(9008), "?");
  EXPECT_STREQ(GetGamepadKeyLabel(9010), "A");
  // The label function can return an icon file name instead of text, so a caller has to be ready
  // for either.
  EXPECT_STREQ(GetGamepadKeyLabel(9001), "GameUI_icon_gamepad_RIGHT.png");
  EXPECT_STREQ(GetGamepadKeyLabel(12000), "?");
  // Codes without an icon of their own share one fallback name, where the label function answers
  // "?".
  EXPECT_STREQ(GetGamepadKeyIconName(9999), "GameUI_icon_pingjia_0_1.png");
  EXPECT_STREQ(GetGamepadKeyIconName(9033), "GameUI_icon_pingjia_0_1.png");
  EXPECT_STREQ(GetGamepadKeyIconName(9053), "GameUI_icon_gamepad_RT.png");
  EXPECT_EQ(GetKeyCharLabel('w'), "w");
  EXPECT_EQ(GetKeyCharLabel('/'), "/");
  // Neither 0 nor 300 is a printable single character, so both get the fallback label.
  EXPECT_EQ(GetKeyCharLabel(0), "?");
  EXPECT_EQ(GetKeyCharLabel(300), "?");
}

}  // namespace
