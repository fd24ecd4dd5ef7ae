/*
 * Checks the binary level design format by writing designs with CLevelDesignWriter and loading the
 * bytes into a test design. A writer collects waypoints, triggers and scripts, Load turns them
 * into bytes and passes them to LoadFromBytes, and the tests look the records up by id or index.
 * Other tests cut or damage the bytes to fix what is refused and what counts as empty. Error lines
 * are caught by a recording console that is installed globally for the duration of each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GameSystem/design/DesignTestSupport.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/tables/TableReaderFixtures.h"

namespace {

using W = CLevelDesignWriter;

class DesignFileTest : public ::testing::Test {
 protected:
  void SetUp() override { IDebugConsole::Install(&m_console); }
  // The console is a member of the fixture and dies with it, so the global pointer has to be
  // cleared before then.
  void TearDown() override { IDebugConsole::Install(nullptr); }

  // The script id is derived from the waypoint id, so waypoint 7 must load with script 507. The
  // remaining fields are fixed values that the tests can recognise.
  static W::SWaypoint Waypoint(int32_t id, float x, std::vector<W::SArg> args = {}, std::vector<int32_t> links = {}) {
    W::SWaypoint waypoint;
    waypoint.kind = 2004;
    waypoint.id = id;
    waypoint.script = id + 500;
    waypoint.position[0] = x;
    waypoint.args = std::move(args);
    waypoint.links = std::move(links);
    waypoint.flags = 0x8001;
    return waypoint;
  }

  CRecordingConsole m_console;
  CTestDesign m_design;
};

TEST_F(DesignFileTest, AWrittenDesignLoadsWithItsCountsValuesAndTypes) {
  W writer;
  // One argument of each form: integer, float, text and a type number without a value. The links 8
  // and 9 are stored as plain ids, and the load succeeds although no waypoint 9 exists.
  writer.AddWaypoint(Waypoint(7, 1.5f, {W::Int(-3), W::Float(2.5f), W::String("spawn"), W::Valueless(3)}, {8, 9}));
  writer.AddWaypoint(Waypoint(8, 4.0f));
  W::STrigger trigger;
  trigger.id = 41;
  trigger.script = 300;
  trigger.centre[1] = 2.0f;
  trigger.condition = 301;
  trigger.halfExtent[2] = 3.0f;
  trigger.period = 1.25f;
  trigger.flags = 0x0421;
  writer.AddTrigger(trigger);
  writer.AddScript(Script(100).Action(20301, {W::String("demo.bmap3d"), W::Valueless(-2), W::Valueless(3)}));
  writer.AddScript(Script(300).Return(1));
  ASSERT_EQ(m_design.Load(writer), 1);

  EXPECT_EQ(m_design.GetWaypointCount(), 2);
  EXPECT_EQ(m_design.GetTriggerCount(), 1);
  EXPECT_EQ(m_design.GetScriptCount(), 2);
  EXPECT_TRUE(m_design.HasContent());
  const SDesignWaypoint* waypoint = m_design.FindWaypoint(7);
  ASSERT_NE(waypoint, nullptr);
  EXPECT_EQ(waypoint->m_nKind, 2004);
  EXPECT_EQ(waypoint->m_nScriptId, 507);
  EXPECT_FLOAT_EQ(waypoint->m_Position[0], 1.5f);
  EXPECT_EQ(waypoint->m_uFlags, 0x8001);
  EXPECT_EQ(waypoint->m_Links, (std::vector<int32_t>{8, 9}));
  ASSERT_EQ(waypoint->m_Args.size(), 4u);
  EXPECT_EQ(waypoint->m_Args[0].m_nInt, -3);
  EXPECT_FLOAT_EQ(waypoint->m_Args[1].m_fFloat, 2.5f);
  EXPECT_STREQ(waypoint->m_Args[2].m_szText, "spawn");
  // A type without a value keeps its type and reads 0.
  EXPECT_EQ(waypoint->m_Args[3].m_nType, 3);
  EXPECT_EQ(waypoint->m_Args[3].m_nInt, 0);

  const SDesignTrigger* loaded = m_design.FindTrigger(41);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->m_nConditionScriptId, 301);
  EXPECT_FLOAT_EQ(loaded->m_Centre[1], 2.0f);
  EXPECT_FLOAT_EQ(loaded->m_HalfExtent[2], 3.0f);
  EXPECT_FLOAT_EQ(loaded->m_fPeriod, 1.25f);
  // The file sets the period of 1.25; the elapsed time is running state and starts at 0 after a
  // load.
  EXPECT_FLOAT_EQ(loaded->m_fElapsed, 0.0f);
  EXPECT_EQ(loaded->m_uFlags, 0x0421);

  // A script argument of type 3 carries a value; a negative type none.
  const SDesignStatement& statement = m_design.FindScript(100)->m_Statements[0];
  ASSERT_EQ(statement.m_Args.size(), 3u);
  const char* map = nullptr;
  ASSERT_TRUE(GetStringArg(statement, 0, &map));
  EXPECT_STREQ(map, "demo.bmap3d");
  EXPECT_EQ(statement.m_Args[1].m_nType, -2);
  // The readers report success through their return value and give the result through the pointer,
  // so the caller has to check the return value before using it.
  int32_t value = -1;
  EXPECT_TRUE(GetIntArg(statement, 2, &value));
  EXPECT_EQ(statement.m_nTag, CGameDesign::kTagTrue);
  // Typed readers refuse another type.
  EXPECT_FALSE(GetIntArg(statement, 0, &value));
  EXPECT_FALSE(GetStringArg(statement, 2, &map));
}

TEST_F(DesignFileTest, FindWaypointGivesTheFirstOfTwoEqualIds) {
  W writer;
  writer.AddWaypoint(Waypoint(5, 1.0f));
  writer.AddWaypoint(Waypoint(5, 2.0f));
  ASSERT_EQ(m_design.Load(writer), 1);
  // Compares addresses, not contents: both records are kept, and the lookup must return the one at
  // index 0. With two waypoints the valid indexes are 0 and 1; an index on either side gives null.
  EXPECT_EQ(m_design.FindWaypoint(5), m_design.GetWaypointByIndex(0));
  EXPECT_EQ(m_design.GetWaypointByIndex(2), nullptr);
  EXPECT_EQ(m_design.GetWaypointByIndex(-1), nullptr);
}

TEST_F(DesignFileTest, APoolLengthOfFourAloneIsAnEmptyDesign) {
  const std::vector<uint8_t> bytes = W().Write();
  // The length is stored low byte first and counts its own four bytes, so 4 means that no pool
  // text follows. A writer with no records leaves out the section counts as well.
  ASSERT_EQ(bytes, (std::vector<uint8_t>{4, 0, 0, 0}));
  EXPECT_EQ(m_design.LoadFromBytes(bytes.data(), bytes.size()), 1);
  EXPECT_FALSE(m_design.HasContent());
  EXPECT_EQ(m_design.GetPool(), nullptr);
}

TEST_F(DesignFileTest, EachMalformedFileIsRefusedWithALogLineAndLeavesTheDesignEmpty) {
  W full;
  full.AddScript(Script(100).Return(1));
  for (int how = 0; how < W::kMalformationCount; ++how) {
    SCOPED_TRACE(W::MalformationName(how));
    // Loads a valid design before each bad one, so the empty result shows that old content was
    // removed and not merely that nothing was added.
    ASSERT_EQ(m_design.Load(full), 1);
    // Drops earlier lines, so the error found below must come from this refused load.
    m_console.m_Lines.clear();
    const auto bytes = W::WriteMalformed(static_cast<W::EMalformation>(how));
    EXPECT_EQ(m_design.LoadFromBytes(bytes.data(), bytes.size()), 0);
    EXPECT_FALSE(m_design.HasContent());
    ASSERT_FALSE(m_console.m_Lines.empty());
    EXPECT_NE(m_console.m_Lines.back().find("CGameDesign::LoadFromStream Error: "), std::string::npos);
  }
  // Nothing at all is refused too: the pool length is missing.
  EXPECT_EQ(m_design.LoadFromBytes(nullptr, 0), 0);
}

TEST_F(DesignFileTest, ASectionMissingAtTheEndReadsAsEmpty) {
  W writer;
  writer.AddWaypoint(Waypoint(1, 0.0f));
  std::vector<uint8_t> bytes = writer.Write();
  // The trigger and script counts are the last two 4-byte integers, both zero here. Removing them
  // leaves a file that ends right after the waypoints, and that is still accepted.
  bytes.resize(bytes.size() - 8);  // no trigger and no script count
  ASSERT_EQ(m_design.LoadFromBytes(bytes.data(), bytes.size()), 1);
  EXPECT_EQ(m_design.GetWaypointCount(), 1);
  EXPECT_EQ(m_design.GetTriggerCount(), 0);
  EXPECT_EQ(m_design.GetScriptCount(), 0);
}

TEST_F(DesignFileTest, LoadingAgainRemovesEveryDesignActorFirst) {
  // Null actors are enough, because the test design removes an actor by erasing its id from the
  // map and never uses the pointer.
  m_design.AddActor(3, nullptr);
  m_design.AddActor(1, nullptr);
  // Even an empty design clears the actors, so the removal does not depend on what the new file
  // holds.
  ASSERT_EQ(m_design.Load(W()), 1);
  EXPECT_TRUE(m_design.GetDesignActors().empty());
}

}  // namespace
