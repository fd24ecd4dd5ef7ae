/*
 * Brings up services, controller input, root controller and virtual pad in that order for each
 * test, and takes the root down first, so that a test body only moves the pad and polls.
 */
#pragma once
// The root controller over a virtual pad, with the game's services of the
// given kind installed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ios/GameEntryGlue.h"
#include "ios/RootViewController.h"
#include "platform/input/CGameControllerInput.h"
#include "tests/support/VirtualGamepad.h"

template <typename Services>
class PadOnRootController : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallGameEntry(nullptr, &m_services);
    ASSERT_TRUE(Input().Start());
    // The root observes controllers only if their input is already running when it is built, so
    // Start comes first.
    m_root.reset(new RootViewController(nullptr));
    std::string error;
    ASSERT_TRUE(m_pad.Attach(&error)) << error;
    // This poll lets the root take in the new pad before the test moves a control.
    Input().Poll();
  }
  void TearDown() override {
    m_root.reset();
    m_pad.Detach();
    Input().Stop();
    InstallGameEntry(nullptr, nullptr);
  }
  static platform::CGameControllerInput& Input() { return platform::CGameControllerInput::Shared(); }

  Services m_services;
  VirtualGamepad m_pad;
  std::unique_ptr<RootViewController> m_root;
};
