/*
 * Keeps counters and flags in globals behind enter, exit and query functions. Each enter needs its
 * own exit, or the open state stays on.
 */
#include "screens/framework/base/InterfaceFlags.h"

#include "screens/framework/util/kit/IUIKit.h"

namespace {

int g_nOpenBoxes = 0;
int g_nOpenToasts = 0;
bool g_bSceneTransition = false;
bool g_bPromoteOfferShown = false;

}  // namespace

void OnMessageBoxEntered() { ++g_nOpenBoxes; }
void OnMessageBoxExited() {
  // Stops at zero: an exit that comes after ResetInterfaceFlags would otherwise make the count -1,
  // and the next box to open would go unnoticed.
  if (g_nOpenBoxes > 0) --g_nOpenBoxes;
}
bool IsMessageBoxOpen() { return g_nOpenBoxes > 0; }

void OnToastEntered() { ++g_nOpenToasts; }
void OnToastExited() {
  if (g_nOpenToasts > 0) --g_nOpenToasts;
}
bool IsToastOpen() { return g_nOpenToasts > 0; }

void SetSceneTransitionRunning(bool running) { g_bSceneTransition = running; }
bool IsSceneTransitionRunning() { return g_bSceneTransition; }

void SetPromoteOfferShown(bool shown) { g_bPromoteOfferShown = shown; }
bool IsPromoteOfferShown() { return g_bPromoteOfferShown; }

bool IsWaitingOverlayShown() {
  IUIKit* kit = GetUIKit();
  return kit != nullptr && kit->IsWaitingShown();
}

void ResetInterfaceFlags() {
  g_nOpenBoxes = 0;
  g_nOpenToasts = 0;
  g_bSceneTransition = false;
  g_bPromoteOfferShown = false;
}
