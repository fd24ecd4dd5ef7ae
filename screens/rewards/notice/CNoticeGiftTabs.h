#pragma once
// The tool bar's view of the news dialog's gift tabs: the values those tabs
// leave behind (the sign-in day and the VIP gift a tab last saw waiting)
// and the online-time gift worked out from my record and the server clock,
// so no tab's pointer is read outside its dialog. Installed once at
// start-up. Main thread only.
#include "screens/framework/bridge/INewsGiftTabs.h"

class CNoticeGiftTabs : public INewsGiftTabs {
 public:
  // Installs the process's one as the tool bar's.
  static void Install();

  bool IsOnlineGiftWaiting() override;
  bool IsSignInGiftWaiting() override;
  bool IsVipGiftWaiting() override;
};
