/*
 * Checks an address before handing it to the platform's browser call. The check comes first, so a
 * refusal is logged even without a platform; a missing platform returns false with no log line.
 */
#include "screens/framework/util/actions/WebAddresses.h"

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "platform/services/COpenURL.h"

bool OpenWebAddress(const std::string& address, const char* who, const std::string& what) {
  if (!platform::COpenURL::IsAllowed(address.c_str())) {
    GameLog("Warning: %s: %s is not plain http or https; not opened", who, what.c_str());
    return false;
  }
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (platform == nullptr) return false;
  platform->OpenURL(address.c_str());
  return true;
}
