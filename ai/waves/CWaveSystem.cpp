/*
 * Runs a level's waves as a state machine stepped by Update. SetWaveFile must come before Build,
 * and Build before StartFirstWave, because Update and CountKill do nothing without the generator
 * manager. LoadWave clears the last wave, copies the new row and enters the count-down; SetState
 * does the one-time work of entering a state, while Update does the work of staying in it. Kills
 * and playing time collect until the goal is met, which leads through Victory to Report. Report
 * does not end by itself: it lasts until another wave is loaded.
 */
#include "ai/waves/CWaveSystem.h"

#include <cstring>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/levels/WaveTableReaders.h"
#include "ai/manager/CAIManager.h"
#include "ai/waves/CZombieGeneratorManager.h"
#include "ai/waves/IWaveHost.h"

namespace {

constexpr int32_t kLocalPlayerDead = 2;
constexpr float kBlinkPeriod = 0.5f;
constexpr float kReportPauseDelay = 0.2f;

const char* StateName(int state) {
  // Indexed by EWaveState, so the names must keep the order of its values.
  static const char* const kNames[] = {"Invalid", "CountDown", "Gaming", "Victory", "Report"};
  return state >= 0 && state <= CWaveSystem::kReport ? kNames[state] : "None";
}

void KillAllMonsters() {
  if (CAIManager* monsters = CAIManager::GetSingleton()) monsters->KillAllMonsters();
}

}  // namespace

CWaveSystem::CWaveSystem(IWaveHost* host) : CSingleton<CWaveSystem>(this), m_pHost(host) {}

// Defined here because deleting the generators needs their whole class, which the header only
// declares.
CWaveSystem::~CWaveSystem() { DestroyGenerators(); }

void CWaveSystem::SetWaveFile(const char* name) {
  // The name becomes a table file name: a plain name of the level or the
  // package, never a way out of them.
  const size_t length = name != nullptr ? std::strlen(name) : 0;
  // The limit counts the terminator, so the longest name taken has 259 characters. A refused name
  // leaves the earlier one and its flag as they were.
  if (length == 0 || length >= kMaxWaveFileName || std::strchr(name, '/') != nullptr ||
      std::strchr(name, '\\') != nullptr || std::strstr(name, "..") != nullptr) {
    GameLog("Error: CWaveSystem::SetWaveFile() refused an unsafe or over-long wave table name");
    return;
  }
  std::memcpy(m_szWaveFile, name, length + 1);
  m_bWaveFileSet = true;
}

// The new manager has no wave yet; LoadWave fills it. A second call keeps the existing manager and
// its spawning state.
void CWaveSystem::Build() {
  if (IsBuilt()) return;
  if (!m_bWaveFileSet) {
    GetConsole()->Print(1, "Failed: CWaveSystem::Build(), because the WaveFile isn't built\n");
    return;
  }
  m_pGenerators = std::make_unique<CZombieGeneratorManager>();
}

// Also makes IsBuilt false, which stops Update and the counting of kills. It may be called
// repeatedly: release and the destructor both come here.
void CWaveSystem::DestroyGenerators() {
  if (m_pGenerators != nullptr) m_pGenerators->Clear();
  m_pGenerators.reset();
}

bool CWaveSystem::IsMode(int mode) const { return m_pHost != nullptr && m_pHost->GetCompetitionMode() == mode; }

void CWaveSystem::StartFirstWave(int32_t id) {
  m_nWavesCompleted = 0;
  m_fLoopScale = 1.0f;
  m_nFirstWaveId = id <= 0 ? 1 : id;
  LoadWave(m_nFirstWaveId, 1.0f);
}

void CWaveSystem::LoadWave(int32_t id, float scale) {
  GameLog("LoadWave ID=%d", int{id});
  CGameSystem* system = ActiveGameSystem();
  const CTableMng* tables = system != nullptr ? system->GetTableMng() : nullptr;
  SLevelWaveDesc row;
  // The id is compared as well, so a row that was read but belongs to another wave counts as
  // missing.
  const bool read =
      FillLevelWaveDesc(tables, id, &row, m_szWaveFile, g_GameSettings.n_MaxNumLivingCharactors, GetConsole()) >= 0 &&
      row.m_nWaveId == id;
  if (m_pHost != nullptr) m_pHost->ResetLocalPlayerView();
  m_Kills.clear();
  m_fPlayingTime = 0.0f;
  // Invalid comes first so that a failed load stays there, where Update does nothing.
  SetState(kInvalid);
  if (m_pHost != nullptr) m_pHost->ResetSlowCamera();
  if (m_pGenerators != nullptr) m_pGenerators->Clear();
  if (!read) {
    // A wave the table lacks would spawn monsters of id -1 forever.
    GetConsole()->Print(1, "Failed: LoadWave(), no wave %d in \"%s\"\n", int{id}, m_szWaveFile);
    m_Wave = SLevelWaveDesc();
    return;
  }
  // The generators get the address of the member, not of the local row, which is gone when this
  // returns. They were cleared above, before the old row is overwritten.
  m_Wave = row;
  // The scale builds up over the waves: two loads with 1.5 take it from 1 to 1.5 to 2.25. A failed
  // load leaves it unchanged.
  m_fLoopScale *= scale;
  if (m_pGenerators != nullptr) m_pGenerators->Build(&m_Wave);
  SetState(kCountDown);
  if (IsMode(kEndlessMode) && m_pHost != nullptr) m_pHost->ResetLocalPlayerStatistics();
}

