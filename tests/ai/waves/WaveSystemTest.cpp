/*
 * Drives CWaveSystem frame by frame together with the CAIManager that holds the spawned monsters,
 * and checks wave states, goals, spawns and script calls. A test describes waves as SGenerator and
 * WaveRow values; Start writes them to a table file, loads it, builds the waves, hands the
 * generators the level design and starts the first wave. Run then advances the waves and the
 * monsters together. The recording host and monster factory share one call list, which tests clear
 * before the stretch they want to examine. The last two tests use the built depot level and its
 * own wave table instead of the small design made in SetUp.
 */
#include "ai/waves/CWaveSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/design/DesignTestSupport.h"
#include "GameSystem/src/design/ScriptActions.h"
#include "GameSystem/src/design/SDesignScript.h"
#include "GameSystem/src/design/SDesignTrigger.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "ai/brain/WaypointSearch.h"
#include "ai/manager/CAIManager.h"
#include "ai/manager/RecordingMonsterFactory.h"
#include "ai/waves/CZombieGenerator.h"
#include "ai/waves/CZombieGeneratorManager.h"
#include "ai/waves/IWaveHost.h"
#include "support/Quietly.h"

namespace {

// Columns 0 to 52: seven wave cells and a spare one, four generators of 11 cells each in columns 8
// to 51, and the start script in column 52.
constexpr int kWidth = 53;
const char* const kWaves = "Test_Waves.txt";

// A wave host that notes what it is asked and answers from its fields.
class CRecordingWaveHost : public IWaveHost {
 public:
  // The list belongs to the fixture and is not copied, so it must outlive this host.
  explicit CRecordingWaveHost(CallList* calls) : m_pCalls(calls) {}
  int32_t GetCompetitionMode() override { return m_nMode; }
  int32_t GetLocalPlayerLifeState() override { return m_nLifeState; }
  void RunLevelScript(int32_t id) override { Note("RunLevelScript " + std::to_string(id)); }
  // Hiding leaves no note here or in the next two methods, so the call list holds just what was
  // put on screen and front() finds the first number shown.
  void ShowCountDown(bool visible, int seconds) override {
    if (visible) Note("ShowCountDown " + std::to_string(seconds));
  }
  void ShowWaveNumber(bool visible, int number) override {
    if (visible) Note("ShowWaveNumber " + std::to_string(number));
  }
  void ShowGoal(bool visible, bool blink, int kind, int current, int target) override {
    if (visible) {
      // A bool goes through to_string as a number, so blink reads 0 or 1 in the note.
      Note("ShowGoal " + std::to_string(blink) + " " + std::to_string(kind) + " " + std::to_string(current) + "/" +
           std::to_string(target));
    }
  }
  void ShowFinish(bool, int) override {}
  void ClearComboTimer() override {}
  void PlayInterfaceSound(const char* name) override { Note(std::string("PlayInterfaceSound ") + name); }
  void ResetLocalPlayerView() override {}
  void ResetLocalPlayerStatistics() override { Note("ResetLocalPlayerStatistics"); }
  void LockLocalPlayer(bool locked) override { m_bLocked = locked; }
  void StopLocalPlayer() override {}
  void ForgetTaskObjectTasks() override {}
  void ClearTaskObjects() override {}
  void StoreRulesWave(int32_t waveId) override { Note("StoreRulesWave " + std::to_string(waveId)); }
  void EndBulletTime() override {}
  void RunEndOfWaveStep() override {}
  void ResetSlowCamera() override {}
  bool SlowCameraHasTarget() override { return false; }
  float StartSlowCamera() override { return 0.0f; }
  bool IsSlowCameraRunning() override { return false; }
  bool AllowsKillCamera() override { return true; }
  float GetGameSpeed() override { return 1.0f; }
  void EaseTimeScale(float ratio, float) override { Note("EaseTimeScale " + Num(ratio)); }
  void EaseGreyScreen(float, float) override {}
  void PauseGameAfter(float) override { Note("PauseGameAfter"); }

  // Tests write these two fields directly; the waves ask again through the getters, so a change
  // takes effect in the middle of a test.
  int32_t m_nMode = 0;
  int32_t m_nLifeState = 0;
  bool m_bLocked = false;

