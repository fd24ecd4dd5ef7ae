#pragma once
// The screens' test bed with a virtual extended game controller attached.
#include <gtest/gtest.h>

#include <string>

#include "tests/screens/support/OptionalGamepad.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace screens_test {

class GamepadScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    m_Gamepad.Attach();
    if (HasFatalFailure()) return;
    ScreensTest::SetUp();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    m_Gamepad.Detach();
  }
  OptionalGamepad m_Gamepad{true};
  VirtualGamepad& m_pad = m_Gamepad.Pad();
};

}  // namespace screens_test
