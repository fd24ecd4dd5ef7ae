#pragma once
// What the fighters' damage, death and revive reach in the battle: the game
// system's mode, the label table, my record's quest progress, the player
// records' kill signatures, the room logic's kill notices and rules, the
// rage meter, the fighters' kill counters, the kill icons, the hostile
// bots' brains, the battle HUD's kill hint, the revive-now offer and the
// battle report. The room's reaction to a VIP's death belongs to the room
// logic (the host chooses the next one). Installed in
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
  // The kill silhouette's icon of the weapon or the aircraft.
  int32_t GetKillIcon(int32_t id, bool isMonsterType) override;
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
  // The room tells of a VIP's death and the host chooses the next one.
  void OnVipPlayerDied(CActorPlayer* victim) override;
  // The battle report over the battle, for the game mode and the rules'
  // result (the UI bridge's).
  void ShowDeathResult() override;
  // The revive-now offer stands (on) or goes.
  void ShowReviveTimer(bool on) override;
  // The game system keeps no revive state yet.
  void OnRevive(CActorPlayer*) override {}
  std::string GetLabelText(const char* key) override;
  // Every bot with a brain hostile to the local player's team.
  void SwitchHostileBots(int32_t monsterId) override;
  // The player record of the fighter's user id: its chosen special text
  // and special sound.
  bool GetKillSignature(CActorPlayer* player, int32_t* first, int32_t* second) override;

 private:
  CNetRoomManager* m_pRoom;
};
