#pragma once
// The news dialog's gift tabs that outlive the dialog (online-time gift,
// daily sign-in, VIP gift), as the tool bar asks whether a reward waits in
// one of them. Installed with SetNewsGiftTabs by whoever builds the news
// dialog; until then no tab exists and none has a reward waiting. Not
// owned. Main thread only.

class INewsGiftTabs {
 public:
  virtual ~INewsGiftTabs() = default;
  // Each false while its tab does not exist. The online-time tab brings
  // its own state up to date first.
  virtual bool IsOnlineGiftWaiting() = 0;
  virtual bool IsSignInGiftWaiting() = 0;
  virtual bool IsVipGiftWaiting() = 0;
};

void SetNewsGiftTabs(INewsGiftTabs* tabs);
INewsGiftTabs* GetNewsGiftTabs();
