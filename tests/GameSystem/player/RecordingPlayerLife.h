/*
 * Lets a test read back, as text, which life services a fighter called, with what and in what
 * order. Each line is "life", the method's name and its chosen arguments, written to a list the
 * caller passes in; the room double writes to a list of the same type, so sharing one shows the
 * order across both. Plain queries leave no line and answer from the public fields or fixed
 * numbers.
 */
#pragma once
// A recording double of what a fighter's damage, death and revive reach in
// the battle: the game mode is set by the test, looping sounds get handles
// 1, 2, ..., label texts come from a small table, and every other call is
// one line in the call list.
#include <map>
#include <string>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/system/GameNeighbourDoubles.h"

class CRecordingPlayerLife : public IPlayerLifeServices {
 public:
  explicit CRecordingPlayerLife(CallList* calls) : m_pCalls(calls) {}

  int GetGameMode() override { return m_nMode; }
  void MarkRadarHit(int32_t tag) override { m_pCalls->push_back("life MarkRadarHit " + std::to_string(tag)); }
  void AddRage(float amount) override { m_pCalls->push_back("life AddRage " + Num(amount)); }
  // The sum shows which flag came in: id 5 gives 1005 for a person and 2005 for a monster type.
  int32_t GetKillIcon(int32_t id, bool isMonsterType) override { return id + (isMonsterType ? 2000 : 1000); }
  void ShowKillHint(const char* text) override { m_pCalls->push_back(std::string("life ShowKillHint ") + text); }
  void AdvanceQuest(int32_t condition, int32_t value) override {
    m_pCalls->push_back("life AdvanceQuest " + std::to_string(condition) + " " + std::to_string(value));
  }
  void CreditKill(CActorPlayer* killer, const float*, bool headShot, const SDamagePara&, CRID victim) override {
    // A head shot is written as 1 or 0, so killer 3 and victim 40 give "life CreditKill 3 1 40".
    // The position and damage are left out.
    m_pCalls->push_back("life CreditKill " + std::to_string(killer->GetObjectId()) + " " + std::to_string(headShot) +
                        " " + std::to_string(static_cast<int32_t>(victim)));
  }
  void CountDeath(CActorPlayer* victim) override {
    m_pCalls->push_back("life CountDeath " + std::to_string(victim->GetObjectId()));
  }
  bool AddKillNotice(const SPlayerKillReport& report) override {
    m_pCalls->push_back("life AddKillNotice " + std::to_string(report.m_nKind) + " " +
                        std::to_string(report.m_nKillerId));
    // The line is written before the answer, so a refused notice is recorded too.
    return m_bRoomManager;
  }
  bool OnPlayerKilled(CActorPlayer* victim, const SDamagePara&) override {
    m_pCalls->push_back("life OnPlayerKilled " + std::to_string(victim->GetObjectId()));
    return true;
  }
  void OnVipPlayerDied(CActorPlayer*) override { m_pCalls->push_back("life OnVipPlayerDied"); }
  void ShowDeathResult() override { m_pCalls->push_back("life ShowDeathResult"); }
  void ShowReviveTimer(bool on) override { m_pCalls->push_back("life ShowReviveTimer " + std::to_string(on)); }
  void OnRevive(CActorPlayer*) override { m_pCalls->push_back("life OnRevive"); }
  std::string GetLabelText(const char* key) override {
    // The key is turned into a std::string for the search, so it must not be null; an unknown key
    // gives an empty text.
    const auto found = m_Labels.find(key);
    return found != m_Labels.end() ? found->second : std::string();
  }
  void SwitchHostileBots(int32_t monsterId) override {
    m_pCalls->push_back("life SwitchHostileBots " + std::to_string(monsterId));
  }
  // Both numbers are written even when the answer is false, so the pointers must be valid either
  // way.
  bool GetKillSignature(CActorPlayer*, int32_t* first, int32_t* second) override {
    *first = 11;
    *second = 22;
    return m_bSignature;
  }

  int m_nMode = 0;
  bool m_bRoomManager = true;
  bool m_bSignature = false;
  std::map<std::string, std::string> m_Labels;

 private:
  // Borrowed: the list must outlive this object and must not be null.
  CallList* m_pCalls;
};
