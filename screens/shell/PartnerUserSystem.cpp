/*
 * Tells own accounts from partner ones by an exact, case-sensitive comparison of the payment
 * channel with a fixed list.
 */
#include "screens/shell/PartnerUserSystem.h"

#include <cstring>

#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

// Keep the bound equal to the number of names: a spare slot would be null, which strcmp must not
// be given.
const char* const kOwnAccountPaymentChannels[12] = {
    "pay.appstore.phone", "pay.appstore.tablet", "pay.appstore.tv",       "pay.settopbox.a",
    "pay.settopbox.b",    "pay.zorvo",           "pay.zorvo.carrier",     "pay.zorvo.prepaid",
    "pay.zorvo.wallet.a", "pay.zorvo.wallet.a.web", "pay.zorvo.wallet.b", "pay.zorvo.wallet.b.web"};

bool Common_IsPartnerUserSystem() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* channel = platform != nullptr ? platform->GetPaymentChannelName() : nullptr;
  if (channel == nullptr || channel[0] == '\0') return false;
  for (const char* own : kOwnAccountPaymentChannels) {
    if (std::strcmp(channel, own) == 0) return false;
  }
  return true;
}
