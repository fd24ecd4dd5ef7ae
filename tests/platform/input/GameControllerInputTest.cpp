/*
 * Drives the shared controller input with a virtual gamepad: a test sets buttons or axes on the
 * pad, calls Poll, and looks at what the handlers recorded. Changes on the pad show up at the next
 * Poll, not before. The input is one object used by all the tests here, so the fixture starts it
 * and attaches a pad before each of its tests, then detaches, unhooks and stops it afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/CGameControllerInput.h"
#include "tests/support/VirtualGamepad.h"

using platform::CGameController;
using platform::CGameControllerInput;
using platform::EGamepadControl;

namespace {

struct SChange {
  float value;
  bool pressed;
};

class GameControllerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Input().Start());
    // Set before the pad is attached, so the first Poll already counts one connection and tests
    // begin with m_connections at 1.
    Input().SetConnectionHandler([this] { ++m_connections; });
    std::string error;
    ASSERT_TRUE(m_pad.Attach(&error)) << error;
    Input().Poll();
    ASSERT_EQ(Input().GetControllers().size(), 1u);
  }
  void TearDown() override {
    m_pad.Detach();
    // The handler captures this fixture, which is destroyed after the test, so it must not stay
    // behind in the shared input.
    Input().SetConnectionHandler(nullptr);
    Input().Stop();
  }
  static CGameControllerInput& Input() { return CGameControllerInput::Shared(); }
  // Needs a connected pad: front() on an empty list is undefined.
  CGameController* Pad() { return Input().GetControllers().front(); }
  // Records the changes of one control.
  std::vector<SChange>* Watch(EGamepadControl control) {
    // The handler and the caller both keep a pointer into m_changes. Growing past its capacity
    // would move the logs and leave those pointers dangling, so a test that watches several
    // controls reserves room first.
    m_changes.emplace_back();
    std::vector<SChange>* log = &m_changes.back();
    Pad()->SetValueChangedHandler(control, [log](float value, bool pressed) { log->push_back({value, pressed}); });
    return log;
  }

  VirtualGamepad m_pad;
  int m_connections = 0;
  std::vector<std::vector<SChange>> m_changes = std::vector<std::vector<SChange>>();
};

TEST_F(GameControllerInputTest, AButtonWithPressureReportsEveryStepAndPressesPastTheThreshold) {
  m_changes.reserve(4);
  std::vector<SChange>* a = Watch(EGamepadControl::kButtonA);
  // Six polls but five reports, as the second 0.6 changes nothing. 0.05 is reported without
  // counting as pressed, while 0.3 does count.
  for (float pressure : {0.05f, 0.3f, 0.6f, 0.6f, 1.0f, 0.0f}) {
    m_pad.SetPressureA(pressure);
    Input().Poll();
  }
  ASSERT_EQ(a->size(), 5u) << "an unchanged value reports nothing";
  const bool pressed[] = {false, true, true, true, false};
  const float values[] = {0.05f, 0.3f, 0.6f, 1.0f, 0.0f};
  for (size_t i = 0; i < a->size(); ++i) {
    EXPECT_EQ((*a)[i].pressed, pressed[i]) << i;
    EXPECT_NEAR((*a)[i].value, values[i], 1e-3f) << i;
  }
}

TEST_F(GameControllerInputTest, TriggersPressPastTheThresholdAndButtonsAreDigital) {
  m_changes.reserve(4);
  std::vector<SChange>* trigger = Watch(EGamepadControl::kRightTrigger);
  std::vector<SChange>* b = Watch(EGamepadControl::kButtonB);
  std::vector<SChange>* left = Watch(EGamepadControl::kDpadLeft);
  // 0.1 must report a change but no press, and 0.2 a press, which puts the trigger's threshold
  // between them.
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f);
  Input().Poll();
  m_pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.2f);
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_B, true);
  m_pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Input().Poll();
  ASSERT_EQ(trigger->size(), 2u);
  EXPECT_FALSE((*trigger)[0].pressed) << "a tenth is below the threshold";
  EXPECT_TRUE((*trigger)[1].pressed);
  ASSERT_EQ(b->size(), 1u);
  EXPECT_EQ((*b)[0].value, 1.0f);
  EXPECT_TRUE((*b)[0].pressed);
  EXPECT_EQ(left->size(), 1u);
  EXPECT_TRUE(Pad()->IsPressed(EGamepadControl::kDpadLeft));
  EXPECT_FALSE(Pad()->IsPressed(EGamepadControl::kDpadRight));
}

TEST_F(GameControllerInputTest, ConnectingAndDisconnectingAreReportedAndANewPadStartsBare) {
  EXPECT_EQ(m_connections, 1);
  Watch(EGamepadControl::kButtonA);
  Input().Poll();
  EXPECT_EQ(m_connections, 1) << "nothing changed";
  m_pad.Detach();
  Input().Poll();
  EXPECT_EQ(m_connections, 2);
  EXPECT_TRUE(Input().GetControllers().empty());
  std::string error;
  // The same virtual pad comes back as a new controller, so the handler set on the earlier one
  // must be gone.
  ASSERT_TRUE(m_pad.Attach(&error)) << error;
  Input().Poll();
  EXPECT_EQ(m_connections, 3);
  ASSERT_EQ(Input().GetControllers().size(), 1u);
  EXPECT_FALSE(Pad()->HasValueChangedHandler(EGamepadControl::kButtonA));
}

// Uses no fixture, so it finds the shared input as earlier tests left it: it passes after them
// because their TearDown calls Stop.
TEST(GameControllerInputStoppedTest, NothingIsReadBeforeTheStart) {
  CGameControllerInput& input = CGameControllerInput::Shared();
  EXPECT_FALSE(input.IsStarted());
  input.Poll();
  EXPECT_TRUE(input.GetControllers().empty());
}

}  // namespace
