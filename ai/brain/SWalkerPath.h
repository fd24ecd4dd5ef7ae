#pragma once
// A walker's route over the level design's waypoints: the waypoints from the
// one nearest the start to the one nearest the target, the node being
// walked to and the point to steer at (that node's position, or the final
// target after the last node). The route belongs to the design's content
// of the time it was built: once the design loads other content the route
// counts as dropped, so no waypoint of the old content is ever touched.
#include <cstdint>
#include <vector>

class CLevelDesign;
struct SDesignWaypoint;

struct SWalkerPath {
  // Finds the route (0x80070057 without a design; 0x80004005 when either
  // end has no visible waypoint within the design's five nearest, or no
  // route joins them) and advances onto its first node.
  int32_t Build(CLevelDesign* design, const float* from, const float* to, float height);
  // Onto the next node, or the final leg after the last.
  void Advance();
  void Reset();
  // 1 while held, with outFinished set once the final target is reached
  // (within the arrive tolerances); nodes are advanced on arrival.
  int UpdateArrival(const float* position, int* outFinished);
  const SDesignWaypoint* PeekNext() const;
  bool IsFirst(const SDesignWaypoint* waypoint) const;
  bool IsOnPath(const SDesignWaypoint* waypoint) const;
  // Held and built over the design's current content.
  bool IsActive() const;
  int NodeCount() const { return static_cast<int>(m_Nodes.size()); }

  int32_t m_bActive = 0;
  std::vector<const SDesignWaypoint*> m_Nodes;
  float m_vStart[3] = {0.0f, 0.0f, 0.0f};
  float m_vFinalTarget[3] = {0.0f, 0.0f, 0.0f};
  float m_vSteeringPoint[3] = {0.0f, 0.0f, 0.0f};
  const SDesignWaypoint* m_pCurrent = nullptr;
  int32_t m_nIndex = -1;
  CLevelDesign* m_pDesign = nullptr;
  uint32_t m_uGeneration = 0;
};

// A point is within the walker's arrive tolerances of another:
// |dy| ≤ "f_AI_ArriveTryMoveTo_DistH" and dx² + dz² ≤ "f_AI_ArriveTryMoveTo_Dist2D"².
bool IsWithinArriveTolerance(const float* point, const float* other);
