#pragma once
// What the fighters' damage, death and revive reach in the battle, answered
// by the parts built so far: the game system's mode, looping sounds, the
// label table, my record's quest progress, the room logic's kill notices
// and rules, the rage meter, the fighters' kill counters, the battle HUD's
// kill hint and the battle report. The kill icons, the revive timer, the
// VIP rules' reaction, the arena bots and the kill signatures of the player
// records have no side here: their entries do nothing (or answer "none"),
// each marked. Installed in
// g_PlayerNeighbours.life by the program. Main thread only.
#include "GameSystem/src/player/IPlayerLifeServices.h"

class CNetRoomManager;

class CPlayerLifeServices : public IPlayerLifeServices {
 public:
  // The room logic may be null (no kill notices, no rules).
  explicit CPlayerLifeServices(CNetRoomManager* room) : m_pRoom(room) {}

  int GetGameMode() override;
  // The radar takes the hit's attacker from the fighter's damage handling.
  void MarkRadarHit(int32_t) override {}
  // The rage meter takes the local player's hits.
  void AddRage(float amount) override;
  // No weapon has a kill icon yet.
  int32_t GetKillIcon(int32_t) override { return -1; }
  // The battle HUD shows it while a battle scene exists.
  void ShowKillHint(const char* text) override;
  void AdvanceQuest(int32_t condition, int32_t value) override;
  // The killer's kill counter records the kill; a victim's death ends its
  // combo.
  void CreditKill(CActorPlayer* killer, const float* victimHead, bool headShot, const SDamagePara& record,
                  CRID victim) override;
  void CountDeath(CActorPlayer* victim) override;
  // The names and teams come from the fighters' records.
  bool AddKillNotice(const SPlayerKillReport& report) override;
  bool OnPlayerKilled(CActorPlayer* victim, const SDamagePara& record) override;
  // The VIP rules' reaction and the revive timer will come with the room
  // client and the battle screens.
  void OnVipPlayerDied(CActorPlayer*) override {}
  // The battle report over the battle, for the game mode and the rules'
  // result (the UI bridge's).
  void ShowDeathResult() override;
  void ShowReviveTimer(bool) override {}
  // The game system keeps no revive state yet.
  void OnRevive(CActorPlayer*) override {}
  std::string GetLabelText(const char* key) override;
  // The AI players will switch here.
  void SwitchHostileBots(int32_t) override {}
  // The player records keep no kill signatures yet.
  bool GetKillSignature(CActorPlayer*, int32_t*, int32_t*) override { return false; }

 private:
  CNetRoomManager* m_pRoom;
};
