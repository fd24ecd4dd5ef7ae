/*
 * Runs the real game services behind the root controller and checks what comes out at the far end.
 * Pad changes go through a poll, the root controller and the services to a key listener, which
 * records the codes. The pause test calls the services directly and counts how often the
 * registered screen builder runs.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "ios/CGameServices.h"
#include "platform/input/CGameControllerInput.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "tests/UI/KeyListener.h"
#include "tests/ios/PadOnRootController.h"

using Codes = std::vector<int>;

namespace {

// The game's own services installed under the root controller, a virtual
// pad attached: what the program runs with.
class GameServicesTest : public PadOnRootController<CGameServices> {
 protected:
  void SetUp() override {
    ResetInterfaceFlags();
    PadOnRootController::SetUp();
  }
};

TEST_F(GameServicesTest, ControllerButtonsBecomeTheGamesKeyEvents) {
  KeyListener keys;
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  Input().Poll();
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
  Input().Poll();
  EXPECT_EQ(keys.downs, (Codes{9041}));
  EXPECT_EQ(keys.ups, (Codes{9041}));
}

TEST_F(GameServicesTest, APadUnpluggedWithTheTriggerHeldStillEndsItsKey) {
  KeyListener keys;
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
  Input().Poll();
  m_pad.Detach();
  Input().Poll();
  EXPECT_EQ(keys.downs, (Codes{9043}));
  // Only the first key up is pinned; the assertion keeps front() from reading an empty vector.
  ASSERT_FALSE(keys.ups.empty());
  EXPECT_EQ(keys.ups.front(), 9043);
}

int g_PauseBuilds = 0;
cocos2d::CCScene* CountPauseBuild(const SScreenArgs&) {
  ++g_PauseBuilds;
  // With no scene returned, the count is all the test needs to look at.
  return nullptr;
}

TEST_F(GameServicesTest, ComingBackWithThePauseDialogOpenOpensNoSecond) {
  RegisterScreenBuilder(kScreenGamePause, &CountPauseBuild);
  g_PauseBuilds = 0;
  ResetBattleUIState();
  BattleUIState().pauseDialogOpen = true;
  // With the flag set the call must stop before the builder, so the count stays 0; the same call
  // with the flag cleared brings it to 1.
  m_services.OpenBattlePauseScene(101);
  EXPECT_EQ(g_PauseBuilds, 0);
  BattleUIState().pauseDialogOpen = false;
  m_services.OpenBattlePauseScene(101);
  EXPECT_EQ(g_PauseBuilds, 1);
  // The builder table and the battle state outlive the test, so both are put back.
  RegisterScreenBuilder(kScreenGamePause, nullptr);
  ResetBattleUIState();
}

}  // namespace
