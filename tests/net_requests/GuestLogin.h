#pragma once
// A guest account of the device, registered and logged in with its token
// through the client's own requests, as the cover does it; its values are
// then in g_AccountInfo. `deliver` sends a request and runs the frame's
// dispatch until its reply came. Failures are the running test's.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "net/requests/CGameHttp_Account_BackLogin.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "net/requests/SLoginValues.h"
#include "net/wire/ApiNames.h"

// The account of the values logged in again on the device.
inline void LogBackIn(const std::string& device, const SLoginValues& values,
                      const std::function<bool(CGameHttpBase*)>& deliver) {
  CGameHttp_Account_BackLogin* back = CGameHttp_Account_BackLogin::GetSharedInstance();
  back->SetDeviceUniqueId(device);
  back->SetAccountType(0);
  back->SetUserName(values.m_strUserName);
  back->SetLoginToken(values.m_strLoginToken);
  EXPECT_TRUE(deliver(back));
  EXPECT_EQ(back->GetCode(), ApiNames::kCodeOk) << back->GetMsg();
  EXPECT_EQ(g_AccountInfo.m_nUid, values.m_nUid);
}

inline SLoginValues LogInGuest(const std::string& device, const std::function<bool(CGameHttpBase*)>& deliver) {
  CGameHttp_Account_Register* guest = CGameHttp_Account_Register::GetSharedInstance();
  guest->SetDeviceUniqueId(device);
  guest->SetAccountType(0);
  guest->SetUserName("");
  guest->SetPassword("");
  EXPECT_TRUE(deliver(guest));
  EXPECT_EQ(guest->GetCode(), ApiNames::kCodeOk) << guest->GetMsg();
  const SLoginValues registered = guest->GetLoginValues();
  LogBackIn(device, registered, deliver);
  return registered;
}
