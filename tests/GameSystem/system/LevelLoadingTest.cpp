/*
 * Loads levels, maps and actor files through the game system and checks the battle that comes out
 * of them. A recording battle world makes numbered subsystems and writes to the same m_calls list
 * as the other neighbours, so creation, start, update, drawing and release can be compared as one
 * sequence. LoadResources has to come first in a test, since it sets the folders that files are
 * read from. The actor tests use a folder of their own and look at the template cache, which is
 * bypassed on low-memory devices.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Actor/src/actor/CActor.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/system/BattleWorldDoubles.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneSystem.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

constexpr int kDemoLevel = 1006;

class LevelLoadingTest : public GameSystemTest {
 protected:
  void SetUp() override {
    GameSystemTest::SetUp();
    InstallAll();
    g_GameNeighbours.battleWorld = &m_world;
  }
  // Some tests end with a battle still loaded, so the system is exited here, before the base class
  // destroys it and takes the neighbours down.
  void TearDown() override {
    Quietly([&] { m_system->Exit(); });
    GameSystemTest::TearDown();
  }
  // The result is dropped on purpose: ActorFileTest passes a folder without any configuration,
  // where the load cannot succeed, and needs only the folders to be set.
  void LoadResources(const char* root) {
    Quietly([&] { m_system->LoadResourceFromPath(root); });
  }
  // Gives null when there is no current state as well as when the state is of another type.
  CGameState* State() const { return dynamic_cast<CGameState*>(m_system->GetStateManager()->GetCurrentState()); }
  // The calls of the subsystems' slots with the world's lines.
  CallList Ordered(const std::string& what) const {
    // The two video lines are kept whatever the prefix, because their place among the subsystem
    // calls is part of what is checked.
    CallList found;
    for (const std::string& call : m_calls) {
      if (call.compare(0, what.size(), what) == 0 || call == "world ResetVideoPlayback" ||
          call == "world UpdateVideoPlayback") {
        found.push_back(call);
      }
    }
    return found;
  }
  // Builds the expected lines from slot numbers. A slot of -1 stands for the video line: the
  // update one when the prefix is exactly "sub update ", with its trailing space, and the reset
  // one for any other prefix.
  static CallList Slots(const std::string& what, std::initializer_list<int> slots) {
    CallList list;
    for (int slot : slots) list.push_back(slot < 0 ? (what == "sub update " ? "world UpdateVideoPlayback" : "world ResetVideoPlayback")
                                                   : what + std::to_string(slot));
    return list;
  }

  // Writes to the fixture's own list, so the world's lines fall in order between those of the
  // other neighbours.
  CRecordingBattleWorld m_world{&m_calls};
};

TEST_F(LevelLoadingTest, TheDemoLevelLoadsItsMapAndEntersTheBattle) {
  LoadResources(ZORVO_CONTENT_DIR);
  // Two slots fail their start and one is never made. Traps is slot 5, whose start is checked, so
  // it is released at once and left empty. The aim system's start is not checked, so it stays.
  // Waves is slot 8, which is why 8 is absent from the lists below.
  m_world.m_FailingSlots = {IBattleSubsystem::kTraps, IBattleSubsystem::kAimSystem};
  m_world.m_EmptySlots = {IBattleSubsystem::kWaves};
  // Offline the local player comes from the guest record.
  m_system->GetWebSaveSystem()->Init();
  int loaded = 0;
  m_calls.clear();
  Quietly([&] { loaded = m_system->LoadLevelById(kDemoLevel, 0); });
  ASSERT_EQ(loaded, 1);
  CGameState* state = State();
  ASSERT_NE(state, nullptr);
  EXPECT_STREQ(state->GetName(), "GameState");
  ASSERT_NE(state->GetLevelDesign(), nullptr);
  EXPECT_EQ(state->GetLevelDesign()->GetLevelInfo().m_nLevelId, kDemoLevel);
  EXPECT_EQ(state->GetLevelDesign()->GetWaypointCount(), 11);
  // Script 100 loaded the map into a fresh physics world.
  ASSERT_NE(state->GetSceneManager(), nullptr);
  EXPECT_TRUE(state->GetSceneManager()->IsReady());
  EXPECT_NE(GetPxScene(), nullptr);
  EXPECT_TRUE(GetCRIDTable()->IsBuilt());

  // Made in order; the video state is reset before the player manager; a
  // checked start that fails leaves its slot empty, an unchecked one not.
  EXPECT_EQ(Ordered("sub create "),
            Slots("sub create ", {0, 1, 2, 3, 4, 5, 6, -1, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
  // Slots 0, 1, 11, 16 and 17 are created but get no init call.
  EXPECT_EQ(CallsStartingWith("sub init "),
            Slots("sub init ", {2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15}));
  EXPECT_EQ(CallsStartingWith("sub release "), Slots("sub release ", {5}));
  EXPECT_EQ(state->GetSubsystem(IBattleSubsystem::kTraps), nullptr);
  EXPECT_NE(state->GetSubsystem(IBattleSubsystem::kAimSystem), nullptr);
  const CallList world = CallsStartingWith("world ");
  // Actor files are collected in two rounds: 0 and 2 before the revive points and the player, 1
  // after the player is ready. The player id 4294967295 is the largest unsigned 32-bit value, the
  // same bits as -1.
  const CallList expectedWorld = {"world CreateMainCamera",
                                  "world CollectPreloadActorFiles 0", "world CollectPreloadActorFiles 2",
                                  "world ResetVideoPlayback", "world AddRevivePoint 20 3 0 2 0 1",
                                  "world AddReviveArea 2 -102 -64 -128 154 64 128 21", "world PrintReviveSummary",
                                  "world AddRevivePoint 1 2 0 0 0 3", "world PrintReviveSummary single",
                                  "world CreatePlayer 4294967295 2", "world PrepareLocalPlayer", "world PrepareRageMeter",
                                  "world CollectPreloadActorFiles 1", "world FillEffectPools"};
  EXPECT_EQ(world, expectedWorld);
  EXPECT_EQ(CallsStartingWith("hud CreateHudElement ").size(), 27u);  // no "RageUI" outside offline modes
  EXPECT_EQ(CallsStartingWith("room "),
            (CallList{"room PrepareBattle", "room SetRoomLevel 1006", "room AnnouncePlayerAdded 4294967295",
                      "room SetLocalPlayerState 4", "room CreateCompetitionRules"}));

  m_calls.clear();
  state->Activate();
  state->Update(1.2345f);
  // The battle clock drops the fraction: 1.2345 seconds are 1234.5 ms, kept as 1234.
  EXPECT_EQ(GetBattleTimeMs(), 1234u);
  // Without rules the battle steps the drops last.
  EXPECT_EQ(Ordered("sub update "),
            Slots("sub update ", {0, 1, 2, 3, 4, 10, 11, 14, 6, 7, 9, 16, 17, -1, 15, 12}));
  m_calls.clear();
  state->DrawOverlay(0.02f, -1);
  EXPECT_EQ(m_calls, (CallList{"sub draw 3", "sub draw 9", "sub draw 14", "hud DrawHudRegistry " + std::to_string(state->GetHUDDrawGroup()) + " -1",
                               "hud DrawVirtualInput", "world DrawScreenFade"}));

  // Leaving: saves, the subsystems in their order, the state, ids, scene and world.
  m_calls.clear();
  // Read before leaving, because ExitBattle deletes the state and the pointer must not be used
  // after it.
  const uint32_t scene = static_cast<uint32_t>(state->GetSceneManagerID());
  Quietly([&] { m_system->ExitBattle(0); });
  // Release has an order of its own, starting with slot 2. Slot 0 waits until nearly the end, and
  // the video state is reset between it and slot 15.
  EXPECT_EQ(Ordered("sub release "),
            Slots("sub release ", {2, 1, 3, 4, 6, 7, 9, 10, 11, 12, 13, 14, 16, 17, 0, -1, 15}));
  for (const char* file : {"Zorvo_option.bin", "Zorvo_ui_custom.bin", "Zorvo_pass_level.bin"}) {
    EXPECT_TRUE(std::ifstream(m_save.path() + "/" + file).good()) << file;
  }
  EXPECT_EQ(m_system->GetStateManager()->GetStateCount(), 0);
  EXPECT_EQ(m_system->GetStateManager()->GetCurrentState(), nullptr);
  EXPECT_FALSE(GetCRIDTable()->IsBuilt());
  EXPECT_EQ(Engine::GetEngine()->GetSceneSystem()->GetSceneManager(scene), nullptr);
  EXPECT_EQ(GetPxScene(), nullptr);
  EXPECT_FALSE(IsPhysXInitialised());
}

TEST_F(LevelLoadingTest, ASecondMapDestroysTheFirstBattleObjectsAndTheHighLookOfSomeMaps) {
  LoadResources(ZORVO_CONTENT_DIR);
  Quietly([&] { ASSERT_EQ(m_system->LoadLevelById(kDemoLevel, 0), 1); });
  CGameState* state = State();
  ASSERT_NE(state, nullptr);
  m_calls.clear();
  int loaded = 0;
  // Loads another map into the state that is already running, without leaving the battle first.
  Quietly([&] { loaded = state->LoadScene("demo.bmap3d"); });
  EXPECT_EQ(loaded, 1);
  // Every old subsystem goes before the first new one is made.
  const CallList subs = CallsStartingWith("sub ");
  ASSERT_FALSE(subs.empty());
  EXPECT_EQ(subs.front(), "sub release 2");
  // No slot is failing or empty in this test, so all 18 are deleted and all 18 are made again.
  EXPECT_EQ(CallsStartingWith("sub delete ").size(), 18u);
  EXPECT_EQ(CallsStartingWith("sub create ").size(), 18u);
  EXPECT_NE(GetPxScene(), nullptr);

  struct SCase {
    const char* map;
    const char* solution;
  };
  // The map name is compared with its case: the lower-case name lowers High to Medium, the
  // mixed-case one does not. Neither map loads, which shows that the solution is chosen even when
  // LoadScene returns 0.
  const SCase cases[] = {{"m_01_goods_yard_b.bmap3d", "Medium"}, {"M_01_Goods_Yard_B.bmap3d", "High"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.map);
    // Set again each round, or the Medium left by the first case would carry over into the second.
    state->SetRenderSolution("High");
    Quietly([&] { EXPECT_EQ(state->LoadScene(c.map), 0); });
    EXPECT_EQ(state->GetRenderSolution(), Engine::HashName(c.solution));
  }
}

TEST_F(LevelLoadingTest, NamesWithAFolderPartAreRefused) {
  LoadResources(ZORVO_CONTENT_DIR);
  // Covers a parent folder, an absolute path, a subfolder, a backslash and the bare "..". A level
  // name has to be a plain file name.
  for (const char* name : {"../demo.level", "/etc/passwd", "sub/demo.level", "a\\b.level", ".."}) {
    SCOPED_TRACE(name);
    // Starts at 1, so the 0 below has to come from LoadLevel.
    int loaded = 1;
    Quietly([&] { loaded = m_system->LoadLevel(name, 0); });
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(ConsoleHas("refused the file name"));
    // Cleared so that each name has to produce its own message.
    m_console.m_Lines.clear();
  }
  // This name has no folder part but is 200 characters long, and the call still has to return 0.
  // So do a negative level id and one that is not in the tables.
  const std::string longName(200, 'a');
  EXPECT_EQ(m_system->LoadActorFile(nullptr, longName.c_str(), nullptr), 0);
  EXPECT_EQ(m_system->LoadLevelById(-1, 0), 0);
  EXPECT_EQ(m_system->LoadLevelById(424242, 0), 0);
}

class ActorFileTest : public LevelLoadingTest {
 protected:
  void SetUp() override {
    LevelLoadingTest::SetUp();
    // The folders point at the test's own; nothing else loads from there.
    LoadResources(m_root.path().c_str());
    const std::string text =
        "<ActorFile><Actor><DummyPoints>"
        "<DummyPoint name=\"tip\" bone_index=\"0\" local_scale=\"1 1 1\" local_position=\"0 0 1\" "
        "local_orientation=\"0 0 0 1\" />"
        "</DummyPoints></Actor></ActorFile>";
    // Written after the folder was loaded: an actor file is opened when it is asked for, not
    // during the resource load.
    ASSERT_TRUE(tools::CResourceScrambler::WriteScrambledFile(m_root.path() + "/hand.actor", text.data(), text.size()));
  }
  TempFolder m_root{"actors"};
};

TEST_F(ActorFileTest, ATemplateIsReadOnceAndCopiedIndependently) {
  // Without an actor the call only fills the cache and still returns 1.
  EXPECT_EQ(m_system->LoadActorFile(nullptr, "hand.actor", nullptr), 1);
  EXPECT_EQ(m_system->GetActorCacheSize(), 1);
  // The second request does not touch the disk.
  std::remove((m_root.path() + "/hand.actor").c_str());
  EXPECT_EQ(m_system->LoadActorFile(nullptr, "hand.actor", nullptr), 1);

  CActor first;
  CActor second;
  EXPECT_EQ(m_system->LoadActorFile(&first, "hand.actor", nullptr), 1);
  EXPECT_EQ(m_system->LoadActorFile(&second, "hand.actor", nullptr), 1);
  const uint32_t tip = Engine::HashName("tip");
  ASSERT_NE(first.GetDummyPoint(tip), nullptr);
  ASSERT_NE(second.GetDummyPoint(tip), nullptr);
  // Different addresses show that each actor got its own copy of the point. Removing it from the
  // first must therefore leave the second, and the template, unchanged.
  EXPECT_NE(first.GetDummyPoint(tip), second.GetDummyPoint(tip));
  first.RemoveDummyPoint(tip);
  EXPECT_NE(second.GetDummyPoint(tip), nullptr);

  // With the cache empty the next request goes back to the disk, where the file is gone. The
  // failure is not cached, so the size stays 0.
  m_system->ReleaseActorCache();
  EXPECT_EQ(m_system->GetActorCacheSize(), 0);
  EXPECT_EQ(m_system->LoadActorFile(nullptr, "hand.actor", nullptr), 0);
  EXPECT_TRUE(ConsoleHas("Error: Load Actor File(hand.actor) doesn't exist\n"));
  EXPECT_EQ(m_system->GetActorCacheSize(), 0);
  EXPECT_EQ(m_system->LoadActorFile(nullptr, nullptr, nullptr), 0);
}

// With the low-memory flag set, both loads succeed but the cache stays empty, so the actor gets
// its point straight from the file.
TEST_F(ActorFileTest, LowMemoryDevicesReadTheFileForEachActor) {
  m_platform.m_bLowMemory = 1;
  CActor actor;
  EXPECT_EQ(m_system->LoadActorFile(nullptr, "hand.actor", nullptr), 1);
  EXPECT_EQ(m_system->LoadActorFile(&actor, "hand.actor", nullptr), 1);
  EXPECT_EQ(m_system->GetActorCacheSize(), 0);
  EXPECT_NE(actor.GetDummyPoint(Engine::HashName("tip")), nullptr);
}

}  // namespace
