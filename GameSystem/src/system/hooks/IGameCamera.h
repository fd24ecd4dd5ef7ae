#pragma once
// The battle's game camera ("MainCamera") as level scripts move it. Built
// elsewhere with the player: IBattleWorld::GetGameCamera gives it, null
// while there is none. Main thread only.
#include <cstdint>

namespace Engine {
class CSceneNode;
}

class IGameCamera {
 public:
  virtual ~IGameCamera() = default;

  // Hangs the camera under the node; null hangs it on the scene root (a
  // free camera).
  virtual void AttachToNode(Engine::CSceneNode* node) = 0;
  // Moves along the level design's waypoints from that waypoint.
  virtual void StartWaypointTrack(int32_t waypointId, float speed, int flag) = 0;
  virtual void SetPosition(const float* position) = 0;
  virtual void SetDirection(const float* direction) = 0;
  virtual void SetFovy(float fovy) = 0;
  virtual void SetZNear(float zNear) = 0;
  virtual void SetZFar(float zFar) = 0;
};