void CWaveSystem::LoadNextWave() {
  // A next id of 0 in the row means the following number: wave 4 then leads to wave 5.
  const int32_t next = m_Wave.m_nNextWaveId != 0 ? m_Wave.m_nNextWaveId : m_Wave.m_nWaveId + 1;
  LoadWave(next, m_Wave.m_fScaleFactor);
}

void CWaveSystem::SkipWaves(int n) {
  if (!IsMode(kEndlessMode)) {
    GetConsole()->Print(1, "非生存模式，不能自动跳到下轮\n");
    return;
  }
  for (int i = 0; i < n; ++i) {
    KillAllMonsters();
    // Skipping never enters Victory, which normally counts the wave, so it is counted here.
    // Skipping 2 while wave number 2 is played (1 completed) gives 3 completed and wave number 4.
    // The loop scale grows with each load as in normal play.
    ++m_nWavesCompleted;
    LoadNextWave();
  }
  GetConsole()->Print(1, "自动向后跳过%d波, 当前波次为(第%d波)\n", n, int{GetWaveNumber()});
  GetConsole()->Print(1, "当前循环系统为%.5f\n", double{m_fLoopScale});
}

// Keyed by the table's wave id, not by the wave number. Loading a wave keeps the entries, and
// setting the same wave again replaces its script.
void CWaveSystem::SetWaveScript(int32_t wave, int32_t script, bool onStart) {
  (onStart ? m_StartScripts : m_VictoryScripts)[wave] = script;
}

int32_t CWaveSystem::GetWaveNumber() const {
  // Keeps the number steady through a victory: with 2 completed, Gaming gives 2 + 1 = 3; Victory
  // raises the count to 3 and adds nothing. It becomes 4 when the next wave loads.
  return m_nWavesCompleted + (m_eState == kVictory || m_eState == kReport ? 0 : 1);
}

int32_t CWaveSystem::GetTotalKills() const {
  int32_t total = 0;
  for (const auto& entry : m_Kills) total += entry.second;
  return total;
}

void CWaveSystem::CountKill(int32_t compoundId) {
  if (IsBuilt()) ++m_Kills[compoundId];
}

int32_t CWaveSystem::GetGoalTarget() const {
  // An amount of 10 at loop scale 1.25 gives 12.5, cut to 12.
  return static_cast<int32_t>(static_cast<float>(m_Wave.m_nMissionValue0) * m_fLoopScale);
}

int32_t CWaveSystem::GetCountedKills() const {
  const int32_t monster = m_Wave.m_nMissionValue1;
  // A monster id below 1 in the row lets kills of every kind count; otherwise only kills stored
  // under that compound id do.
  if (monster < 1) return GetTotalKills();
  const auto found = m_Kills.find(monster);
  return found != m_Kills.end() ? found->second : 0;
}

bool CWaveSystem::IsGoalReached() const {
  switch (m_Wave.m_eMissionType) {
    case kKillCount:
      return GetCountedKills() >= GetGoalTarget();
    case kPlayingTime:
      // Whole seconds are compared: with a target of 60, 59.9 seconds count as 59 and the wave
      // goes on.
      return static_cast<int32_t>(m_fPlayingTime) >= GetGoalTarget();
    default:
      return false;
  }
}

// The kill must be counted before this is asked, and asked before the next Update moves the wave
// to Victory, where the answer is false again.
bool CWaveSystem::IsFinalKill() const {
  if (!IsBuilt() || m_eState != kGaming || m_Wave.m_eMissionType != kKillCount) return false;
  if (GetCountedKills() < GetGoalTarget()) return false;
  return IsMode(kEndlessMode) || (m_pHost != nullptr && m_pHost->AllowsKillCamera());
}

