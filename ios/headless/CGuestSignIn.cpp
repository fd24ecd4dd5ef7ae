/*
 * Signs a guest in through four requests sent strictly in turn: register, back login, profile
 * update and zone entry. LogIn fills in the shared request objects, and Deliver sends each one and
 * runs frames until its reply is in. The first failure ends the sequence with one error line from
 * Fail.
 */
#include "ios/headless/CGuestSignIn.h"

#include <chrono>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "ios/headless/DriverLines.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_BackLogin.h"
#include "net/requests/CGameHttp_Account_Register.h"
#include "net/requests/CGameHttp_Account_UpdateInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"

bool CGuestSignIn::LogIn(const SAccount& account) {
  g_AccountInfo.m_strApiBaseUrl = account.apiUrl;
  g_AccountInfo.m_strGameServerUrl = account.gameUrl;
  CGameHttpConfig::Shared().SetConnectTimeoutMs(30000);
  CGameHttpConfig::Shared().SetTotalTimeoutMs(30000);
  CGameHttp_Account_Register* guest = CGameHttp_Account_Register::GetSharedInstance();
  guest->SetDeviceUniqueId(account.device);
  guest->SetAccountType(0);
  guest->SetUserName("");
  guest->SetPassword("");
  if (!Deliver(guest, "register")) return false;
  // Taken once the reply has been applied, because the back login has to send this user name and
  // token.
  const SLoginValues registered = guest->GetLoginValues();
  CGameHttp_Account_BackLogin* back = CGameHttp_Account_BackLogin::GetSharedInstance();
  back->SetDeviceUniqueId(account.device);
  back->SetAccountType(0);
  back->SetUserName(registered.m_strUserName);
  back->SetLoginToken(registered.m_strLoginToken);
  if (!Deliver(back, "login")) return false;
  CGameHttp_Account_UpdateInfo* profile = CGameHttp_Account_UpdateInfo::GetSharedInstance();
  profile->SetNickname(account.nickname);
  profile->SetUserTitle(account.title);
  if (!Deliver(profile, "profile")) return false;
  CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
  // Read only now, after the earlier replies have been applied; this function does not set the uid
  // itself.
  enter->SetUid(g_AccountInfo.m_nUid);
  if (!Deliver(enter, "enter")) return false;
  const SWebSavePlayerData* mine = m_System.GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  if (mine == nullptr) return Fail("no online record after the entry");
  SayLine("logged in %lld %s", static_cast<long long>(mine->m_Role.m_nUid), mine->m_Role.m_sNickname.c_str());
  return true;
}

// Always returns false, so a caller can report and leave in one statement.
bool CGuestSignIn::Fail(const std::string& why) {
  SayLine("error %s", why.c_str());
  return false;
}

// Waits at most 30 seconds of real time, running frames meanwhile; a request that is already
// finished skips the loop but still gets the one frame after it. A login answered with code 5
// prints "error login answered 5" and returns false.
bool CGuestSignIn::Deliver(CGameHttpBase* request, const char* what) {
  using Clock = std::chrono::steady_clock;
  if (!request->Send()) return Fail(std::string(what) + " not sent");
  const Clock::time_point end = Clock::now() + std::chrono::seconds(30);
  while (request->IsInFlight() && Clock::now() < end) m_Frame();
  if (request->IsInFlight()) return Fail(std::string(what) + " unanswered");
  // The reply is applied by the next frame's dispatch.
  m_Frame();
  if (request->GetCode() != 0) return Fail(std::string(what) + " answered " + std::to_string(request->GetCode()));
  return true;
}
