#pragma once
// The places where fighters enter a battle and come back after death, as
// the level loader fills them and the fighters and the host ask for them.
// The revive-point manager installs itself in g_PlayerNeighbours.revivePoints
// while it lives; the battle world forwards to it. Main thread only.
#include <cstdint>

class IRevivePoints {
 public:
  virtual ~IRevivePoints() = default;

  // A spawn point of team 1 (red) or 2 (blue); other teams are ignored.
  virtual void AddTeamPoint(int32_t id, float x, float y, float z, float facing, int32_t team) = 0;
  // A single revive point (team 3).
  virtual void AddSinglePoint(int32_t id, float x, float y, float z, float facing) = 0;
  // The team's spawn area; a second one of the same team is not added.
  virtual void AddTeamArea(int32_t team, const float* minimum, const float* maximum, int32_t waypointId) = 0;
  virtual void LogTeamPoints() = 0;
  virtual void LogSinglePoints() = 0;
  // Reserves a point for the team and seat (-1: the fighter has none) and
  // copies its position and facing; false, outputs untouched, without one.
  virtual bool GetRevivePoint(float* position, float* facing, int32_t team, int32_t seat) = 0;
  // The host's answer to a revive-point request: the reserved point's id,
  // -1 when there is none.
  virtual int32_t ReservePointId(int32_t team, int32_t seat) = 0;
  // The place of the point with the id (red, blue, then single points);
  // false, outputs untouched, when none has it.
  virtual bool GetPointById(int32_t id, float* position, float* facing) = 0;
};