 private:
  // The prefix tells the host's notes from others in the shared list, which is why tests filter on
  // "waves ...".
  void Note(const std::string& what) { m_pCalls->push_back("waves " + what); }
  CallList* m_pCalls;
};

// One generator's cells: start condition and its value, most alive,
// interval, total, monster ids, waypoint group and strategy.
struct SGenerator {
  // The tests show 0 starting a generator after startValue seconds, 1 after startValue kills, and
  // 2 once another generator is exhausted. The fields are filled by position in the tests' braces,
  // so their order must not change.
  int start = 0;
  int startValue = 0;
  int most = 8;
  float interval = 0.0f;
  // 0 sets no total: the generator goes on replacing its dead. A positive total exhausts it after
  // that many spawns.
  int total = 0;
  int id = 1051;
  int group = 1;
  int strategy = 0;
};

// Builds one table row in the column order the wave table reader expects. The meaning of goal
// depends on mission: with mission 0 it is a number of kills, while a mission 1 wave with goal 2
// is won below by time alone.
std::vector<std::string> WaveRow(int id, int mission, int goal, float nextScale, const std::vector<SGenerator>& gens,
                                 int startScript = 0, int goalMonster = 0) {
  std::vector<std::string> row = WideRow(kWidth, {{0, std::to_string(id)},
                                                  {2, std::to_string(mission)},
                                                  {3, std::to_string(goal)},
                                                  {4, std::to_string(goalMonster)},
                                                  {5, "0"},
                                                  {6, std::to_string(nextScale)},
                                                  {7, std::to_string(gens.size())},
                                                  {52, std::to_string(startScript)}});
  for (size_t g = 0; g < gens.size(); ++g) {
    // Generator g begins at column 8 + 11 * g: the second at 19, the fourth at 41, ending at 51. A
    // fifth would overwrite the start script in column 52 and write past the row, so pass at most
    // four.
    const size_t c = 8 + 11 * g;
    row[c] = std::to_string(gens[g].start);
    row[c + 1] = std::to_string(gens[g].startValue);
    row[c + 2] = std::to_string(gens[g].most);
    row[c + 3] = std::to_string(gens[g].interval);
    row[c + 4] = std::to_string(gens[g].total);
    row[c + 5] = std::to_string(gens[g].id);
    // The three cells before this one are left as WideRow made them.
    row[c + 9] = std::to_string(gens[g].group);
    row[c + 10] = std::to_string(gens[g].strategy);
  }
  return row;
}

// Holds a wave system and a monster manager over the living-object fixture, with a small level
// design whose spawn points lie at known places on the z axis so that a test can tell them apart
// by z.
class WaveSystemTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    InstallAll();
    m_room.m_nLocalSeat = 0;
    SetLocalPSID(9);
    m_battle.m_pLocalPlayer = Make(GAMEOBJ_TYPE_OTHER);
    m_monsters = std::make_unique<CAIManager>(&m_factory);
    m_waves = std::make_unique<CWaveSystem>(&m_host);
    // Spawn points of group 1 at 1, 2 and 3 metres ahead, one of group 2
    // behind, and a disabled one.
    CLevelDesignWriter writer;
    writer.AddWaypoint(Spawn(11, 64.0f, 1));
    writer.AddWaypoint(Spawn(12, 128.0f, 1));
    writer.AddWaypoint(Spawn(13, 192.0f, 1));
    writer.AddWaypoint(Spawn(14, -64.0f, 2));
    // At z 10 this point is nearer than the other points of group 1, so a nearest choice that
    // ignored the flags would give 10 instead of 64.
    CLevelDesignWriter::SWaypoint off = Spawn(15, 10.0f, 1);
    off.flags = 0;
    writer.AddWaypoint(off);
    ASSERT_EQ(m_design.Load(writer), 1);
  }
  void TearDown() override {
    // The waves go first, while the monsters they spawned still exist, and the manager goes before
    // the base fixture takes down what it stands on.
    m_waves.reset();
    std::vector<CLivingObj*> monsters;
    // GetMonsters fills a separate vector, so RemoveMonster can change the manager's own list
    // during the loop.
    m_monsters->GetMonsters(&monsters);
    for (CLivingObj* monster : monsters) {
      if (monster->IsBuried()) m_monsters->RemoveMonster(monster);
    }
    m_monsters.reset();
    LivingTest::TearDown();
  }

  // z is in world units, 64 to a metre. The group goes in as the first argument, the one the depot
  // test reads back with GetWaypointIntArg(*spawn, 0).
  static CLevelDesignWriter::SWaypoint Spawn(int32_t id, float z, int group) {
    CLevelDesignWriter::SWaypoint waypoint;
    waypoint.kind = SDesignWaypoint::kMonsterSpawn;
    waypoint.id = id;
    waypoint.position[2] = z;
    waypoint.args = {CLevelDesignWriter::Int(group)};
    return waypoint;
  }

  // The waves of the table, built and started at the first.
  void Start(const TableRows& waves) {
    // The reader expects a heading row before the waves, so wave 1 stands in the second row of the
    // file.
    TableRows rows = {WideRow(kWidth, {{0, "WaveID"}})};
    rows.insert(rows.end(), waves.begin(), waves.end());
    m_files.WriteRows(kWaves, rows);
    // The table must be loaded before Build, and under the same bare name that SetWaveFile gets. A
    // failed ASSERT leaves this helper but not the calling test.
    ASSERT_EQ(ActiveGameSystem()->GetTableMng()->LoadWaveTableFromFile((m_files / "").c_str(), kWaves, nullptr), 1);
    m_waves->SetWaveFile(kWaves);
    m_waves->Build();
    ASSERT_TRUE(m_waves->IsBuilt());
    // The generators take their spawn points from this design, so it is set before any wave runs.
    m_waves->GetGenerators()->SetLevelDesign(&m_design);
    m_waves->StartFirstWave(0);
  }
  // Frames of the waves and the monsters.
  void Run(int frames, float dt = 0.1f) {
    // The waves step before the monsters, so whatever the monsters' step changes reaches the waves
    // one frame later. Tests therefore allow a death at least two frames to be counted.
    for (int i = 0; i < frames; ++i) {
      m_waves->Update(dt);
      m_monsters->Update(dt, false);
    }
  }
  std::vector<CLivingObj*> Living() const {
    std::vector<CLivingObj*> monsters;
    std::vector<CLivingObj*> living;
    m_monsters->GetMonsters(&monsters);
    for (CLivingObj* monster : monsters) {
      // The manager can still hold dead monsters, so its own list may be longer than this one.
      if (!monster->IsDead()) living.push_back(monster);
    }
    return living;
  }
  // Numbers count from 0 in the order of the list given to WaveRow.
  CZombieGenerator* Generator(int number) const { return m_waves->GetGenerators()->GetGenerator(number); }
  // The built depot level's design in place of the fixture's.
  void LoadDepot() {
    // The result is carried out of the lambda because an ASSERT inside it would leave just the
    // lambda, and the load failure would not end this helper.
    int loaded = 0;
    Quietly([&] { loaded = m_design.LoadFromFile(ZORVO_CONTENT_DIR "/depot.level"); });
    ASSERT_EQ(loaded, 1);
  }
  // The depot's waves from the built table, started at the first.
  void StartDepotWaves() {
    const char* const table = "Depot_Waves.txt";
    ASSERT_EQ(ActiveGameSystem()->GetTableMng()->LoadWaveTableFromFile(ZORVO_CONTENT_DIR "/", table, nullptr), 1);
    m_waves->SetWaveFile(table);
    m_waves->Build();
    ASSERT_TRUE(m_waves->IsBuilt());
    m_waves->GetGenerators()->SetLevelDesign(&m_design);
    m_waves->StartFirstWave(1);
  }

  TableTestFiles m_files;
  CTracingDesign<CLevelDesign> m_design;
  CRecordingMonsterFactory m_factory{&m_calls};
  CRecordingWaveHost m_host{&m_calls};
  std::unique_ptr<CAIManager> m_monsters;
  std::unique_ptr<CWaveSystem> m_waves;
};

