#include "screens/shell/PartnerUserSystem.h"

#include <cstring>

#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

const char* const kOwnAccountPaymentChannels[12] = {
    "PAY_APPSTORE_PHONE", "PAY_APPSTORE_TABLET", "PAY_APPSTORE_TV",     "PAY_SETTOPBOX_A",
    "PAY_SETTOPBOX_B",    "PAY_ZORVO",           "PAY_ZORVO_CARRIER",   "PAY_ZORVO_PREPAID",
    "PAY_ZORVO_WALLET_A", "PAY_ZORVO_WALLET_A_WEB", "PAY_ZORVO_WALLET_B", "PAY_ZORVO_WALLET_B_WEB"};

bool Common_IsPartnerUserSystem() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* channel = platform != nullptr ? platform->GetPaymentChannelName() : nullptr;
  if (channel == nullptr || channel[0] == '\0') return false;
  for (const char* own : kOwnAccountPaymentChannels) {
    if (std::strcmp(channel, own) == 0) return false;
  }
  return true;
}
