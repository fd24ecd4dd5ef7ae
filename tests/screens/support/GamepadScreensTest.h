#pragma once
// The screens' test bed with a virtual extended game controller attached.
#include <gtest/gtest.h>

#include <string>

#include "platform/CGameControllerInput.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/VirtualGamepad.h"

namespace screens_test {

class GamepadScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::CGameControllerInput::Shared().Start());
    std::string error;
    ASSERT_TRUE(m_pad.Attach(&error)) << error;
    platform::CGameControllerInput::Shared().Poll();
    ScreensTest::SetUp();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    m_pad.Detach();
    platform::CGameControllerInput::Shared().Stop();
  }
  VirtualGamepad m_pad;
};

}  // namespace screens_test
