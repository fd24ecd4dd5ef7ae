#pragma once
// The level's interaction points as a fighter meets them: the free point
// whose zone holds a position, whether a position is still inside a
// point's zone, and the point's user. The points themselves belong to the
// battle's interaction-point manager; installed in
// g_PlayerNeighbours.points while it exists. Main thread only.
#include <cstdint>

// What the fighter reads of a point. Positions in world units.
struct SPlayerInteractPoint {
  int32_t m_nId = -1;
  // 1 the interaction jump.
  int32_t m_nKind = 0;
  float m_afStart[3] = {0.0f, 0.0f, 0.0f};
  float m_afEnd[3] = {0.0f, 0.0f, 0.0f};
  // Height of the jump arc's top.
  float m_fApex = 0.0f;
  // Runtime id of its user, -1 when free.
  int32_t m_nUser = -1;
};

class IPlayerInteractPoints {
 public:
  virtual ~IPlayerInteractPoints() = default;

  // The first free point whose zone holds the position, or null. The point
  // stays the manager's; it lives as long as the battle.
  virtual const SPlayerInteractPoint* FindFreePointAt(const float* position) = 0;
  virtual const SPlayerInteractPoint* FindPoint(int32_t id) = 0;
  virtual bool IsInZone(const SPlayerInteractPoint& point, const float* position) = 0;
  virtual bool IsPointInUse(int32_t id) = 0;
  // A runtime id, or -1 to give the point back; the host tells everyone.
  virtual void SetPointUser(int32_t user, int32_t id) = 0;
};
