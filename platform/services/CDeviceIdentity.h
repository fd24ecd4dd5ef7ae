#pragma once
// Identifiers of this installation (the device identifier, the advertising
// identifier): random UUIDs generated on first use and kept in a folder, so
// they stay the same across runs. A damaged file is replaced by a new one.
#include <string>

namespace platform {

class CDeviceIdentity {
 public:
  explicit CDeviceIdentity(std::string folder) : m_folder(std::move(folder)) {}

  // The identifier kept under `name` ("device_id"), created when missing;
  // "" when it could not be stored.
  std::string Get(const std::string& name) const;

  // A random version-4 UUID, upper case ("xxxxxxxx-xxxx-4xxx-Yxxx-..."); ""
  // when the system has no randomness to give.
  static std::string NewUuid();
  static bool IsUuid(const std::string& text);

 private:
  std::string m_folder;
};

}  // namespace platform
