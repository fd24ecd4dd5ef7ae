#pragma once
// "server/heart": reports beats of online time ("online_sec" = beats x 30).
// The server counts at most the time since its last credit plus one beat;
// on code 0 the beats it counted ("online_sec" of the reply) join the
// confirmed beats, and today's counted seconds ("day_online_sec") become my
// record's. Sent in the background, without a box.
#include <cstdint>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Server_Heart : public CGameHttpBase {
 public:
  static CGameHttp_Server_Heart* GetSharedInstance() { return SharedInstance<CGameHttp_Server_Heart>(); }
  // The beats the next send reports (at least 1).
  void SetBeats(int32_t beats) { m_nBeats = beats; }
  int32_t GetBeats() const { return m_nBeats; }
  // Beats the server confirmed since the count was last reset.
  int32_t GetConfirmedBeats() const { return m_nConfirmedBeats; }
  void SetConfirmedBeats(int32_t beats) { m_nConfirmedBeats = beats; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Server_Heart() = default;
  const char* GetPath() const override { return ApiNames::Path::kServerHeart; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nBeats = 0;
  int32_t m_nConfirmedBeats = 0;
};
