#include <gtest/gtest.h>

#include "ios/IOSBridge.h"
#include "ios/ShellDeviceInfo.h"
#include "screens/shell/SDeviceInfo.h"
#include "tests/ios/ShellTestDoubles.h"

namespace {

// The cover sends these at registration: an empty device id would make
// every start a new device on the server.
TEST(ShellDeviceInfoTest, TheCoverSendsTheDevicesOwnKeptIdentity) {
  ScopedSaveFolder folder("device-info");
  g_DeviceInfo = SDeviceInfo();
  FillShellDeviceInfo();
  const std::string first = g_DeviceInfo.m_strDeviceUniqueId;
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(g_DeviceInfo.m_strDeviceModel, GetDeviceModel());
  EXPECT_EQ(g_DeviceInfo.m_strSystemVersion, GetOSVersionString());
  EXPECT_EQ(g_DeviceInfo.m_strBundleIdentifier, GetBundleIdentifier());
  // No hardware address on this machine: an empty text, not a crash.
  EXPECT_EQ(g_DeviceInfo.m_strMacAddress, "");

  g_DeviceInfo = SDeviceInfo();
  FillShellDeviceInfo();
  EXPECT_EQ(g_DeviceInfo.m_strDeviceUniqueId, first);
  g_DeviceInfo = SDeviceInfo();
}

}  // namespace