// The next wave's goal is its own goal times the scale in the row before: 8 * 1.5 = 12. LoadWave
// takes a scale of its own, which replaces the running one: 8 * 1.25 = 10.
TEST_F(WaveSystemTest, TheKillGoalGrowsWithTheLoopScale) {
  Start({WaveRow(1, 0, 8, 1.5f, {{}}), WaveRow(2, 0, 8, 1.0f, {{}}, 0, 1052)});
  EXPECT_EQ(m_waves->GetWave().m_nWaveId, 1);
  EXPECT_EQ(m_waves->GetGoalTarget(), 8);
  m_waves->LoadNextWave();
  EXPECT_EQ(m_waves->GetWave().m_nWaveId, 2);
  EXPECT_EQ(m_waves->GetGoalTarget(), 12);
  m_waves->StartFirstWave(1);
  m_waves->LoadWave(2, 1.25f);
  EXPECT_EQ(m_waves->GetGoalTarget(), 10);

  // Only the goal monster counts.
  Run(1);
  ASSERT_EQ(m_waves->GetState(), CWaveSystem::kGaming);
  // Nine kills of the goal monster and two of another make 11 in total but 9 towards the goal of
  // 10, so the wave goes on until the next 1052.
  for (int i = 0; i < 9; ++i) m_waves->CountKill(1052);
  m_waves->CountKill(1051);
  m_waves->CountKill(1051);
  Run(1);
  EXPECT_EQ(m_waves->GetState(), CWaveSystem::kGaming);
  EXPECT_FALSE(m_waves->IsFinalKill());
  EXPECT_EQ(m_waves->GetTotalKills(), 11);
  m_waves->CountKill(1052);
  EXPECT_TRUE(m_waves->IsFinalKill());
  // CountKill marks the final kill at once, but the state changes in the waves' own update, so
  // frames must pass.
  Run(2);
  EXPECT_EQ(m_waves->GetState(), CWaveSystem::kReport);
}

