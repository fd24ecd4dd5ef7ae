#include "ai/brain/WaypointSearch.h"

#include <cstring>
#include <queue>
#include <unordered_map>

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
};
struct SPointHash {
  size_t operator()(const SPointKey& key) const {
    return (static_cast<size_t>(key.bits[0]) * 73856093u) ^ (static_cast<size_t>(key.bits[1]) * 19349663u) ^
           (static_cast<size_t>(key.bits[2]) * 83492791u);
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

}  // namespace

void FindWaypointPath(CGameDesign* design, const SDesignWaypoint* start, const SDesignWaypoint* goal,
                      std::vector<const SDesignWaypoint*>* outNodes) {
  outNodes->clear();
  if (design == nullptr || start == nullptr || goal == nullptr) return;
  std::unordered_map<int32_t, const SDesignWaypoint*> byId;
  const int count = design->GetWaypointCount();
  byId.reserve(static_cast<size_t>(count));
  for (int i = count - 1; i >= 0; --i) {
    // The first waypoint of an id wins, as the design's own look-up has it.
    const SDesignWaypoint* waypoint = design->GetWaypointByIndex(i);
    if (waypoint != nullptr) byId[waypoint->m_nId] = waypoint;
  }

  std::vector<SSearchNode> nodes;
  std::unordered_map<SPointKey, int, SPointHash> byPoint;
  std::priority_queue<SOpenEntry, std::vector<SOpenEntry>, SOpenOrder> open;
  uint64_t sequence = 0;
  auto push = [&](int index) {
    SSearchNode& node = nodes[static_cast<size_t>(index)];
    node.sequence = ++sequence;
    open.push({node.f, node.sequence, index});
  };
  const float h0 = SquaredDistance(start->m_Position, goal->m_Position);
  nodes.push_back({start, 0, h0, h0, -1, 0, false});
  byPoint[KeyOf(start->m_Position)] = 0;
  push(0);

  while (!open.empty()) {
    const SOpenEntry entry = open.top();
    open.pop();
    SSearchNode& current = nodes[static_cast<size_t>(entry.node)];
    if (current.closed || current.sequence != entry.sequence) continue;
    current.closed = true;
    if (SamePoint(current.waypoint->m_Position, goal->m_Position)) {
      for (int at = entry.node; at >= 0; at = nodes[static_cast<size_t>(at)].parent) {
        outNodes->push_back(nodes[static_cast<size_t>(at)].waypoint);
      }
      std::vector<const SDesignWaypoint*> reversed(outNodes->rbegin(), outNodes->rend());
      outNodes->swap(reversed);
      return;
    }
    const int parentIndex = entry.node;
    const int32_t g = current.g + 1;
    // The node vector may grow below: copy the links first.
    const std::vector<int32_t> links = current.waypoint->m_Links;
    for (int32_t id : links) {
      const auto found = byId.find(id);
      if (found == byId.end()) continue;
      const SDesignWaypoint* next = found->second;
      if ((next->m_uFlags & SDesignWaypoint::kFlagActive) == 0) continue;
      const SPointKey key = KeyOf(next->m_Position);
      const auto known = byPoint.find(key);
      if (known != byPoint.end()) {
        SSearchNode& node = nodes[static_cast<size_t>(known->second)];
        if (node.closed || node.g <= g) continue;
        node.g = g;
        node.f = node.h + static_cast<float>(g);
        node.parent = parentIndex;
        push(known->second);
        continue;
      }
      const float h = SquaredDistance(next->m_Position, goal->m_Position);
      nodes.push_back({next, g, h, h + static_cast<float>(g), parentIndex, 0, false});
      const int index = static_cast<int>(nodes.size()) - 1;
      byPoint[key] = index;
      push(index);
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
