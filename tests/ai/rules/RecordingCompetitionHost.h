/*
 * Gives the rules tests a controlled room to play in. The double answers the rules' questions from
 * public fields that a test sets beforehand, and turns most of their commands into text lines in a
 * call list; a few commands are kept as plain state instead. The fixture writes a small level
 * table, installs the recording room and console as globals, and saves the game settings. A test
 * gets its rules from Make, which connects them to the double and resets them, then drives them by
 * frames and reads the call list, messages and log. TearDown undoes the global installs.
 */
#pragma once
// A recording double of the room logic around the match rules, and a
// fixture that installs it with the recording room (host flag and game
// messages) and a console that keeps the log lines.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/ICompetitionHost.h"

class CRecordingCompetitionHost : public ICompetitionHost {
 public:
  // The list is borrowed, not owned, and must outlive the double.
  explicit CRecordingCompetitionHost(CallList* calls) : m_pCalls(calls) {}

  int32_t GetGameMode() override { return m_nGameMode; }
  float GetTimeScale() override { return m_fTimeScale; }
  // Numbers become part of the line, so a test that searches for a call has to spell its arguments
  // exactly as they are formatted here.
  void EaseTimeScale(float ratio, float seconds) override { Log("EaseTimeScale " + Num(ratio) + " " + Num(seconds)); }
  void EaseGreyScreen(float level, float seconds) override { Log("EaseGreyScreen " + Num(level) + " " + Num(seconds)); }
  void SetPauseDelay(float seconds) override { Log("SetPauseDelay " + Num(seconds)); }
  void ResumeGame() override { Log("ResumeGame"); }
  bool IsBattleRunning() override { return true; }
  void PlayInterfaceSound(const char* name) override { Log(std::string("PlayInterfaceSound ") + name); }
  void StartBattleEndMusic() override { Log("StartBattleEndMusic"); }
  void PostUIEvent(const char*) override {}
  int GetRunningSceneTag() override { return m_nSceneTag; }
  // Also moves the scene tag to 1, so rules that ask for the running scene after the pop see the
  // change.
  void PopScene() override {
    Log("PopScene");
    m_nSceneTag = 1;
  }
  bool HasLocalPlayer() override { return m_bLocalPlayer; }
  int32_t GetLocalPlayerId() override { return m_nLocalId; }
  int32_t GetLocalPlayerLifeState() override { return m_nLifeState; }
  int32_t GetLocalPlayerTeam() override { return m_nLocalTeam; }
  // Kept as a flag, not logged: a test sees the latest lock state but not how often it was set.
  void LockLocalPlayerControl(bool lock) override { m_bLocked = lock; }
  void ReviveLocalPlayerAtPoint() override { Log("ReviveLocalPlayerAtPoint"); }
  void ReviveAIPlayersAtPoints() override { Log("ReviveAIPlayersAtPoints"); }
  int32_t GetChallengeOpponentLevel() override { return m_nOpponentLevel; }
  // The index operator adds a missing team with a count of 0, so asking for an unlisted team reads
  // as an empty one.
  int GetTeamCount(int32_t team) override { return m_TeamCounts[team]; }
  int GetTeamAliveCount(int32_t team) override { return m_AliveCounts[team]; }
  int GetRemotePlayerCount() override { return m_nRemotePlayers; }
  // On false the output is left untouched, so the caller may use the team only after a true
  // result.
  bool GetLivingObjTeam(int32_t id, int32_t* team) override {
    const auto found = m_Teams.find(id);
    if (found == m_Teams.end()) return false;
    *team = found->second;
    return true;
  }
  // Only the presence of the key counts. An entry whose value is false would still make the player
  // a VIP.
  bool IsTeamVIP(int32_t id) override { return m_VIPs.count(id) != 0; }
  void SelectVIP(int32_t team, int32_t excluded) override {
    Log("SelectVIP " + std::to_string(team) + " " + std::to_string(excluded));
  }
  void StartPlayers() override { Log("StartPlayers"); }
  void RebalanceTeams() override { Log("RebalanceTeams"); }
  void SetLocalRoomState(int32_t state) override { Log("SetLocalRoomState " + std::to_string(state)); }
  void SetRoomStatus(int32_t status) override { Log("SetRoomStatus " + std::to_string(status)); }
  void SetAutoReadyMode(bool on) override { Log(std::string("SetAutoReadyMode ") + (on ? "on" : "off")); }
  // The calls with empty bodies leave no trace, so a test cannot tell whether they were made.
  void HideRulesHud() override {}
  void ShowCountDown(int seconds) override { Log("ShowCountDown " + std::to_string(seconds)); }
  void HideCountDown() override {}
  // Each call overwrites the last one, so a test that looks for a blink has to check after every
  // frame.
  void ShowObjective(bool visible, bool blink, int kind, int current, int target) override {
    m_Objective = {visible, blink, kind, current, target};
  }
  void SetBattleOutcome(int32_t outcome) override { Log("SetBattleOutcome " + std::to_string(outcome)); }
  void UpdateWaveSystem(float) override {}
  void UpdateDropItems(float) override {}
  int32_t GetWaveCounter() override { return m_nWaves; }
  // One ahead of the counter: with 0 waves counted the number shown is 1.
  int32_t GetShownWaveNumber() override { return m_nWaves + 1; }
  // Destroyed objects are reported for the one configured kind only, so a rule asking for the
  // wrong kind sees 0.
  int32_t GetDestroyedTaskObjects(int32_t kind) override { return kind == m_nDefendedKind ? m_nDestroyed : 0; }
  bool IsKillCameraRunning() override { return false; }
  bool IsKillerCardPurchaseOpen() override { return m_bPurchaseOpen; }
  bool IsKillerCardShowing() override { return false; }
  void OnMatchEnded(int32_t code, int32_t outcome) override {
    Log("OnMatchEnded " + std::to_string(code) + " " + std::to_string(outcome));
  }
  void OnMatchReport(int32_t code) override { Log("OnMatchReport " + std::to_string(code)); }
  // No game over is ever forced here, and the output flag is not written.
  bool TakeForcedGameOver(bool*) override { return false; }