// Outside the endless and pass-wave modes a wave starts at once with its
// scripts; the wave number counts the victory from the next count-down.
TEST_F(WaveSystemTest, AWaveRunsFromCountDownToReport) {
  Start({WaveRow(1, 1, 2, 1.0f, {{}}, 31), WaveRow(2, 2, 0, 1.0f, {{}})});
  // true hangs the script on the start of wave 1, false on its end. At the start the row's own
  // script 31 runs before the added 41.
  m_waves->SetWaveScript(1, 41, true);
  m_waves->SetWaveScript(1, 42, false);
  EXPECT_EQ(m_waves->GetState(), CWaveSystem::kCountDown);
  EXPECT_EQ(m_waves->GetWaveNumber(), 1);
  m_calls.clear();
  Run(1, 0.5f);
  EXPECT_EQ(CallsStartingWith("waves RunLevelScript"),
            (std::vector<std::string>{"waves RunLevelScript 31", "waves RunLevelScript 41"}));
  EXPECT_EQ(m_waves->GetState(), CWaveSystem::kGaming);
  // Five frames of 0.5 s make 2.5 s, past the goal of 2, and nothing has been killed.
  Run(5, 0.5f);
  EXPECT_EQ(m_waves->GetState(), CWaveSystem::kReport);
  EXPECT_EQ(m_waves->GetWaveNumber(), 1);
  EXPECT_EQ(CallsStartingWith("waves StoreRulesWave"), std::vector<std::string>{"waves StoreRulesWave 1"});
  EXPECT_EQ(CallsStartingWith("waves RunLevelScript").back(), "waves RunLevelScript 42");
  m_waves->LoadNextWave();
  EXPECT_EQ(m_waves->GetWave().m_nWaveId, 2);
  EXPECT_EQ(m_waves->GetWaveNumber(), 2);
  // A wave without a goal is never won.
  Run(50, 1.0f);
  EXPECT_EQ(m_waves->GetState(), CWaveSystem::kGaming);
}

TEST_F(WaveSystemTest, TheEndlessCountDownTicksAndStandsStillForADeadPlayer) {
  m_host.m_nMode = CWaveSystem::kEndlessMode;
  // Set before Start, because the count-down takes its length when the first wave is started.
  g_GameSettings.Level_nSurvivalWaveStartTick = 2;
  Start({WaveRow(1, 0, 5, 1.0f, {{}})});
  EXPECT_EQ(CallsStartingWith("waves ResetLocalPlayerStatistics").size(), 1u);
  m_host.m_nLifeState = 2;
  // 30 frames of 0.1 s are 3 s, longer than the whole count-down. The timer is still exactly 2, so
  // no time at all was taken off.
  Run(30);
  EXPECT_EQ(m_waves->GetStateTimer(), 2.0f);
  m_host.m_nLifeState = 0;
  m_calls.clear();
  // 2.5 s cover the 2 s count-down. Steps of 0.25 add up without rounding error, so whole seconds
  // are met exactly: one tick, then the closing sound.
  Run(10, 0.25f);
  EXPECT_EQ(CallsStartingWith("waves PlayInterfaceSound"),
            (std::vector<std::string>{"waves PlayInterfaceSound ui_timer_tick.ogg",
                                      "waves PlayInterfaceSound ui_timer_done.ogg"}));
  EXPECT_EQ(m_waves->GetState(), CWaveSystem::kGaming);
  EXPECT_EQ(CallsStartingWith("waves ShowCountDown").front(), "waves ShowCountDown 2");
}