// Gives the table's wave id, unlike GetCurrentWave. Either pointer may be null, and both targets
// stay untouched when it returns false.
bool CWaveSystem::GetCurrentWaveRecord(int32_t* wave, int* state) {
  if (m_eState == kInvalid) return false;
  if (wave != nullptr) *wave = m_Wave.m_nWaveId;
  if (state != nullptr) *state = m_eState;
  return true;
}

void CWaveSystem::SetState(int state) {
  GetConsole()->Print(1, "log: Enter wave (%s) state \n", StateName(state));
  // Set before the entry work, so whatever that work calls already sees the new state.
  m_eState = state;
  switch (state) {
    case kCountDown:
      if (m_pHost != nullptr) m_pHost->ShowGoal(false, false, 0, 0, 0);
      m_fStateTimer = static_cast<float>(g_GameSettings.Level_nSurvivalWaveStartTick);
      m_nCountDownSeconds = static_cast<int>(m_fStateTimer);
      if (m_pHost != nullptr) {
        // Releases any lock a victory left behind, for instance when a wave is loaded before
        // Report was reached.
        m_pHost->LockLocalPlayer(false);
        m_pHost->ForgetTaskObjectTasks();
      }
      break;
    case kGaming:
      m_fSecondAccumulator = 0.0f;
      m_bBlink = false;
      break;
    case kVictory: {
      ++m_nWavesCompleted;
      if (m_pHost != nullptr) m_pHost->StoreRulesWave(m_Wave.m_nWaveId);
      OnEnterVictory();
      const auto found = m_VictoryScripts.find(m_Wave.m_nWaveId);
      if (m_pHost != nullptr) m_pHost->RunLevelScript(found != m_VictoryScripts.end() ? found->second : -1);
      break;
    }
    case kReport:
      OnEnterReport();
      break;
    default:
      if (state > kReport) GetConsole()->Print(1, "Set wave state is error\n");
      break;
  }
}

void CWaveSystem::RunStartScripts() {
  if (m_pHost == nullptr) return;
  // The row's own script runs before the one registered for the wave.
  if (m_Wave.m_nLastValue > 0) m_pHost->RunLevelScript(m_Wave.m_nLastValue);
  const auto found = m_StartScripts.find(m_Wave.m_nWaveId);
  if (found != m_StartScripts.end()) m_pHost->RunLevelScript(found->second);
}

void CWaveSystem::Update(float dt) {
  if (!IsBuilt()) return;
  // A dead local player freezes everything here: count-down, playing time, spawning and the
  // victory timer.
  if (m_pHost != nullptr && m_pHost->GetLocalPlayerLifeState() == kLocalPlayerDead) return;
  switch (m_eState) {
    case kCountDown:
      UpdateCountDown(dt);
      break;
    case kGaming:
      m_fPlayingTime += dt;
      m_pGenerators->Update(dt);
      // Drawn before the goal test, because entering Victory hides the goal and a later draw would
      // bring it back.
      if (IsMode(kEndlessMode)) UpdateGoalDisplay(dt);
      if (IsGoalReached()) SetState(kVictory);
      break;
    case kVictory:
      UpdateVictory(dt);
      break;
    default:
      break;
  }
}

void CWaveSystem::UpdateCountDown(float dt) {
  const bool endless = IsMode(kEndlessMode);
  if (m_pHost != nullptr) {
    m_pHost->ShowCountDown(endless, m_nCountDownSeconds);
    m_pHost->ShowWaveNumber(endless || IsMode(kPassWaveMode), GetWaveNumber());
  }
  // Modes without a count-down run the start scripts and begin play in the same step.
  if (!endless && !IsMode(kPassWaveMode)) {
    RunStartScripts();
    SetState(kGaming);
    return;
  }
  if (m_fStateTimer < 0.0f) {
    SetState(kGaming);
    return;
  }
  m_fStateTimer -= dt;
  m_fSecondAccumulator += dt;
  // The shown second is the timer cut to a whole number, 2.75 giving 2; once the timer falls below
  // 0 the last value stays.
  if (m_fStateTimer >= 0.0f) m_nCountDownSeconds = static_cast<int>(m_fStateTimer);
  if (m_fSecondAccumulator >= 1.0f) {
    m_fSecondAccumulator = 0.0f;
    if (endless && m_pHost != nullptr) {
      m_pHost->PlayInterfaceSound(m_nCountDownSeconds >= 1 ? "ui_timer_tick.ogg" : "ui_timer_done.ogg");
    }
  }
  if (m_fStateTimer <= 0.0f) {
    // -1 makes the next step enter Gaming. A timer left at exactly 0 would miss the test above and
    // run the start scripts a second time.
    m_fStateTimer = -1.0f;
    RunStartScripts();
  }
}