  struct SObjective {
    bool visible, blink;
    int kind, current, target;
  };

  // The defaults describe an ordinary running match: local player 7 alive on team 1, two living
  // players in each team and normal time speed. A test changes only what its case is about.
  int32_t m_nGameMode = 0;
  float m_fTimeScale = 1.0f;
  int m_nSceneTag = 1;
  bool m_bLocalPlayer = true;
  int32_t m_nLocalId = 7;
  int32_t m_nLifeState = 0;
  int32_t m_nLocalTeam = 1;
  bool m_bLocked = false;
  std::map<int32_t, int> m_TeamCounts{{1, 2}, {2, 2}};
  std::map<int32_t, int> m_AliveCounts{{1, 2}, {2, 2}};
  int m_nRemotePlayers = 1;
  std::map<int32_t, int32_t> m_Teams;
  std::map<int32_t, bool> m_VIPs;
  int32_t m_nWaves = 0;
  int32_t m_nDefendedKind = -1;
  int32_t m_nDestroyed = 0;
  bool m_bPurchaseOpen = false;
  int32_t m_nOpponentLevel = 0;
  SObjective m_Objective{};

 private:
  void Log(const std::string& line) { m_pCalls->push_back(line); }
  CallList* m_pCalls;
};

// A level row of each mode the tests play: 2001 a training level (game mode
// 0, 10 kills), 2002 a versus level (game mode 301, 300 s, score limit 5),
// 2003 a defence level (allowance 2, kind 40), 2004 an escape level (60 s,
// point 9).
class CompetitionRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each pair is a column index and its text; the first row is the header. Level 2003, for
    // instance, has object kind 40 in column 21 and its allowance of 2 in column 22.
    const std::string path = m_files.WriteRows(
        "LevelTable.txt", WideRows(60, {{{0, "LevelID"}},
                                        {{0, "1"}, {3, "0"}, {13, "0"}, {16, "-1"}, {23, "0"}},
                                        {{0, "2001"}, {3, "0"}, {13, "0"}, {15, "10"}, {16, "600"}},
                                        {{0, "2002"}, {3, "301"}, {13, "101"}, {16, "300"}, {23, "5"}},
                                        {{0, "2003"}, {3, "101"}, {13, "5"}, {16, "300"}, {21, "40"}, {22, "2"}},
                                        {{0, "2004"}, {3, "101"}, {13, "4"}, {16, "60"}, {19, "9"}}}));
    ASSERT_EQ(m_tables.AddTable("LevelTable.txt", new CExcelLevel(0, path.c_str(), nullptr)), 1);
    g_GameNeighbours.room = &m_room;
    IDebugConsole::Install(&m_console);
    // A full copy, so a test may change any setting without affecting the tests that run after it.
    m_saved = g_GameSettings;
  }
  void TearDown() override {
    // The room and console are members of this fixture, so the global pointers to them must be
    // cleared before it is destroyed.
    g_GameNeighbours.room = nullptr;
    IDebugConsole::Install(nullptr);
    g_GameSettings = m_saved;
  }

  // The rules of the mode on the level, reset and held by the double.
  std::unique_ptr<CCompetitionRulesBase> Make(CCompetitionRulesBase* rules, int32_t levelId) {
    // Takes ownership first, so the caller can pass a plain new expression.
    std::unique_ptr<CCompetitionRulesBase> held(rules);
    // Must come before Reset, which already calls the host, for example to lock the local player's
    // control.
    held->SetHost(&m_host);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_EQ(held->Reset(&m_tables, levelId), 0);
    return held;
  }
  // Frames of a sixtieth of a second until the state changes or `frames`
  // pass; the frames taken.
  int StepUntilChange(CCompetitionRulesBase& rules, int frames) {
    const int32_t from = rules.GetState();
    for (int i = 1; i <= frames; ++i) {
      rules.Update(1.0f / 60.0f);
      if (rules.GetState() != from) return i;
    }
    // One more than the limit means that no change was seen, which keeps it distinct from a change
    // in the last frame.
    return frames + 1;
  }
  // Matches any part of a line, so a test can name just the id or state it cares about.
  bool Logged(const std::string& part) const {
    for (const std::string& line : m_console.m_Lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<uint16_t> MessageIds() const {
    std::vector<uint16_t> ids;
    for (const auto& message : m_room.m_Messages) ids.push_back(message.id);
    return ids;
  }

  TableTestFiles m_files;
  CTableMng m_tables;
  // Shared by the room and the double, so calls to either land in one list in the order they
  // happened. Declared before both, it is also destroyed after them.
  CallList m_calls;
  CRecordingRoom m_room{&m_calls};
  CRecordingCompetitionHost m_host{&m_calls};
  CRecordingConsole m_console;
  SGameSettings m_saved;
};