// With at most 3 alive, 0.5 s between spawns and no total, the generator fills up within the first
// 2 s and then pauses.
TEST_F(WaveSystemTest, AGeneratorKeepsItsMostAliveAndReplacesTheDead) {
  Start({WaveRow(1, 2, 0, 1.0f, {{0, 0, 3, 0.5f, 0}})});
  Run(20);
  std::vector<CLivingObj*> living = Living();
  ASSERT_EQ(living.size(), 3u);
  EXPECT_EQ(Generator(0)->GetAlive(), 3);
  // Inactive here means full, not exhausted: a death makes it spawn again.
  EXPECT_FALSE(Generator(0)->IsActive());
  living[1]->Die(0.0f, 2);
  // 0.2 s are enough to count the death but less than the 0.5 s interval, so the gap can be seen
  // before the replacement fills it.
  Run(2);
  EXPECT_EQ(Generator(0)->GetAlive(), 2);
  EXPECT_EQ(m_waves->GetGenerators()->GetKilled(), 1);
  // One more second lets the interval pass: three alive again, and four spawned in all.
  Run(10);
  EXPECT_EQ(Living().size(), 3u);
  EXPECT_EQ(Generator(0)->GetSpawned(), 4);
}

TEST_F(WaveSystemTest, AnExhaustedGeneratorStartsTheOneWaitingForIt) {
  Start({WaveRow(1, 2, 0, 1.0f, {{0, 0, 8, 0.0f, 5}, {2, 0, 8, 0.0f, 0, 1061, 2}})});
  Run(1);  // count-down ends
  int frames = 0;
  // Stepping one frame at a time stops on the very frame that exhausts the first generator, which
  // the checks below depend on: the second is started in that frame and spawns in the next. The
  // limit of 50 keeps a failure from looping for ever.
  while (!Generator(0)->IsExhausted() && frames < 50) {
    Run(1);
    ++frames;
  }
  ASSERT_TRUE(Generator(0)->IsExhausted());
  EXPECT_EQ(Generator(0)->GetSpawned(), 5);
  EXPECT_TRUE(Generator(1)->IsStarted());
  EXPECT_EQ(Generator(1)->GetSpawned(), 0);
  Run(1);
  EXPECT_EQ(Generator(1)->GetSpawned(), 1);
  EXPECT_EQ(Generator(0)->GetSpawned(), 5);
}

TEST_F(WaveSystemTest, AGeneratorStartsAfterItsSecondsOrKills) {
  // The first generator waits for 10 s, the second for one kill. Each has a total of 1, so the
  // first yields exactly one monster to kill.
  Start({WaveRow(1, 2, 0, 1.0f, {{0, 10, 8, 0.0f, 1}, {1, 1, 8, 0.0f, 1}})});
  Run(1);    // count-down ends
  Run(100);  // 10 s played
  EXPECT_FALSE(Generator(0)->IsStarted());
  // The hundred frames alone do not start it; the frame after them does.
  Run(1);
  EXPECT_TRUE(Generator(0)->IsStarted());
  EXPECT_FALSE(Generator(1)->IsStarted());
  Run(1);
  ASSERT_EQ(Living().size(), 1u);
  Living()[0]->Die(0.0f, 2);
  Run(2);
  EXPECT_TRUE(Generator(1)->IsStarted());
}

// Each skipped wave multiplies the loop scale by its row's value: 2 * 2 = 4 after two skips. The
// mode is changed after Start and still counts, as it is asked for at the skip.
TEST_F(WaveSystemTest, SkippingWavesIsForTheEndlessModeOnly) {
  Start({WaveRow(1, 0, 5, 2.0f, {{}}), WaveRow(2, 0, 5, 2.0f, {{}}), WaveRow(3, 0, 5, 2.0f, {{}})});
  m_waves->SkipWaves(2);
  EXPECT_EQ(m_waves->GetWave().m_nWaveId, 1);
  m_host.m_nMode = CWaveSystem::kEndlessMode;
  m_waves->SkipWaves(2);
  EXPECT_EQ(m_waves->GetWave().m_nWaveId, 3);
  EXPECT_EQ(m_waves->GetWaveNumber(), 3);
  EXPECT_EQ(m_waves->GetLoopScale(), 4.0f);
}

