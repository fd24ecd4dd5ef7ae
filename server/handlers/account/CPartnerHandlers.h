#pragma once
// The "partner/" paths: a login confirmed by the partner platform makes or
// finds the account of that partner uid and hands out a new token; the
// back login takes the partner uid only with that account's current token.
#include <cstddef>
#include <cstdint>

class CHandlerTable;
class CLoginLimits;
class CPartnerPlatform;
class CServerClock;
struct SRequestContext;

class CPartnerHandlers {
 public:
  static constexpr size_t kMaxPartnerUid = 128;

  CPartnerHandlers(int64_t firstUid, const CServerClock& clock, CLoginLimits& limits, const CPartnerPlatform& platform)
      : m_nFirstUid(firstUid), m_Clock(clock), m_Limits(limits), m_Platform(platform) {}
  void AddTo(CHandlerTable& table);

 private:
  int Login(SRequestContext& request);
  int BackLogin(SRequestContext& request);

  int64_t m_nFirstUid;
  const CServerClock& m_Clock;
  CLoginLimits& m_Limits;
  const CPartnerPlatform& m_Platform;
};
