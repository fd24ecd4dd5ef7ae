#pragma once
// The skill-position rings: a fixed pattern of points on concentric rings
// around the origin in the ground plane (the offsets, rebuilt from
// "n_AI_FindCanDoSkillPosTabLayers" whenever "Game.xml" is read), which the
// melee AI lays around a target through a frame (centre, radius, turn about
// the vertical axis) to look for a spot from which it can use a skill. The
// process-wide table reads the offsets of the game settings. Main thread
// only.
#include <vector>

#include "platform/physics/math/PxVec3.h"

class CRingSampleTable {
 public:
  // Reads the offsets from the vector (not owned, never null).
  explicit CRingSampleTable(const std::vector<physx::PxVec3>* offsets);

  // Empties out and fills it ring by ring from the outermost (rings) to the
  // innermost (1); ring k holds 6k points at radius 1 - (rings - k) /
  // (rings + 1), taken from angle 0 alternately both ways round. A count
  // below 1 counts as 1.
  static void GetRingOffsets(std::vector<physx::PxVec3>& out, int rings);

  // Stores the frame and builds its transform, a turn by the angle (radians)
  // about the vertical axis.
  void SetFrame(const physx::PxVec3& centre, float radius, float angle);
  // The offset of the index placed by the frame: false, leaving out alone,
  // for an index outside the offsets.
  bool GetPoint(physx::PxVec3* out, int index) const;

  int GetCount() const { return static_cast<int>(m_pOffsets->size()); }
  const physx::PxVec3& GetCentre() const { return m_vCentre; }
  float GetRadius() const { return m_fRadius; }
  float GetAngle() const { return m_fAngle; }
  // Row-major, rows (cos a, 0, -sin a, 0), (0, 1, 0, 0), (sin a, 0, cos a, 0),
  // (0, 0, 0, 1).
  const float* GetTransform() const { return m_afTransform; }

 private:
  const std::vector<physx::PxVec3>* m_pOffsets;
  physx::PxVec3 m_vCentre;
  float m_fRadius = 1.0f;
  float m_fAngle = 0.0f;
  float m_afTransform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// The process-wide table over the game settings' offsets.
CRingSampleTable* GetSkillPosTable();
