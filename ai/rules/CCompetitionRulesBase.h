#pragma once
// The rules object of the running battle: the match state machine from
// Waiting to Report, rounds and round results, the objective counters of
// single-player missions and the scores of multiplayer modes, and the local
// player's result code. Only the host changes state and round results (it
// broadcasts them); other devices apply what they receive with the forced
// flag. The modes derive from it and override the objective test, its HUD,
// the number of rounds and a few entry steps.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "ai/rules/CompetitionTypes.h"

class CSerializer;
class CTableMng;
class ICompetitionHost;
class IFightEndPlayer;
struct SDamagePara;
struct SWebSavePlayerData;

class CCompetitionRulesBase {
 public:
  // The result code and its companion (always 3).
  struct SResult {
    int32_t m_nCode;
    int32_t m_nCompanion;
  };

  CCompetitionRulesBase();
  virtual ~CCompetitionRulesBase();
  CCompetitionRulesBase(const CCompetitionRulesBase&) = delete;
  CCompetitionRulesBase& operator=(const CCompetitionRulesBase&) = delete;

  // The room logic that holds the rules; without one no unforced state
  // change is made.
  void SetHost(ICompetitionHost* host) { m_pHost = host; }
  ICompetitionHost* GetHost() const { return m_pHost; }

  // Fills the level description of the room's level and starts Waiting;
  // the status of the fill.
  virtual int32_t Reset(const CTableMng* tables, int32_t levelId);
  virtual void Clear();
  virtual bool Serialize(CSerializer& serializer);
  virtual int32_t GetType() const { return -1; }
  virtual void OnEnterWaiting();
  virtual void OnEnterCountDown();
  virtual void OnEnterPlaying();
  virtual void OnEnterEnd();
  virtual void OnEnterReport();
  virtual int32_t GetMaxRounds() const { return 1; }
  virtual void CheckResult(float dt);
  virtual bool IsLastRound() const { return m_byRound >= GetMaxRounds(); }
  virtual void Update(float dt);
  virtual void UpdateWaiting(float dt);
  virtual void UpdateCountDown(float dt);
  virtual void UpdatePlaying(float dt);
  virtual void UpdateEnd(float dt);
  virtual void UpdateReport(float dt);
  virtual void UpdateObjectiveHud(float) {}
  // The local player's outcome at the end of a versus round: 1 won, 2 lost,
  // 3 draw.
  virtual int32_t GetOutcome() const;

  void SetState(int32_t state, bool forced);
  int32_t GetState() const { return m_nState; }
  int32_t GetRound() const { return m_byRound; }
  void SetRoundCounter(int32_t round) { m_byRound = static_cast<uint8_t>(round); }
  float GetRoundTime() const { return m_fRoundTime; }
  void SetRoundTime(float seconds) { m_fRoundTime = seconds; }
  float GetTotalTime() const { return m_fTotalTime; }
  int32_t GetRoundResult() const { return m_nRoundResult; }
  void SetRoundResult(int32_t result, bool forced);
  int32_t GetRedRoundsWon() const { return m_byRedRoundsWon; }
  int32_t GetBlueRoundsWon() const { return m_byBlueRoundsWon; }
  int32_t GetRedScore() const { return m_nRedScore; }
  int32_t GetBlueScore() const { return m_nBlueScore; }
  void SetRedScore(int32_t score) { m_nRedScore = score; }
  void SetBlueScore(int32_t score) { m_nBlueScore = score; }
  // The arena limits in game modes 201 to 203.
  float GetTimeLimit() const;
  int32_t GetScoreLimit() const;
  const SLevelInfoDesc& GetLevelInfoDesc() const { return m_LevelDesc; }
  int32_t GetCountDownSeconds() const { return m_nCountDownSeconds; }
  int32_t GetEndSubState() const { return m_nEndSubState; }
  void SetEndSubState(int32_t sub);

  void AddMonsterKill(int32_t monsterId);
  int32_t GetMonsterKills(int32_t monsterId) const;
  int32_t GetTotalKills() const;
  bool IsKillObjectiveReached() const;
  void SetEscapePoint(int32_t waypointId);
  int32_t GetEscapePoint() const { return m_nEscapePoint; }
  // Items picked up in the battle, by item id.
  void AddPickUp(int32_t itemId);
  int32_t GetPickUpCount(int32_t itemId) const;
  void SetCurrentWave(int32_t waveId) { m_nCurrentWave = waveId; }
  int32_t GetCurrentWave() const { return m_nCurrentWave; }

  // After each player death; the killer is the record's attacker.
  void OnPlayerKilled(int32_t victimId, const SDamagePara& damage);
  void RemovePlayerScore(int32_t playerId);
  // Deathmatch scores saturate at 255.
  int32_t GetDMScore(int32_t playerId) const;
  int32_t GetDMLeader() const;
  int32_t GetDMRank(int32_t playerId) const;
  const std::map<int32_t, uint8_t>& GetDMScores() const { return m_DMScores; }
  void SetDMScores(const std::map<int32_t, uint8_t>& scores) { m_DMScores = scores; }

