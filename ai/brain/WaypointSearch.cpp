#include "ai/brain/WaypointSearch.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include "GameSystem/src/design/CGameDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "ai/brain/BrainMath.h"

using brain::SquaredDistance;

namespace {

// Positions compared bit for bit, as the search tells nodes apart.
struct SPointKey {
  uint32_t bits[3];
  bool operator==(const SPointKey& other) const {
    return bits[0] == other.bits[0] && bits[1] == other.bits[1] && bits[2] == other.bits[2];
  }
  bool operator<(const SPointKey& other) const {
    return std::lexicographical_compare(bits, bits + 3, other.bits, other.bits + 3);
  }
};
SPointKey KeyOf(const float* position) {
  SPointKey key;
  for (int i = 0; i < 3; ++i) {
    // +0 and -0 are the same point.
    const float value = position[i] == 0.0f ? 0.0f : position[i];
    std::memcpy(&key.bits[i], &value, sizeof value);
  }
  return key;
}

struct SSearchNode {
  const SDesignWaypoint* waypoint;
  int32_t g;
  float h;
  float f;
  int parent;
  // Sequence of its latest entry into the open set; older entries are stale.
  uint64_t sequence;
  bool closed;
};

struct SOpenEntry {
  float f;
  uint64_t sequence;
  int node;
};
// Least f first; among equal f the latest entry first.
struct SOpenOrder {
  bool operator()(const SOpenEntry& a, const SOpenEntry& b) const {
    if (a.f != b.f) return a.f > b.f;
    return a.sequence < b.sequence;
  }
};

bool SamePoint(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// The tables of one search, kept from search to search: walkers search
// often, and sorted arrays that keep their room take no heap block once
// they have grown, where hash maps would take one per entry every time.
struct SSearchTables {
  // (id, waypoint index), by id then index: an id's first entry is the
  // first waypoint of that id.
  std::vector<std::pair<int32_t, int>> byId;
  // The distinct points, in order; a point's place here is its slot.
  std::vector<SPointKey> points;
  // The node of each slot (and of one more, for a start off the design's
  // points), -1 before the search reaches it.
  std::vector<int> nodeOfSlot;
  std::vector<SSearchNode> nodes;
  std::vector<SOpenEntry> open;

  void Build(CGameDesign* design) {
    byId.clear();
    points.clear();
    const int count = design->GetWaypointCount();
    for (int i = 0; i < count; ++i) {
      const SDesignWaypoint* waypoint = design->GetWaypointByIndex(i);
      if (waypoint == nullptr) continue;
      byId.emplace_back(waypoint->m_nId, i);
      points.push_back(KeyOf(waypoint->m_Position));
    }
    std::sort(byId.begin(), byId.end());
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    nodeOfSlot.assign(points.size() + 1, -1);
    nodes.clear();
    open.clear();
  }

  const SDesignWaypoint* FindById(CGameDesign* design, int32_t id) const {
    const auto found = std::lower_bound(byId.begin(), byId.end(), std::make_pair(id, INT32_MIN));
    return found != byId.end() && found->first == id ? design->GetWaypointByIndex(found->second) : nullptr;
  }

  int& NodeOf(const float* position) {
    const SPointKey key = KeyOf(position);
    const auto found = std::lower_bound(points.begin(), points.end(), key);
    const size_t slot = found != points.end() && *found == key ? static_cast<size_t>(found - points.begin())
                                                               : points.size();
    return nodeOfSlot[slot];
  }
};

}  // namespace

void FindWaypointPath(CGameDesign* design, const SDesignWaypoint* start, const SDesignWaypoint* goal,
                      std::vector<const SDesignWaypoint*>* outNodes) {
  outNodes->clear();
  if (design == nullptr || start == nullptr || goal == nullptr) return;
  static thread_local SSearchTables tables;
  tables.Build(design);
  std::vector<SSearchNode>& nodes = tables.nodes;
  std::vector<SOpenEntry>& open = tables.open;
  uint64_t sequence = 0;
  auto push = [&](int index) {
    SSearchNode& node = nodes[static_cast<size_t>(index)];
    node.sequence = ++sequence;
    open.push_back({node.f, node.sequence, index});
    std::push_heap(open.begin(), open.end(), SOpenOrder());
  };
  const float h0 = SquaredDistance(start->m_Position, goal->m_Position);
  nodes.push_back({start, 0, h0, h0, -1, 0, false});
  tables.NodeOf(start->m_Position) = 0;
  push(0);

  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), SOpenOrder());
    const SOpenEntry entry = open.back();
    open.pop_back();
    SSearchNode& current = nodes[static_cast<size_t>(entry.node)];
    if (current.closed || current.sequence != entry.sequence) continue;
    current.closed = true;
    if (SamePoint(current.waypoint->m_Position, goal->m_Position)) {
      for (int at = entry.node; at >= 0; at = nodes[static_cast<size_t>(at)].parent) {
        outNodes->push_back(nodes[static_cast<size_t>(at)].waypoint);
      }
      std::reverse(outNodes->begin(), outNodes->end());
      return;
    }
    const int parentIndex = entry.node;
    const int32_t g = current.g + 1;
    // The node array may grow below: current is not used past here.
    const SDesignWaypoint* from = current.waypoint;
    for (int32_t id : from->m_Links) {
      const SDesignWaypoint* next = tables.FindById(design, id);
      if (next == nullptr) continue;
      if ((next->m_uFlags & SDesignWaypoint::kFlagActive) == 0) continue;
      int& known = tables.NodeOf(next->m_Position);
      if (known >= 0) {
        SSearchNode& node = nodes[static_cast<size_t>(known)];
        if (node.closed || node.g <= g) continue;
        node.g = g;
        node.f = node.h + static_cast<float>(g);
        node.parent = parentIndex;
        push(known);
        continue;
      }
      const float h = SquaredDistance(next->m_Position, goal->m_Position);
      nodes.push_back({next, g, h, h + static_cast<float>(g), parentIndex, 0, false});
      known = static_cast<int>(nodes.size()) - 1;
      push(known);
    }
  }
}

int WeightedIndex(const std::vector<int32_t>& weights) {
  int64_t total = 0;
  for (int32_t weight : weights) total += weight;
  if (weights.empty() || total <= 0) return -1;
  int64_t r = static_cast<int64_t>(static_cast<double>(total) * brain::Draw() * 4.656612875245797e-10);
  if (r > total - 1) r = 0;
  int64_t sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum > r) return static_cast<int>(i);
  }
  return -1;
}

int32_t WeightedChoice(const std::vector<SWeightedValue>& entries) {
  std::vector<int32_t> weights;
  weights.reserve(entries.size());
  for (const SWeightedValue& entry : entries) weights.push_back(entry.m_nWeight);
  const int index = WeightedIndex(weights);
  return index >= 0 ? entries[static_cast<size_t>(index)].m_nValue : -1;
}

const char* WeightedChoice(const std::vector<SWeightedEntry>& entries, int32_t* outExtra) {
  std::vector<int32_t> weights;
  weights.reserve(entries.size());
  for (const SWeightedEntry& entry : entries) weights.push_back(entry.m_nWeight);
  const int index = WeightedIndex(weights);
  if (index < 0) return nullptr;
  if (outExtra != nullptr) *outExtra = entries[static_cast<size_t>(index)].m_nExtra;
  return entries[static_cast<size_t>(index)].m_szName;
}
