#pragma once
// What the match rules of an offline battle reach, answered by the parts
// built so far: the game system's mode, time scale and pause, the player
// manager's fighters and teams, living objects by runtime id, interface
// sounds, UI events, the room logic's states, the waves, the drops, the
// task objects, the AI manager and the fighter's control locks. The rules
// HUD (count-down, objective), the grey screen, the battle scene and its
// end music, AI fighters, the killer's card, the outcome's effects and the
// report screen are not built yet: their entries do nothing (or answer
// "none"), each marked. The room's VIP choice, team balancing and auto-ready
// mode go to the room logic, which hands this host to the rules it makes.
// Main thread only.
#include "ai/rules/ICompetitionHost.h"

class CActorPlayer;
class CNetRoomManager;

class CBattleCompetitionHost : public ICompetitionHost {
 public:
  explicit CBattleCompetitionHost(CNetRoomManager* room) : m_pRoom(room) {}

  int32_t GetGameMode() override;
  float GetTimeScale() override;
  void EaseTimeScale(float ratio, float seconds) override;
  // The grey screen will ease here.
  void EaseGreyScreen(float, float) override {}
  void SetPauseDelay(float seconds) override;
  void ResumeGame() override;
  bool IsBattleRunning() override;
  void PlayInterfaceSound(const char* name) override;
  // The battle scene's end music will start here.
  void StartBattleEndMusic() override {}
  void PostUIEvent(const char* name) override;
  // The battle scene will answer and pop: no scene of ours runs yet.
  int GetRunningSceneTag() override { return -1; }
  void PopScene() override {}

  bool HasLocalPlayer() override { return Local() != nullptr; }
  // Players are named by runtime id; -1 without a local player.
  int32_t GetLocalPlayerId() override;
  // Alive while there is no local player.
  int32_t GetLocalPlayerLifeState() override;
  int32_t GetLocalPlayerTeam() override;
  // Locking stops the fighter's movement first.
  void LockLocalPlayerControl(bool lock) override;
  void ReviveLocalPlayerAtPoint() override;
  // AI fighters will revive here.
  void ReviveAIPlayersAtPoints() override {}
  // The player-record store holds no opponent profiles yet: no opponent.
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

  // Bullet time ends; a won offline or campaign match shows its last kill
  // in the kill camera when one was recorded; the outcome's other effects and the battle
  // report message will come with the battle scene.
  void OnMatchEnded(int32_t resultCode, int32_t outcome) override;
  // Monsters and task objects die; the fight-end report settles the fight
  // (through g_GameNeighbours.recordBattle) and the report screen opens.
  // The offline passed-level record will come with the battle scene.
  void OnMatchReport(int32_t resultCode) override;
  // Only the debug console forces a game over; this build has none.
  bool TakeForcedGameOver(bool*) override { return false; }

 private:
  static CActorPlayer* Local();

  CNetRoomManager* m_pRoom;
  int32_t m_nOutcome = 0;
};