  void GetResult(SResult* out) const;
  int32_t GetResultCode() const { return m_nResultCode; }
  void SetResultCode(int32_t code) { m_nResultCode = code; }
  void Test_ForceGameOver(bool win);

  // The fight-end report (CCompetitionRulesSettlement.cpp). The rating 0
  // to 5: other modes than the campaign 5 won and 1 otherwise; a campaign
  // level 0 unless met, else scored against its revive, time, combo and
  // head-shot targets. The ratings and rewards are decided here, on the
  // client, as the fight-end request carries them; the server checks them.
  int32_t AppraisePassLevel(const SBattleStatistics& local) const;
  // The rating into the statistics and my record (level result, last
  // fight, achievements, quests) and the level's rewards to the player.
  // Nothing without either.
  void SettleFightEnd(SWebSavePlayerData* mine, IFightEndPlayer* local);
  // What the settlement offers my record: (achievement id, value) and
  // (quest event type, parameter) in order.
  using SettlementEvents = std::vector<std::pair<int32_t, int32_t>>;
  void GetSettlementAchievements(int32_t rating, const SWebSavePlayerData& mine, SettlementEvents* out) const;
  void GetSettlementQuests(int32_t rating, IFightEndPlayer* local, SettlementEvents* out) const;
  // The level's coins and pop for the rating, after the loss scales (the
  // fast-join flag is cleared when it applied).
  void GetSettlementRewards(int32_t rating, int32_t* coins, int32_t* pop) const;
  // My record's fight-stat block from the player's statistics.
  void FillFightStat(SWebSavePlayerData* mine, IFightEndPlayer* local) const;
  // The opponent's level of an arena challenge (mode 201), remembered at
  // its first count-down; 0 none.
  void SetOpponentLevel(int32_t level) { m_nOpponentLevel = level; }
  int32_t GetOpponentLevel() const { return m_nOpponentLevel; }
  void LockLocalPlayerControl(bool lock);

 protected:
  // The common start of the single-player objective tests: false (and
  // result 3 when dead) while the local player is not alive.
  bool IsLocalPlayerAlive();
  // The objective HUD of counting modes and of timing modes.
  void ShowCountObjective(float dt, int32_t count, int32_t target);
  void ShowTimeObjective(float dt);
  // The blink timer's step; true when it wrapped to 0 this frame.
  bool StepBlink(float dt);
  int32_t GetGameMode() const;
  bool IsHost() const;
  bool CanSend() const;
  // The state message of the host for the type (103, 109, 116 or none).
  void SendStateMessage();
  // The count-down of the team and deathmatch modes.
  void StartCountDown();

  ICompetitionHost* m_pHost = nullptr;
  float m_fRoundTime = 0.0f;
  float m_fTotalTime = 0.0f;
  int32_t m_nState = kCompetitionInvalid;
  float m_fCountDownLeft = 0.0f;
  float m_fSecondAccumulator = 0.0f;
  int32_t m_nCountDownSeconds = 0;
  int32_t m_nEndSubState = 2;
  float m_fShowScoreTimer = 0.0f;
  float m_fNextRoundTimer = 0.0f;
  SLevelInfoDesc m_LevelDesc;
  std::map<int32_t, int32_t> m_MonsterKills;
  int32_t m_nEscapePoint = -1;
  int32_t m_nCurrentWave = -1;
  std::map<int32_t, int32_t> m_PickUps;
  std::map<int32_t, uint8_t> m_DMScores;
  int32_t m_nRedScore = 0;
  int32_t m_nBlueScore = 0;
  float m_fBlinkTimer = 0.0f;
  int32_t m_nBlink = 0;
  uint8_t m_byRound = 0;
  int32_t m_nRoundResult = kRoundContinue;
  uint8_t m_byBlueRoundsWon = 0;
  uint8_t m_byRedRoundsWon = 0;
  int32_t m_nResultCode = kResultUndecided;
  int32_t m_nResultCompanion = 3;
  int32_t m_nEndMusicStarted = 0;
  // The pass-time broadcast's timer, started when play first runs.
  float m_fPassTimeTimer = 0.0f;
  bool m_bPassTimeStarted = false;
  // The last frame's CanSend: a device turning host sends its round time.
  bool m_bSentAsHost = false;
  // A Report entry waits for the killer's-card purchase and runs once.
  bool m_bReportPending = false;
  bool m_bReportDone = false;
  // End sub-state 2 popped a scene this frame.
  bool m_bPoppedScene = false;
  int32_t m_nOpponentLevel = 0;
};
