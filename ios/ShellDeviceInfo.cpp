/*
 * Assigns the bridge's device strings to the fields of the global g_DeviceInfo, putting empty text
 * wherever the bridge answers null.
 */
#include "ios/ShellDeviceInfo.h"

#include "ios/IOSBridge.h"
#include "screens/shell/SDeviceInfo.h"

namespace {

// The bridge answers null for what this machine does not have (the MAC).
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

// A repeated call overwrites the same fields with what the bridge answers then; fields not named
// here are left alone.
void FillShellDeviceInfo() {
  g_DeviceInfo.m_strDeviceUniqueId = OrEmpty(GetDeviceIdentifier());
  g_DeviceInfo.m_strMacAddress = OrEmpty(GetMacAddress());
  g_DeviceInfo.m_strAdvertisingId = OrEmpty(GetAdvertisingId());
  g_DeviceInfo.m_strDeviceModel = OrEmpty(GetDeviceModel());
  g_DeviceInfo.m_strSystemVersion = OrEmpty(GetOSVersionString());
  g_DeviceInfo.m_strCountryCode = OrEmpty(GetCountryCode());
  g_DeviceInfo.m_strPreferredLanguage = OrEmpty(GetPreferredLanguage());
  g_DeviceInfo.m_strBundleIdentifier = OrEmpty(GetBundleIdentifier());
}