TEST_F(WaveSystemTest, TheLivingLimitStopsEveryGenerator) {
  // Each generator alone would allow 8 alive, so the stop at 2 comes from this shared limit. The
  // dead do not count towards it: one death makes room for one more spawn.
  g_GameSettings.n_MaxNumLivingCharactors = 2;
  Start({WaveRow(1, 2, 0, 1.0f, {{}, {}})});
  Run(20);
  EXPECT_EQ(Living().size(), 2u);
  EXPECT_EQ(m_waves->GetGenerators()->GetAlive(), 2);
  Living()[0]->Die(0.0f, 2);
  Run(3);
  EXPECT_EQ(Living().size(), 2u);
}

TEST_F(WaveSystemTest, SpawnsUseTheGroupsWaypointsByStrategy) {
  // With 1 the choice among waypoints comes out the same in each run, which the exact list of
  // places below needs.
  g_GameSettings.n_ChooseWaypointRandNum = 1;
  // Nearest, farthest, behind with every one ahead (nearest), then group 2.
  Start({WaveRow(1, 2, 0, 1.0f,
                 {{0, 0, 1, 0.0f, 1, 1051, 1, 1},
                  {0, 0, 1, 0.0f, 1, 1051, 1, 2},
                  {0, 0, 1, 0.0f, 1, 1051, 1, 3},
                  {0, 0, 1, 0.0f, 1, 1051, 2, 0}})});
  Run(3);
  std::vector<CLivingObj*> monsters;
  m_monsters->GetMonsters(&monsters);
  std::vector<float> places;
  for (CLivingObj* monster : monsters) places.push_back(monster->GetStartPoint()[2]);
  EXPECT_EQ(places, (std::vector<float>{64.0f, 192.0f, 64.0f, -64.0f}));
}

TEST_F(WaveSystemTest, NothingSpawnsOffTheHostAndAFailedBuildCountsNoSpawn) {
  // The factory fails to build this monster. A failed attempt must leave the spawn count at 0, or
  // a generator with a total would use it up without a monster appearing.
  Start({WaveRow(1, 2, 0, 1.0f, {{0, 0, 8, 0.0f, 0, kBrokenMonster * 10}})});
  Run(5);
  EXPECT_EQ(m_monsters->GetCount(), 0);
  EXPECT_EQ(Generator(0)->GetSpawned(), 0);
  m_room.m_bHost = false;
  // The literal does not fit a signed 32-bit number; the cast gives it the negative value that
  // BirthZombie returns.
  EXPECT_EQ(Generator(0)->BirthZombie(), int32_t(0x80004005u));
  EXPECT_EQ(m_waves->GetGenerators()->GetAlive(), 0);
}

// A wave file must be a bare name: parent steps and either kind of slash leave the system unbuilt,
// and so does a name of 300 characters.
TEST_F(WaveSystemTest, UnsafeWaveTableNamesAndMissingWavesAreRefused) {
  CWaveSystem waves(&m_host);
  waves.Build();
  EXPECT_FALSE(waves.IsBuilt());
  for (const char* name : {"../x.txt", "a/b.txt", "a\\b.txt", ""}) {
    waves.SetWaveFile(name);
    waves.Build();
    EXPECT_FALSE(waves.IsBuilt()) << name;
  }
  waves.SetWaveFile(std::string(300, 'a').c_str());
  waves.Build();
  EXPECT_FALSE(waves.IsBuilt());
  Start({WaveRow(1, 0, 3, 1.0f, {{}})});
  // The table has no wave 7. The system goes to the invalid state instead of keeping wave 1, and
  // later frames spawn nothing.
  m_waves->LoadWave(7, 1.0f);
  EXPECT_EQ(m_waves->GetState(), CWaveSystem::kInvalid);
  Run(5);
  EXPECT_EQ(m_monsters->GetCount(), 0);
}

