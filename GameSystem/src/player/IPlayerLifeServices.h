#pragma once
// What a fighter's damage, death and revive reach in the battle that lives
// elsewhere: the game mode, looping sounds, the radar and the rage meter,
// kill icons, hints and quest progress, kill credit, the room's kill
// notices, the rules' and the room's death handlers, the HUD's revive
// timer and death result, the game system's revive hook and the texts of
// the label table. Installed in g_PlayerNeighbours.life; without it the
// fighter is in offline mode and every step that needs one of these is
// skipped. Main thread only.
#include <cstdint>
#include <string>

#include "Actor/src/object/CRID.h"

class CActorPlayer;
struct SDamagePara;

// One line of the kill-notice feed as the fighter reports it; the room
// adds the names and teams.
struct SPlayerKillReport {
  // 0 a kill, 1 an assist.
  int32_t m_nKind = 0;
  int32_t m_nKillerId = -1;
  int32_t m_nVictimId = -1;
  int32_t m_bHeadShot = 0;
  int32_t m_bMelee = 0;
  int32_t m_nWeaponId = 0;
  int32_t m_nKillIcon = -1;
};

class IPlayerLifeServices {
 public:
  virtual ~IPlayerLifeServices() = default;

  // 0 offline, 101 campaign, 201 to 203 arena, 301 and 302 real time.
  virtual int GetGameMode() = 0;
  // The radar marks a hit on the local player.
  virtual void MarkRadarHit(int32_t tag) = 0;
  // The rage meter hears of every hit's amount.
  virtual void AddRage(float amount) = 0;
  // The kill icon of a weapon id, or with isMonsterType of a kill-streak
  // aircraft's type (0 to 3); -1 for none.
  virtual int32_t GetKillIcon(int32_t id, bool isMonsterType) = 0;
  // The battle HUD's kill hint (UTF-8).
  virtual void ShowKillHint(const char* text) = 0;
  // The local player's quest progress of a condition.
  virtual void AdvanceQuest(int32_t condition, int32_t value) = 0;
  // The killer's kill counter takes the kill (its OnKill with -1, the
  // victim's head, the head-shot flag, 0, the record and the victim).
  virtual void CreditKill(CActorPlayer* killer, const float* victimHead, bool headShot, const SDamagePara& record,
                          CRID victim) = 0;
  // The victim's kill counter records its death (versus modes).
  virtual void CountDeath(CActorPlayer* victim) = 0;
  // The room's kill-notice list; false without a room manager.
  virtual bool AddKillNotice(const SPlayerKillReport& report) = 0;
  // The rules' death handler; false without rules.
  virtual bool OnPlayerKilled(CActorPlayer* victim, const SDamagePara& record) = 0;
  virtual void OnVipPlayerDied(CActorPlayer* victim) = 0;
  // The battle UI shows the death result of the current rules.
  virtual void ShowDeathResult() = 0;
  // The fight scene's revive timer (the offer to revive at once).
  virtual void ShowReviveTimer(bool on) = 0;
  // The game system's hook at the start of every revive.
  virtual void OnRevive(CActorPlayer* player) = 0;
  // The label row's text of the key (a format for the notices); empty
  // when there is none.
  virtual std::string GetLabelText(const char* key) = 0;
  // Every bot hostile to the local player's team takes the monster
  // description (arena difficulty).
  virtual void SwitchHostileBots(int32_t monsterId) = 0;
  // The two kill-signature values of a player's record; false without one.
  virtual bool GetKillSignature(CActorPlayer* player, int32_t* first, int32_t* second) = 0;
};
