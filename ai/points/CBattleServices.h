#pragma once
// The battle services of the AI and game modes as the battle world asks for
// them: the AI manager (making CMonster actors), the wave system (on the
// battle's wave host), the interaction-point manager, the tutorial state,
// the revive-point manager and the rage meter made for their battle slots, the planted interaction
// points handed to the manager, and the process's video playback and screen
// fade. The shell installs one in
// g_PlayerNeighbours.services. Main thread only.
#include "GameSystem/src/player/IBattleServices.h"
#include "ai/monster/CMonsterFactory.h"
#include "ai/waves/CBattleWaveHost.h"

class CNetRoomManager;

class CBattleServices : public IBattleServices {
 public:
  // The room logic holding the rules the waves report to; may be null.
  explicit CBattleServices(CNetRoomManager* room = nullptr) : m_WaveHost(room) {}

  IBattleSubsystem* CreateSubsystem(int slot, CGameState* state) override;
  // Dropped (with a log line) while the battle has no interaction-point
  // manager.
  void AddInteractPoint(const SInteractPointRecord& record) override;
  void PlayVideo(const char* name) override;
  void ResetVideoPlayback() override;
  void UpdateVideoPlayback(float dt) override;
  void DrawScreenFade(float frameTime) override;

 private:
  CMonsterFactory m_MonsterFactory;
  CBattleWaveHost m_WaveHost;
};
