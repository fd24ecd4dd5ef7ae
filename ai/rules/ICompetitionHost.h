#pragma once
// What the match rules need of the room logic that holds them and of the
// battle around it: players and teams, the local player, the game system's
// mode, clock effects and HUD, and the battle steps the rules drive. The
// offline room core that comes with the fighter implements it; until then
// the rules run against whatever is installed (tests install doubles).
// Host flag and message sending are the room's (IRoomServices). Main thread
// only; not owned by the rules.
#include <cstdint>

class ICompetitionHost {
 public:
  virtual ~ICompetitionHost() = default;

  // The game system.
  virtual int32_t GetGameMode() = 0;
  // The current slow-motion scale (1 when none).
  virtual float GetTimeScale() = 0;
  virtual void EaseTimeScale(float ratio, float seconds) = 0;
  virtual void EaseGreyScreen(float level, float seconds) = 0;
  virtual void SetPauseDelay(float seconds) = 0;
  virtual void ResumeGame() = 0;
  // A battle state is current.
  virtual bool IsBattleRunning() = 0;
  virtual void PlayInterfaceSound(const char* name) = 0;
  virtual void StartBattleEndMusic() = 0;
  virtual void PostUIEvent(const char* name) = 0;
  // The running scene's tag (1 the battle scene); PopScene pops it.
  virtual int GetRunningSceneTag() = 0;
  virtual void PopScene() = 0;

  // The players.
  virtual bool HasLocalPlayer() = 0;
  virtual int32_t GetLocalPlayerId() = 0;
  // 0 alive, 2 dead.
  virtual int32_t GetLocalPlayerLifeState() = 0;
  virtual int32_t GetLocalPlayerTeam() = 0;
  virtual void LockLocalPlayerControl(bool lock) = 0;
  // The local player back at a revive point (rounds after the first), and
  // every AI fighter likewise.
  virtual void ReviveLocalPlayerAtPoint() = 0;
  virtual void ReviveAIPlayersAtPoints() = 0;
  // The level of the challenged opponent whose room player is a person
  // (not an AI); 0 when there is none.
  virtual int32_t GetChallengeOpponentLevel() = 0;
  virtual int GetTeamCount(int32_t team) = 0;
  virtual int GetTeamAliveCount(int32_t team) = 0;
  // Remote players of the room; AI players are not counted.
  virtual int GetRemotePlayerCount() = 0;
  // The team of the living object of a runtime id; false when the id names
  // no living object.
  virtual bool GetLivingObjTeam(int32_t runtimeId, int32_t* team) = 0;
  // The player is its team's VIP.
  virtual bool IsTeamVIP(int32_t runtimeId) = 0;
  // The room logic's choice of a team's VIP (message 112).
  virtual void SelectVIP(int32_t team, int32_t excluded) = 0;
  // The room logic's play-start step over all players.
  virtual void StartPlayers() = 0;
  // The team colours rebalanced before a next round (game mode 301).
  virtual void RebalanceTeams() = 0;
  virtual void SetLocalRoomState(int32_t state) = 0;
  virtual void SetRoomStatus(int32_t status) = 0;
  virtual void SetAutoReadyMode(bool on) = 0;

  // The HUD: count-down, objective and finish elements.
  virtual void HideRulesHud() = 0;
  virtual void ShowCountDown(int seconds) = 0;
  virtual void HideCountDown() = 0;
  virtual void ShowObjective(bool visible, bool blink, int kind, int current, int target) = 0;
  // The combo bar empties (a host without one has nothing to clear).
  virtual void ClearComboTimer() {}
  // The outcome the battle scene shows (1 won, 2 lost, 3 draw, 0 none).
  virtual void SetBattleOutcome(int32_t outcome) = 0;

  // The battle steps.
  virtual void UpdateWaveSystem(float dt) = 0;
  virtual void UpdateDropItems(float dt) = 0;
  // The wave counter and the wave number shown (counter + 1 while a wave
  // runs).
  virtual int32_t GetWaveCounter() = 0;
  virtual int32_t GetShownWaveNumber() = 0;
  virtual int32_t GetDestroyedTaskObjects(int32_t kind) = 0;
  virtual bool IsKillCameraRunning() = 0;
  // A purchase from the killer's card is open; the card is showing.
  virtual bool IsKillerCardPurchaseOpen() = 0;
  virtual bool IsKillerCardShowing() = 0;

  // The end of the match, after the rules' own steps: the effects of the
  // outcome (victory bonus, top lists, kill camera, bullet time) and the
  // battle report message of the local player.
  virtual void OnMatchEnded(int32_t resultCode, int32_t outcome) = 0;
  // The report: monsters, AI fighters and task objects die, the passed
  // level is recorded (won campaign), the fight end is reported and the
  // report screen shown.
  virtual void OnMatchReport(int32_t resultCode) = 0;
  // A forced game over asked by the debug console, taken once; false in
  // builds without the console.
  virtual bool TakeForcedGameOver(bool* win) = 0;
};
