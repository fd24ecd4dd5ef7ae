/*
 * Checks a web address and passes it to a replaceable launcher, which is SDL_OpenURL unless
 * SetLauncher has set another. Open applies IsAllowed first, so a replaced launcher also receives
 * accepted addresses only.
 */
#include "platform/services/COpenURL.h"

#include <SDL_misc.h>
#include <SDL_error.h>
#include <strings.h>

#include <cstring>

#include "platform/app/CPlatformLog.h"

namespace platform {

namespace {

bool SdlLaunch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    CPlatformLog::Warning("opening a web address failed: %s", SDL_GetError());
    return false;
  }
  return true;
}

// The static inside the function is built on first use, so SetLauncher works even during static
// initialisation. The reference lets it replace the stored launcher.
COpenURL::Launcher& CurrentLauncher() {
  static COpenURL::Launcher launcher = SdlLaunch;
  return launcher;
}

}  // namespace

bool COpenURL::IsAllowed(const char* url) {
  if (url == nullptr) return false;
  // Reads at most one byte past the limit, which is enough to tell that an address is too long
  // without scanning all of it.
  size_t length = strnlen(url, kMaxLength + 1);
  if (length == 0 || length > kMaxLength) return false;
  size_t hostStart = 0;
  if (strncasecmp(url, "http://", 7) == 0) {
    hostStart = 7;
  } else if (strncasecmp(url, "https://", 8) == 0) {
    hostStart = 8;
  } else {
    return false;
  }
  if (hostStart >= length || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') return false;
  for (size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  return true;
}

bool COpenURL::Open(const char* url) {
  if (!IsAllowed(url)) {
    // The address itself is not logged: it comes from outside.
    CPlatformLog::Warning("refused to open a web address that is not plain http or https");
    return false;
  }
  return CurrentLauncher()(url);
}

// Calling an empty std::function throws, so an empty launcher is replaced by the default.
void COpenURL::SetLauncher(Launcher launcher) { CurrentLauncher() = launcher ? std::move(launcher) : Launcher(SdlLaunch); }

}  // namespace platform
