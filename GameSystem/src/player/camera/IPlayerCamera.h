#pragma once
// The game camera as a fighter uses it: hung below the fighter's "Camera"
// dummy in first person and taken off in third person, zoomed with the
// sight, and busy while it follows a waypoint track. Installed in
// g_PlayerNeighbours.camera while a battle has a camera. Main thread only.
#include <cstdint>

class CActor;

class IPlayerCamera {
 public:
  virtual ~IPlayerCamera() = default;

  // Hangs the camera below the actor's dummy and lets it take its up
  // direction from there.
  virtual void AttachBelow(CActor* actor, uint32_t dummy) = 0;
  // Back into the scene, its up direction its own.
  virtual void Detach() = 0;
  virtual bool IsFollowingTrack() = 0;
  // Zoom factor reached over the seconds.
  virtual void SetZoom(float zoom, float seconds) = 0;
  // The camera's world place (false without one), and the moves of a
  // free camera, which an attached camera ignores: to a place, and turning
  // to look at a point from where it is.
  virtual bool GetWorldPosition(float*) { return false; }
  virtual void MoveFreeTo(const float*) {}
  virtual void LookFreeAt(const float*) {}
};
