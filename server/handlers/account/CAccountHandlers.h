#pragma once
// The "account/" paths: registration (named and guest), the front and back
// logins, the name check and the password change.
#include <cstddef>
#include <cstdint>

class CHandlerTable;
class CLoginLimits;
class CServerClock;
struct SRequestContext;

class CAccountHandlers {
 public:
  static constexpr size_t kMaxUserName = 100;
  static constexpr size_t kMaxPassword = 20;

  // New password hashes take `passwordIterations` rounds.
  CAccountHandlers(int64_t firstUid, const CServerClock& clock, CLoginLimits& limits, int passwordIterations)
      : m_nFirstUid(firstUid), m_Clock(clock), m_Limits(limits), m_nPasswordIterations(passwordIterations) {}
  void AddTo(CHandlerTable& table);

 private:
  int Register(SRequestContext& request);
  int FrontLogin(SRequestContext& request);
  int BackLogin(SRequestContext& request);
  int CheckUserName(SRequestContext& request);
  int ChangePassword(SRequestContext& request);

  int64_t m_nFirstUid;
  const CServerClock& m_Clock;
  CLoginLimits& m_Limits;
  int m_nPasswordIterations;
};
