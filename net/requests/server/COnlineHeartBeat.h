#pragma once
// The heart-beat timer, run from the per-frame update: while the online
// clock runs, every 30 s of frame time is one beat; outside a battle the
// beats counted so far are reported with "server/heart" and counting starts
// again from 0; during a battle (or while a report is under way) they add
// up until they can be sent. Main thread only.
#include <cstdint>

class CGameHttp_Server_Heart;

class COnlineHeartBeat {
 public:
  static constexpr float kBeatSeconds = 30.0f;
  // Beats kept at most while none can be sent (a day's worth).
  static constexpr int32_t kMaxBeats = 2880;

  // Null: the shared "server/heart" request.
  explicit COnlineHeartBeat(CGameHttp_Server_Heart* heart = nullptr) : m_pHeart(heart) {}
  void Update(float dt, bool inBattle);
  int32_t PendingBeats() const { return m_nBeats; }

 private:
  CGameHttp_Server_Heart* m_pHeart;
  float m_fAccumulated = 0.0f;
  int32_t m_nBeats = 0;
};
