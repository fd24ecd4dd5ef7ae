#pragma once
// The invite codes: every account has one code of its own, made at its
// first request and the same afterwards. An account may use one code of
// another account once; both sides then receive the configured rewards as
// gifts of their next server entry.
#include <string>

#include "server/CServerConfig.h"

class CHandlerTable;
class CServerClock;
struct SRequestContext;

class CInviteHandlers {
 public:
  static constexpr const char* kUserGiftTitle = "Invitation accepted";
  static constexpr const char* kOwnerGiftTitle = "Your invitation was used";

  CInviteHandlers(const CServerConfig::SInvite& settings, const CServerClock& clock)
      : m_Settings(settings), m_Clock(clock) {}
  void AddTo(CHandlerTable& table);

 private:
  int GetInviteCode(SRequestContext& request);
  int UseInviteCode(SRequestContext& request);
  // The account's own code, made when it has none.
  static std::string OwnCode(SRequestContext& request, std::string& usedCode);
  void Grant(SRequestContext& request, int64_t uid, const char* title, int resId) const;

  const CServerConfig::SInvite& m_Settings;
  const CServerClock& m_Clock;
};