void CWaveSystem::UpdateVictory(float dt) {
  if (m_pHost == nullptr) {
    SetState(kReport);
    return;
  }
  m_pHost->LockLocalPlayer(true);
  const float speed = m_pHost->GetGameSpeed();
  // Turns a step of slowed game time back into real seconds: dt 0.01 at speed 0.25 takes off 0.04.
  // A speed of 0 uses dt as it is instead of dividing by it.
  m_fStateTimer -= speed > 0.0f ? dt / speed : dt;
  // The timer above keeps running during the show, but the state cannot be left until the camera
  // is done.
  if (m_pHost->IsSlowCameraRunning()) return;
  if (!IsMode(kEndlessMode)) {
    SetState(kReport);
    return;
  }
  m_pHost->ShowFinish(true, 3);
  if (m_fStateTimer < 0.0f) {
    m_pHost->ShowFinish(false, 0);
    m_fStateTimer = -1.0f;
    SetState(kReport);
  }
}

void CWaveSystem::UpdateGoalDisplay(float dt) {
  if (m_pHost == nullptr) return;
  bool restarted = false;
  m_fBlinkAccumulator += dt;
  if (m_fBlinkAccumulator > kBlinkPeriod) {
    // The blink period runs on even when nothing blinks, so the first flip comes up to half a
    // second after the goal turns urgent.
    m_fBlinkAccumulator = 0.0f;
    restarted = true;
  }
  const int32_t target = GetGoalTarget();
  bool blinking = false;
  int current = 0;
  if (m_Wave.m_eMissionType == kPlayingTime) {
    current = static_cast<int>(m_fPlayingTime);
    // With a target of 60 and a red time of 10, blinking starts at second 50.
    blinking = target - current <= g_GameSettings.Level_nSurvivalWaveRedTime;
  } else if (m_Wave.m_eMissionType == kKillCount) {
    current = GetCountedKills();
    // The test for 0 guards the division. With a red share of 0.75, 15 kills of 20 start the
    // blinking.
    blinking = target > 0 &&
               static_cast<float>(current) / static_cast<float>(target) >= g_GameSettings.Level_fSurvivalWaveRedKill;
  } else {
    return;
  }
  if (!blinking) {
    m_bBlink = false;
  } else if (restarted) {
    m_bBlink = !m_bBlink;
  }
  m_pHost->ShowGoal(true, m_bBlink, m_Wave.m_eMissionType, current, target);
}

void CWaveSystem::OnEnterVictory() {
  m_fStateTimer = 0.0f;
  if (m_pHost == nullptr) return;
  m_pHost->ShowGoal(false, false, 0, 0, 0);
  m_pHost->EndBulletTime();
  const bool target = m_pHost->SlowCameraHasTarget();
  // The timer adds up what must be waited for: a show of 1.5 seconds and an endless-mode win time
  // of 2 give 3.5.
  if (target) m_fStateTimer += m_pHost->StartSlowCamera();
  if (!IsMode(kEndlessMode)) return;
  m_pHost->ClearComboTimer();
  m_pHost->RunEndOfWaveStep();
  m_pHost->PlayInterfaceSound("ui_mission_accomplished.ogg");
  m_fStateTimer += g_GameSettings.Level_fSurvivalWaveWinSlowTime;
  // The slow-down and grey screen stand in for the kill camera, so they are left out when it has a
  // target.
  if (!target) {
    m_pHost->EaseTimeScale(g_GameSettings.MissionAccomplished_fSlowRatio,
                           g_GameSettings.MissionAccomplished_fTransitionTime);
    m_pHost->EaseGreyScreen(g_GameSettings.f_Bullettime_TargetGrayAlpha,
                            g_GameSettings.MissionAccomplished_fTransitionTime);
  }
  m_pHost->StopLocalPlayer();
  m_pHost->LockLocalPlayer(true);
}

void CWaveSystem::OnEnterReport() {
  if (m_pHost == nullptr) return;
  m_pHost->ShowFinish(false, 0);
  m_pHost->LockLocalPlayer(false);
  if (!IsMode(kEndlessMode)) return;
  // Eases back the slow-down and grey screen of an endless victory; without this the next wave
  // would start slowed and grey.
  m_pHost->EaseTimeScale(1.0f, g_GameSettings.MissionAccomplished_fTransitionTime);
  m_pHost->EaseGreyScreen(0.0f, g_GameSettings.MissionAccomplished_fTransitionTime);
  KillAllMonsters();
  m_pHost->ClearTaskObjects();
  // The pause comes a little later, not at once, so the game still runs briefly after the clearing
  // above.
  m_pHost->PauseGameAfter(kReportPauseDelay);
}

void CWaveSystem::ResumeGenerators() {
  if (m_pGenerators != nullptr) m_pGenerators->Resume();
}
