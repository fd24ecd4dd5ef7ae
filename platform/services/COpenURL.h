#pragma once
// Opening web addresses in the user's browser. Addresses come from server
// data, so only http and https addresses made of printable ASCII are
// accepted, and they are handed to SDL_OpenURL, which starts the desktop's
// opener directly (no shell ever sees the text).
#include <functional>
#include <string>

namespace platform {

class COpenURL {
 public:
  using Launcher = std::function<bool(const std::string& url)>;

  static constexpr size_t kMaxLength = 2048;

  // http:// or https:// (any case) with a host, printable ASCII without
  // spaces, at most kMaxLength bytes.
  static bool IsAllowed(const char* url);
  // Opens an allowed address; false when it was refused or could not be
  // opened.
  static bool Open(const char* url);
  // Replaces the launcher (tests); null restores SDL_OpenURL.
  static void SetLauncher(Launcher launcher);
};

}  // namespace platform
