#pragma once
// A virtual extended game controller for the screens tests that want one:
// the controller input started, the pad attached and polled once, so the
// screens built next see a controller. Nothing when not wanted.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/CGameControllerInput.h"
#include "tests/support/VirtualGamepad.h"

namespace screens_test {

class OptionalGamepad {
 public:
  explicit OptionalGamepad(bool wanted) : m_bWanted(wanted) {}

  // Before the test bed's SetUp; failures are the test's.
  void Attach() {
    if (!m_bWanted) return;
    ASSERT_TRUE(platform::CGameControllerInput::Shared().Start());
    std::string error;
    ASSERT_TRUE(m_pad.Attach(&error)) << error;
    platform::CGameControllerInput::Shared().Poll();
  }
  // After the test bed's TearDown.
  void Detach() {
    if (!m_bWanted) return;
    m_pad.Detach();
    platform::CGameControllerInput::Shared().Stop();
  }
  bool IsWanted() const { return m_bWanted; }
  VirtualGamepad& Pad() { return m_pad; }

 private:
  bool m_bWanted;
  VirtualGamepad m_pad;
};

}  // namespace screens_test
