#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "UI/KeyListener.h"
#include "UI/src/BattleActions.h"
#include "UI/src/GamepadKeys.h"
#include "UI/src/UIKeyInput.h"
#include "platform/CGameControllerInput.h"
#include "screens/framework/InterfaceFlags.h"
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
    m_battle.m_nRulesState = 3;
    ASSERT_TRUE(IsBattleInputEnabled());
    ASSERT_TRUE(Pad().Start());
    std::string error;
    ASSERT_TRUE(m_pad.Attach(&error)) << error;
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
  EXPECT_EQ(m_keys.downs, (Codes{9043, 9043}));
}

TEST_F(BattleInputTest, TheControllerReadsStickAxesDiagonalsAndTriggers) {
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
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
  ReleaseGamepadKeys(nullptr, 0);
  ReleaseGamepadKeys(nullptr, 0);
  EXPECT_EQ(m_keys.ups, (Codes{9053}));
}

TEST(GamepadKeyLabelsTest, LabelsAndIconsOfTheCodes) {
  EXPECT_STREQ(GetGamepadKeyLabel(9008), "?");
  EXPECT_STREQ(GetGamepadKeyLabel(9010), "A");
  EXPECT_STREQ(GetGamepadKeyLabel(9001), "GameUI_icon_gamepad_RIGHT.png");
  EXPECT_STREQ(GetGamepadKeyLabel(12000), "?");
  EXPECT_STREQ(GetGamepadKeyIconName(9999), "GameUI_icon_pingjia_0_1.png");
  EXPECT_STREQ(GetGamepadKeyIconName(9033), "GameUI_icon_pingjia_0_1.png");
  EXPECT_STREQ(GetGamepadKeyIconName(9053), "GameUI_icon_gamepad_RT.png");
  EXPECT_EQ(GetKeyCharLabel('w'), "w");
  EXPECT_EQ(GetKeyCharLabel('/'), "/");
  EXPECT_EQ(GetKeyCharLabel(0), "?");
  EXPECT_EQ(GetKeyCharLabel(300), "?");
}

}  // namespace
