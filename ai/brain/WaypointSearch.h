#pragma once
// The route search over a level design's waypoint graph and the weighted
// draw of the monster rows' weighted lists.
//
// FindWaypointPath is a best-first search: g counts hops from the start, h is
// the squared straight-line distance to the goal, f = g + h. The open node
// of least f is expanded first and, among equal f, the one put into the
// open set last (a node whose g improved counts as put in anew). Nodes are
// told apart by their position: two waypoints at the same point are one
// node. Links naming no waypoint and inactive waypoints (flag bit 0 clear)
// are passed over; closed nodes are never reopened. The route runs start ->
// goal; it is empty when the goal cannot be reached.
#include <cstdint>
#include <string>
#include <vector>

class CGameDesign;
struct SDesignWaypoint;

void FindWaypointPath(CGameDesign* design, const SDesignWaypoint* start, const SDesignWaypoint* goal,
                      std::vector<const SDesignWaypoint*>* outNodes);

struct SWeightedValue {
  int32_t m_nValue;
  int32_t m_nWeight;
};
struct SWeightedEntry {
  const char* m_szName;
  int32_t m_nWeight;
  int32_t m_nExtra;
};

// The draw for the weights' total T: r = (int)(T × draw / (2^31 − 1)), r past
// T − 1 becomes 0, and the first entry whose running sum exceeds r wins, so
// an entry of weight 0 is never drawn. -1 for an empty list or T ≤ 0. The
// draw is the engine's random source (rand()'s range).
int32_t WeightedChoice(const std::vector<SWeightedValue>& entries);
// The same over named entries: the name (null when none is drawn) and its
// extra value.
const char* WeightedChoice(const std::vector<SWeightedEntry>& entries, int32_t* outExtra);
// The index drawn among the weights; -1 when none.
int WeightedIndex(const std::vector<int32_t>& weights);
