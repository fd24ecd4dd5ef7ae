#pragma once
// What the cover says of this device at registration and server entry: the
// installation's identifiers, the model and system, the locale and the
// bundle. One process-wide record, filled by the program at start; empty
// texts until then. Main thread only.
#include <string>

struct SDeviceInfo {
  std::string m_strDeviceUniqueId;
  std::string m_strMacAddress;
  std::string m_strAdvertisingId;
  std::string m_strDeviceModel;
  std::string m_strSystemVersion;
  std::string m_strCountryCode;
  std::string m_strPreferredLanguage;
  std::string m_strBundleIdentifier;
};

inline SDeviceInfo g_DeviceInfo;
