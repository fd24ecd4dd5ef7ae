#pragma once
// The game's camera: one scene node in a scene manager whose world pose is
// handed, once per frame, to the manager's engine camera and to the sound
// listener, with a projection worked out from the horizontal field of view.
// The node hangs free under the scene root (moved by explicit calls), below
// another node (following it: an actor's dummy or bone), or travels a track
// of level waypoints at a speed, turning toward the track's look waypoint and
// running each reached waypoint's script once per arrival.
//
// The node is looked up by its name every time: a node destroyed with the
// tree it hung in (an actor unloaded under the camera) is made again under
// the root at the last pose read. Waypoints are held by id for the same
// reason (a script may load another design). Distances are engine units,
// 64 to a metre; the track speed is in metres per second. Main thread only.
#include <cstdint>

#include "GameSystem/src/player/camera/IPlayerCamera.h"
#include "GameSystem/src/system/hooks/IGameCamera.h"

namespace Engine {
class CSceneManager;
class CSceneNode;
}  // namespace Engine
class CGameDesign;
struct SDesignWaypoint;

class CCamera : public IGameCamera, public IPlayerCamera {
 public:
  // GetMode.
  enum { kModeFree = 0, kModeAttached = 1, kModeTrack = 2 };
  // Updates a leg's turn toward the look waypoint takes.
  static constexpr int32_t kTurnSteps = 24;
  static constexpr float kNoDistance = 3.4028235e38f;

  // Finds or makes the node `name` in the manager and hangs it free. The
  // viewport is the active game system's at this moment; the field of view
  // and the near and far distances are the configured ones. The design may
  // be null (no waypoints, no scripts).
  CCamera(const char* name, CGameDesign* levelDesign, Engine::CSceneManager* sceneManager);
  // Takes the node out of its parent and has the manager destroy it.
  ~CCamera() override;
  CCamera(const CCamera&) = delete;
  CCamera& operator=(const CCamera&) = delete;

  // Below a node other than the scene root: follows it, looking along its
  // +z from its origin. Null or the root: free under the root, keeping the
  // world pose it had. Either way any track ends.
  void Attach(Engine::CSceneNode* parentNode);
  // kModeTrack while a track target is set; else attached or free.
  int GetMode();

  // Degrees; ends a running zoom. All three take effect at the next Update.
  void SetFovX(float degrees);
  void SetNear(float distance) { m_fNear = distance; }
  void SetFar(float distance) { m_fFar = distance; }
  float GetFovX() const { return m_fFovX; }
  float GetNear() const { return m_fNear; }
  float GetFar() const { return m_fFar; }
  // Eases the field of view to the configured one divided by the factor
  // over the seconds (30 steps a second). A factor of 0 or less counts as
  // 1; no time reaches the target at the next Update.
  void ZoomFov(float factor, float seconds);
  int IsZooming() const { return m_bZooming; }

  // World space; only a free camera unless forced. Null does nothing.
  void SetPosition(const float* point, int force);
  // Looks along the world direction with +y up (straight up or down: the
  // shortest turn); only a free camera unless forced.
  void SetDirection(const float* direction, int force);
  // The node's world position, direction and up (the stored up while
  // deriving is off), copied into the camera.
  const float* GetPosition();
  const float* GetDirection();
  const float* GetUp();
  void SetDeriveUp(int on) { m_bDeriveUp = on; }

  // Places the camera on the waypoint and, with a speed, walks the track of
  // its links (see CCamera.cpp). An unknown id ends any track and leaves the
  // camera where it is.
  void SetWaypointTrack(int32_t waypointId, float speed, int fixedDirection);

  // What level scripts ask of it. Moves are not forced: a script frees the
  // camera before it places it. The one field of view is the horizontal one.
  void AttachToNode(Engine::CSceneNode* node) override { Attach(node); }
  void StartWaypointTrack(int32_t waypointId, float speed, int flag) override {
    SetWaypointTrack(waypointId, speed, flag);
  }
  void SetPosition(const float* position) override { SetPosition(position, 0); }
  void SetDirection(const float* direction) override { SetDirection(direction, 0); }
  void SetFovy(float fovy) override { SetFovX(fovy); }
  void SetZNear(float zNear) override { SetNear(zNear); }
  void SetZFar(float zFar) override { SetFar(zFar); }

  // What the fighter asks of it: first person hangs the camera below the
  // actor's dummy (no dummy: free) and takes the up direction from there.
  void AttachBelow(CActor* actor, uint32_t dummy) override;
  void Detach() override {
    Attach(nullptr);
    SetDeriveUp(0);
  }
  bool IsFollowingTrack() override { return GetMode() == kModeTrack; }
  void SetZoom(float zoom, float seconds) override { ZoomFov(zoom, seconds); }
  bool GetWorldPosition(float* out) override;
  void MoveFreeTo(const float* point) override { SetPosition(point, 0); }
  void LookFreeAt(const float* point) override;

  // Projection, zoom step, track step and turn, then the engine camera and
  // the listener. Seconds.
  void Update(float dt);

  Engine::CSceneNode* GetSceneNode() { return Node(); }
  int IsArrived() const { return m_bArrived; }
  int IsFixedDirection() const { return m_bFixedDirection; }
  int32_t GetTurnCount() const { return m_nTurnCount; }
  // -1 when none.
  int32_t GetTrackTargetId() const { return m_bHasTarget ? m_nTargetId : -1; }
  int32_t GetTrackLookId() const { return m_bHasLook ? m_nLookId : -1; }

 private:
  // The camera's node, made again (free, at the last pose) when it is gone
  // and hung under the root when it lost its parent; null without a manager.
  Engine::CSceneNode* Node();
  Engine::CSceneNode* Root() const;
  bool IsFree();
  void ClearTrack();
  // The track's look and target from the links of a waypoint.
  void TakeLinks(const SDesignWaypoint& from);
  SDesignWaypoint* FindWaypoint(int32_t id) const;
  void StepTrack(float dt);
  // The target was passed: its script on the first time, then the next leg
  // once the next waypoint is active.
  void PassTarget();
  void TurnTrack();
  void ApplyProjection();
  void StepZoom();

  int32_t m_nViewportLeft = 0;
  int32_t m_nViewportTop = 0;
  int32_t m_nViewportWidth = 0;
  int32_t m_nViewportHeight = 0;
  float m_fFovX;
  float m_fNear;
  float m_fFar;
  int32_t m_bZooming = 0;
  float m_fTargetFovX;
  float m_fZoomStep = 0.0f;
  int32_t m_bFixedDirection = 0;
  int32_t m_bArrived = 0;
  float m_fTrackSpeed = 0.0f;
  float m_fLastDistanceSq = kNoDistance;
  int32_t m_nTurnCount = 0;
  int32_t m_nTurnSteps = kTurnSteps;
  bool m_bHasTarget = false;
  bool m_bHasLook = false;
  int32_t m_nTargetId = 0;
  int32_t m_nLookId = 0;
  // Grows with every track start or end: a waypoint script that replaced
  // the track is noticed.
  uint32_t m_uTrackSerial = 0;
  float m_Position[3] = {0.0f, 0.0f, 0.0f};
  float m_Direction[3] = {0.0f, 0.0f, 1.0f};
  float m_Up[3] = {0.0f, 1.0f, 0.0f};
  // The last world orientation read, for a node made again.
  float m_Orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  CGameDesign* m_pLevelDesign;
  uint32_t m_uNameHash = 0;
  Engine::CSceneManager* m_pSceneManager;
  int32_t m_bDeriveUp = 1;
};
