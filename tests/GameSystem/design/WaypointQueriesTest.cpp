/*
 * Checks the waypoint searches of CLevelDesign: nearest, nearest visible, the grid-based fast
 * search and the random position. Load writes the given points into a design in file order, and
 * TestLine stands in for the world's line test, blocking by target height and counting its calls.
 * That count shows how many candidates a search tried and when it gave up. The grid is built only
 * by an explicit BuildWaypointGrid after Load, and a new Load drops it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GameSystem/design/DesignTestSupport.h"
#include "GameSystem/src/config/SGameSettings.h"

namespace {

using W = CLevelDesignWriter;

// Lines to the blocked heights (the waypoint's raised by the offset) are
// blocked; every test is counted.
std::set<float> g_BlockedHeights;
int g_LineTests = 0;

bool TestLine(const float*, const float* to) {
  ++g_LineTests;
  // The match is an exact float comparison, so a blocked height has to equal the waypoint's y plus
  // the offset passed to the search, as 25.6f does for y = 0.
  return g_BlockedHeights.count(to[1]) == 0;
}

class WaypointQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_BlockedHeights.clear();
    g_LineTests = 0;
    g_GameSettings.f_AI_TestPos_Height = 25.6f;
    m_design.SetLineTest(TestLine);
  }
  void Load(const std::vector<W::SWaypoint>& waypoints) {
    W writer;
    for (const W::SWaypoint& waypoint : waypoints) writer.AddWaypoint(waypoint);
    ASSERT_EQ(m_design.Load(writer), 1);
  }
  static W::SWaypoint Point(int32_t id, float x, float y, float z, int32_t kind = 1000) {
    W::SWaypoint waypoint;
    waypoint.kind = kind;
    waypoint.id = id;
    waypoint.position[0] = x;
    waypoint.position[1] = y;
    waypoint.position[2] = z;
    return waypoint;
  }
  // Turns a null result into -1, an id no waypoint here uses, so that hits and misses compare
  // alike.
  static int32_t Id(const SDesignWaypoint* waypoint) { return waypoint != nullptr ? waypoint->m_nId : -1; }

  CTracingDesign<CLevelDesign> m_design;
};

TEST_F(WaypointQueriesTest, CandidatesOnOnePointGetOneCellOfTheNominalSize) {
  // Waypoint 3 is of kind 2003 and does not count as a candidate: at 900 it would otherwise
  // stretch the grid beyond one cell. Kinds 1000 and 2002 both land in the cell.
  Load({Point(1, 50, 0, 50), Point(2, 50, 0, 50, 2002), Point(3, 900, 0, 900, 2003)});
  m_design.BuildWaypointGrid();
  ASSERT_TRUE(m_design.IsWaypointGridBuilt());
  int counts[3];
  float sizes[3];
  m_design.GetWaypointGridCells(counts, sizes);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(counts[axis], 1);
    EXPECT_EQ(sizes[axis], 192.0f);
  }
  std::vector<int32_t> ids;
  for (const SDesignWaypoint* waypoint : m_design.GetWaypointGridCell(0)) ids.push_back(waypoint->m_nId);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2}));
}

TEST_F(WaypointQueriesTest, TheGridHasUpToTwentyCellsPerAxisAndThreeWaypointsPerCell) {
  Load({Point(1, 0, 0, 0), Point(2, 10, 0, 0), Point(3, 20, 0, 0), Point(4, 30, 0, 0), Point(5, 10000, 0, 500)});
  m_design.BuildWaypointGrid();
  int counts[3];
  float sizes[3];
  m_design.GetWaypointGridCells(counts, sizes);
  // The x extent of 10000 is widened by 192 to 10192. Divided by 192 and rounded that would be 53
  // cells, so the limit of 20 applies and the cells grow to 509.6.
  EXPECT_EQ(counts[0], 20);
  EXPECT_FLOAT_EQ(sizes[0], 10192.0f / 20.0f);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(counts[2], 4);  // trunc(692 / 192 + 0.5)
  const float origin[3] = {0, 0, 0};
  std::vector<int32_t> ids;
  for (const SDesignWaypoint* waypoint : m_design.GetWaypointGridCell(m_design.GetWaypointGridCellIndex(origin))) {
    ids.push_back(waypoint->m_nId);
  }
  // Four waypoints lie close together here; 4 is the farthest of them from the origin and falls
  // out of the list of three.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(WaypointQueriesTest, OfEquallyNearWaypointsTheEarlierInTheFileWins) {
  // Waypoints 7, 3 and 4 all lie 100 from the origin. 7 has the highest id but comes first of them
  // in the file, so file order decides and not the id.
  Load({Point(1, 500, 0, 0, 2003), Point(7, 100, 0, 0), Point(3, -100, 0, 0, 2002), Point(4, 0, 0, 100)});
  const float origin[3] = {0, 0, 0};
  EXPECT_EQ(Id(m_design.FindNearestWaypoint(origin, 25.6f, nullptr, false)), 7);
  EXPECT_EQ(Id(m_design.FindNearestWaypoint(origin, 25.6f, nullptr, true)), 7);
  // With every y at 0 and an offset of 25.6 this one height blocks all the lines, and the search
  // that needs a clear line finds nothing.
  g_BlockedHeights = {25.6f};
  EXPECT_EQ(Id(m_design.FindNearestWaypoint(origin, 25.6f, nullptr, true)), -1);
}

TEST_F(WaypointQueriesTest, ExclusionGoesByIdAndClearLinesAreTestedNearestFirst) {
  Load({Point(2, 300, 0, 0), Point(5, 100, 10, 0), Point(6, 200, 20, 0), Point(5, 50, 30, 0)});
  const float origin[3] = {0, 0, 0};
  // A separate object that shares nothing but the id with the loaded waypoints; both waypoints of
  // id 5 drop out, though they are the nearest.
  SDesignWaypoint sameId;
  sameId.m_nId = 5;
  const CLevelDesign::WaypointList exclude = {&sameId};
  EXPECT_EQ(Id(m_design.FindNearestWaypoint(origin, 0.0f, &exclude, false)), 6);
  g_BlockedHeights = {20.0f};
  g_LineTests = 0;
  EXPECT_EQ(Id(m_design.FindNearestWaypoint(origin, 0.0f, &exclude, true)), 2);
  // Waypoint 6 at 200 is tried first and blocked, then 2 at 300 is clear. The excluded waypoints
  // cost no line test.
  EXPECT_EQ(g_LineTests, 2);
}

TEST_F(WaypointQueriesTest, TheVisibleSearchGivesUpAfterFiveBlockedCandidates) {
  std::vector<W::SWaypoint> points;
  // Each point has its own height, so each can be blocked separately, and a higher id is farther
  // away.
  for (int i = 1; i <= 6; ++i) points.push_back(Point(i, float(i) * 10.0f, float(i), 0));
  Load(points);
  g_BlockedHeights = {1, 2, 3, 4, 5};
  const float origin[3] = {0, 0, 0};
  // Waypoint 6 has a clear line but would be the sixth candidate, so it is not tried. With four
  // blocked, the fifth is still tested and wins.
  EXPECT_EQ(m_design.FindNearestVisibleWaypoint(origin, 0.0f), nullptr);
  EXPECT_EQ(g_LineTests, 5);
  g_BlockedHeights = {1, 2, 3, 4};
  EXPECT_EQ(Id(m_design.FindNearestVisibleWaypoint(origin, 0.0f)), 5);
}

TEST_F(WaypointQueriesTest, TheFastSearchTakesItsCellsListThenTheFullSearch) {
  // Twelve cells of 186 along x; cell 0 keeps 1, 2, 3 (nearest its centre
  // x = 0), cell 11 keeps 4, 3, 2 (centre x = 2046).
  Load({Point(1, 0, 0, 0), Point(2, 40, 0, 0), Point(3, 2000, 0, 0), Point(4, 2040, 0, 0)});
  m_design.BuildWaypointGrid();
  const float near[3] = {30, 0, 0};
  const float far[3] = {2030, 0, 0};
  // Waypoint 2 is only 10 away and 1 is 30 away, yet 1 is the answer: the fast search follows the
  // order of the cell's list, which goes by distance from the cell's centre and not from the
  // position asked for.
  EXPECT_EQ(Id(m_design.FindNearestWaypointFast(near, 25.6f, nullptr, false)), 1);
  EXPECT_EQ(Id(m_design.FindNearestWaypointFast(far, 25.6f, nullptr, true)), 4);
  g_BlockedHeights = {25.6f};
  g_LineTests = 0;
  EXPECT_EQ(m_design.FindNearestWaypointFast(far, 25.6f, nullptr, true), nullptr);
  EXPECT_EQ(g_LineTests, 3 + 4);  // the cell's, then the full search's
  // Every waypoint of the cell excluded: the full search answers.
  SDesignWaypoint four;
  four.m_nId = 4;
  SDesignWaypoint three;
  three.m_nId = 3;
  SDesignWaypoint two;
  two.m_nId = 2;
  const CLevelDesign::WaypointList exclude = {&four, &three, &two};
  EXPECT_EQ(Id(m_design.FindNearestWaypointFast(far, 25.6f, &exclude, false)), 1);

  // A grid of replaced content answers nothing of its own.
  Load({Point(9, 0, 0, 0)});
  // Loading drops the old grid, and until it is built again the fast search relies on the full
  // search.
  EXPECT_FALSE(m_design.IsWaypointGridBuilt());
  EXPECT_EQ(Id(m_design.FindNearestWaypointFast(far, 25.6f, nullptr, false)), 9);
}

TEST_F(WaypointQueriesTest, ARandomPositionNeedsAWaypoint) {
  // The sevens show that a failed call leaves the output untouched.
  float out[3] = {7, 7, 7};
  EXPECT_FALSE(m_design.GetRandomWaypointPosition(out));
  EXPECT_EQ(out[0], 7.0f);
  // With a single waypoint the random choice has one possible outcome, which makes it testable.
  Load({Point(1, 3, 4, 5, 2005)});
  EXPECT_TRUE(m_design.GetRandomWaypointPosition(out));
  EXPECT_EQ(out[0], 3.0f);
  EXPECT_EQ(out[2], 5.0f);
}

}  // namespace
