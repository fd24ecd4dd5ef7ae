/*
 * Holds the defender of an arena challenge, which both this start and the matching end send; the
 * fight id kept by the base links the two requests.
 */
#pragma once
// "arena/fight_start": an arena challenge starts against the defender, the
// challenged player's 64-bit uid.
#include <cstdint>

#include "net/requests/fight/CGameHttpFightStart.h"
#include "net/wire/ApiNames.h"

class CGameHttp_ArenaChallengeStart : public CGameHttpFightStart {
 public:
  static CGameHttp_ArenaChallengeStart* GetSharedInstance() { return SharedInstance<CGameHttp_ArenaChallengeStart>(); }
  // Set this before the start is sent and keep it until the end is built, which reads it again
  // through GetDefender.
  void SetDefender(int64_t uid) { m_nDefender = uid; }
  int64_t GetDefender() const { return m_nDefender; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_ArenaChallengeStart() = default;
  const char* GetPath() const override { return ApiNames::Path::kArenaFightStart; }
  void FillStartFields(CWireWriter& fields) override;

 private:
  int64_t m_nDefender = 0;
};
