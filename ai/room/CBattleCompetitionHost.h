#pragma once
// What the match rules of a battle reach: the game system's mode, time
// scale, grey screen and pause, the director's scenes, the battle music,
// the player manager's fighters and teams, living objects by runtime id,
// interface sounds, UI events, the room logic's states, the waves, the
// drops, the task objects, the AI manager, the passed-level save and the
// fighter's control locks. The room's VIP choice, team balancing and
// auto-ready mode go to the room logic, which hands this host to the rules
// it makes. Main thread only.
#include "ai/rules/ICompetitionHost.h"

class CActorPlayer;
class CNetRoomManager;

class CBattleCompetitionHost : public ICompetitionHost {
 public:
  explicit CBattleCompetitionHost(CNetRoomManager* room) : m_pRoom(room) {}

  int32_t GetGameMode() override;
  float GetTimeScale() override;
  void EaseTimeScale(float ratio, float seconds) override;
  void EaseGreyScreen(float level, float seconds) override;
  void SetPauseDelay(float seconds) override;
  void ResumeGame() override;
  bool IsBattleRunning() override;
  void PlayInterfaceSound(const char* name) override;
  void StartBattleEndMusic() override;
  void PostUIEvent(const char* name) override;
  // -1 without a running scene. Popping goes through the UI bridge (none
  // without one).
  int GetRunningSceneTag() override;
  void PopScene() override;

  bool HasLocalPlayer() override { return Local() != nullptr; }
  // Players are named by runtime id; -1 without a local player.
  int32_t GetLocalPlayerId() override;
  // Alive while there is no local player.
  int32_t GetLocalPlayerLifeState() override;
  int32_t GetLocalPlayerTeam() override;
  // Locking stops the fighter's movement first.
  void LockLocalPlayerControl(bool lock) override;
  void ReviveLocalPlayerAtPoint() override;
  void ReviveAIPlayersAtPoints() override;
  // The challenge's opponents fight as bots of the arena's own rows: no
  // opponent profile of a person is held, so no opponent level.
  int32_t GetChallengeOpponentLevel() override { return 0; }
  int GetTeamCount(int32_t team) override;
  int GetTeamAliveCount(int32_t team) override;
  int GetRemotePlayerCount() override;
  bool GetLivingObjTeam(int32_t runtimeId, int32_t* team) override;
  bool IsTeamVIP(int32_t runtimeId) override;
  // The room's VIP choice, team balancing and auto-ready mode are the room
  // logic's.
  void SelectVIP(int32_t team, int32_t excludedNetId) override;
  // Play starts with everyone ranked by net id.
  void StartPlayers() override;
  void RebalanceTeams() override;
  void SetLocalRoomState(int32_t state) override;
  void SetRoomStatus(int32_t status) override;
  void SetAutoReadyMode(bool on) override;

  // The HUD's objective and count-down hints.
  void HideRulesHud() override;
  void ShowCountDown(int seconds) override;
  void HideCountDown() override;
  void ShowObjective(bool visible, bool blink, int kind, int current, int target) override;
  void ClearComboTimer() override;
  // Kept for the battle scene to show.
  void SetBattleOutcome(int32_t outcome) override { m_nOutcome = outcome; }
  int32_t GetBattleOutcome() const { return m_nOutcome; }

  void UpdateWaveSystem(float dt) override;
  void UpdateDropItems(float dt) override;
  int32_t GetWaveCounter() override;
  int32_t GetShownWaveNumber() override;
  int32_t GetDestroyedTaskObjects(int32_t kind) override;
  bool IsKillCameraRunning() override;
  // The killer's card through the UI bridge: a purchase from it under way
  // (End and Report wait), its weapon buy box open (arena rules pause).
  bool IsKillerCardPurchaseOpen() override;
  bool IsKillerCardShowing() override;

  // Offline and campaign: the monsters and bots left walk to the level's
  // exits. A won match gives the fighter its end-of-match pop. Bullet
  // time ends; a won offline or campaign match shows its last kill in the
  // kill camera when one was recorded. The records keep no top lists: the
  // match's best values go nowhere.
  void OnMatchEnded(int32_t resultCode, int32_t outcome) override;
  // Monsters, AI fighters and task objects die; a won offline level is
  // recorded as passed and the passed-levels file written; the fight-end
  // report settles the fight (through g_GameNeighbours.recordBattle) and
  // the report screen opens.
  void OnMatchReport(int32_t resultCode) override;
  // Only the debug console forces a game over; this build has none.
  bool TakeForcedGameOver(bool*) override { return false; }

 private:
  static CActorPlayer* Local();
  void RecordPassedLevel(int32_t resultCode);

  CNetRoomManager* m_pRoom;
  int32_t m_nOutcome = 0;
};