// One statement of a built design's script: its action and its arguments.
std::string Statement(const SDesignStatement& statement) {
  // Action 21000 with the text argument Depot_Waves becomes "21000 Depot_Waves". A null text is
  // written as "?", since a null pointer must not be added to a std::string.
  std::string text = std::to_string(statement.m_nOp);
  for (const SDesignArg& arg : statement.m_Args) {
    text += " ";
    if (arg.m_nType == SDesignArg::kString) {
      text += arg.m_szText != nullptr ? arg.m_szText : "?";
    } else {
      text += std::to_string(arg.m_nInt);
    }
  }
  return text;
}

// An unknown id gives an empty list, the same as a script without statements, so a missing script
// shows up as a failed comparison and not as a crash.
std::vector<std::string> Statements(const CGameDesign& design, int32_t id) {
  std::vector<std::string> texts;
  if (const SDesignScript* script = design.FindScript(id)) {
    for (const SDesignStatement& statement : script->m_Statements) texts.push_back(Statement(statement));
  }
  return texts;
}

// The depot level as built: spawn points by group, away from the revive
// point and joined to the rooms' path both ways; the start script naming and
// starting the waves; each wave's start script arming the trigger that loads
// the next wave from its report; and the first wave spawning in the far
// room, then, once its first generator is spent, in the hall.
TEST_F(WaveSystemTest, TheDepotLevelsWavesSpawnAtItsSpawnPoints) {
  LoadDepot();
  const SDesignWaypoint* revive = m_design.FindWaypoint(20);
  const SDesignWaypoint* entrance = m_design.FindWaypoint(1);
  ASSERT_NE(revive, nullptr);
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(revive->m_nKind, 2004);
  // The map sorts by group, while the ids inside a group keep the design's waypoint order, which
  // the comparison below relies on.
  std::map<int32_t, std::vector<int32_t>> groups;
  for (int i = 0; i < m_design.GetWaypointCount(); ++i) {
    const SDesignWaypoint* spawn = m_design.GetWaypointByIndex(i);
    if (spawn->m_nKind != SDesignWaypoint::kMonsterSpawn) continue;
    SCOPED_TRACE(spawn->m_nId);
    EXPECT_NE(spawn->m_uFlags & SDesignWaypoint::kFlagActive, 0);
    groups[GetWaypointIntArg(*spawn, 0)].push_back(spawn->m_nId);
    const float dx = spawn->m_Position[0] - revive->m_Position[0];
    const float dz = spawn->m_Position[2] - revive->m_Position[2];
    // Compares squared distances on the floor, leaving out height: more than 12 metres, that is
    // 768 units.
    EXPECT_GT(dx * dx + dz * dz, 12.0f * 64.0f * 12.0f * 64.0f);
    std::vector<const SDesignWaypoint*> route;
    FindWaypointPath(&m_design, spawn, entrance, &route);
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), entrance);
    FindWaypointPath(&m_design, entrance, spawn, &route);
    EXPECT_FALSE(route.empty());
  }
  EXPECT_EQ(groups, (std::map<int32_t, std::vector<int32_t>>{{1, {50, 51, 52}}, {2, {53, 54}}}));

  const std::vector<std::string> start = Statements(m_design, 100);
  // Needed before end() - 2 is formed below.
  ASSERT_GE(start.size(), 2u);
  EXPECT_EQ(start[0], "20301 depot.bmap3d");
  EXPECT_EQ(std::vector<std::string>(start.end() - 2, start.end()),
            (std::vector<std::string>{"21000 Depot_Waves", "21001 1"}));
  for (int32_t wave = 1; wave <= 3; ++wave) {
    SCOPED_TRACE(wave);
    // The ids follow the wave number: for wave 1 trigger 11, start script 511, condition script
    // 611 and loading script 601.
    const SDesignTrigger* trigger = m_design.FindTrigger(10 + wave);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->m_uFlags, SDesignTrigger::kConditionFires);  // armed by the wave's start
    EXPECT_EQ(trigger->m_nConditionScriptId, 610 + wave);
    EXPECT_EQ(trigger->m_nScriptId, 600 + wave);
    EXPECT_EQ(Statements(m_design, 510 + wave), std::vector<std::string>{"20101 " + std::to_string(10 + wave) + " 1"});
    EXPECT_EQ(Statements(m_design, 610 + wave), std::vector<std::string>{"21019 " + std::to_string(wave)});
    // wave % 3 + 1 closes the ring: 1 leads to 2, 2 to 3, and 3 back to 1.
    EXPECT_EQ(Statements(m_design, 600 + wave), std::vector<std::string>{"21006 " + std::to_string(wave % 3 + 1)});
  }

  StartDepotWaves();
  EXPECT_EQ(m_waves->GetGoalTarget(), 6);
  m_calls.clear();
  Run(1);
  EXPECT_EQ(CallsStartingWith("waves RunLevelScript"), std::vector<std::string>{"waves RunLevelScript 511"});
  // Six seconds: the first generator keeps three alive in the far room.
  Run(60);
  std::vector<CLivingObj*> living = Living();
  ASSERT_EQ(living.size(), 3u);
  for (CLivingObj* monster : living) EXPECT_GE(monster->GetStartPoint()[0], 27.0f * 64.0f);
  EXPECT_FALSE(Generator(1)->IsStarted());
  // The three deaths let the first generator make its fourth and last spawn. That exhausts it and
  // starts the second.
  for (CLivingObj* monster : living) monster->Die(0.0f, 2);
  Run(30);
  EXPECT_TRUE(Generator(0)->IsExhausted());
  EXPECT_EQ(Generator(0)->GetSpawned(), 4);
  ASSERT_GE(Generator(1)->GetSpawned(), 1);
  int inHall = 0;
  // 16.5 * 64 = 1056 is exact in a float, so comparing with == works. The first generator's fourth
  // monster is alive too, but in the far room, so it is not counted.
  for (CLivingObj* monster : Living()) inHall += monster->GetStartPoint()[0] == 16.5f * 64.0f ? 1 : 0;
  EXPECT_EQ(inHall, Generator(1)->GetSpawned());
}

// The depot's hand-over run by the design's own scripts over the real
// waves: a wave's start script arms its trigger, which waits for the wave's
// report and loads the next; the third leads back to the first with its
// goal grown by half.
TEST_F(WaveSystemTest, TheDepotTriggersHandEachWaveToTheNext) {
  LoadDepot();
  // The script actions reach the waves through the battle, so both the registration and m_pWaves
  // must be in place before any script runs.
  RegisterScriptActions(&m_design);
  m_battle.m_pWaves = m_waves.get();
  StartDepotWaves();
  struct SStep {
    int32_t wave, kills, goalMonster, next, nextGoal;
  };
  // The last step returns to wave 1, whose goal of 6 has grown by the loop scale: 6 * 1.5 = 9.
  const SStep steps[] = {{1, 6, 3010, 2, 8}, {2, 8, 3010, 3, 4}, {3, 4, 3020, 1, 9}};
  for (const SStep& step : steps) {
    SCOPED_TRACE(step.wave);
    ASSERT_EQ(m_waves->GetWave().m_nWaveId, step.wave);
    // The host runs the wave's start script as the count-down ends.
    Run(1);
    ASSERT_EQ(m_waves->GetState(), CWaveSystem::kGaming);
    // The recording host just notes RunLevelScript, so the test runs the script itself.
    // m_nLastValue holds its id, from the row's last column.
    m_design.RunScriptByID(m_waves->GetWave().m_nLastValue, nullptr);
    SDesignTrigger* trigger = m_design.FindTrigger(10 + step.wave);
    ASSERT_NE(trigger, nullptr);
    EXPECT_NE(trigger->m_uFlags & SDesignTrigger::kActive, 0);
    // An armed trigger must not fire while the wave is still being played; this update shows that
    // the condition script holds it back.
    m_design.Update(0.1f);
    EXPECT_EQ(m_waves->GetWave().m_nWaveId, step.wave);
    for (int i = 0; i < step.kills; ++i) m_waves->CountKill(step.goalMonster);
    Run(2);
    ASSERT_EQ(m_waves->GetState(), CWaveSystem::kReport);
    // Now the condition holds: the trigger fires, loads the next wave and disarms itself, so it
    // stays quiet until that wave's start script arms it again.
    m_design.Update(0.1f);
    EXPECT_EQ(trigger->m_uFlags & SDesignTrigger::kActive, 0);
    EXPECT_EQ(m_waves->GetWave().m_nWaveId, step.next);
    EXPECT_EQ(m_waves->GetState(), CWaveSystem::kCountDown);
    EXPECT_EQ(m_waves->GetGoalTarget(), step.nextGoal);
  }
  EXPECT_EQ(m_waves->GetLoopScale(), 1.5f);
}

}  // namespace
