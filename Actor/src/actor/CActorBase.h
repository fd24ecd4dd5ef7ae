#pragma once
// The actor a level design knows: the design it belongs to, its id and type
// there, the active and visible switches that scripts and triggers test and
// set, a trigger filter the triggers read, and a waypoint follower that
// walks it from waypoint to waypoint at a set speed and runs the waypoint's
// script on arrival. It owns a state machine. Living objects, and so every
// player, monster and world object, derive from it. Main thread only.
#include <cstdint>

#include "Actor/src/actor/CActor.h"
#include "Actor/src/actor/CFSMManager.h"

class CGameDesign;
struct SDesignWaypoint;

class CActorBase : public CActor {
 public:
  static constexpr float kFarAway = 3.4028235e38f;

  CActorBase();
  explicit CActorBase(Engine::CSceneManager* manager, Engine::CSceneNode* parent = nullptr);
  ~CActorBase() override;

  // 0x80004005, changing nothing, unless the record is an SActorBaseInit.
  int32_t Build(const SGameObjInit* init) override;
  void Release() override { Unload(); }
  // FaceTarget, MoveTowardsTarget, then the actor's own step.
  void Update(float dt) override;

  // On the waypoint, facing its last link (else a random way in the +x +z
  // quadrant), inactive and hidden.
  virtual void PlaceAtWaypoint(const SDesignWaypoint& waypoint, CGameDesign* design);
  // Active and visible, the node tree shown; and the reverse.
  virtual void Activate();
  virtual void Deactivate();
  virtual void OnDesignValueA(int) {}
  virtual void OnDesignValueB(int) {}
  virtual void SetSpeed(float speed) { m_fSpeed = speed; }
  virtual float GetSpeed() { return m_fSpeed; }

  CGameDesign* GetGameDesign() const { return m_pGameDesign; }
  int32_t GetDesignId() const { return m_nDesignId; }
  int32_t GetActorType() const { return m_nActorType; }
  uint32_t GetTriggerFilter() const { return m_uTriggerFilter; }
  int IsActive() const { return m_bActive; }
  // The flag only.
  void SetActive(bool active) { m_bActive = active ? 1 : 0; }
  int IsVisible() const { return m_bVisible; }
  // Also shows or hides the node tree.
  void SetVisible(bool visible);
  using CActor::SetVisible;
  int SetCurrentState(const char* name, bool replace) { return m_StateMachine.SetCurrentState(name, replace); }
  CFSMManager& GetStateMachine() { return m_StateMachine; }
  // The design's waypoint with the id (null when none) becomes the target;
  // a different target clears the arrived flag. The waypoint when it was the
  // target already, else null.
  const SDesignWaypoint* SetTargetWaypoint(int32_t id);
  // Null when none, or when the design has loaded other content since.
  const SDesignWaypoint* GetTargetWaypoint() const;
  void SetFaceTarget(bool on) { m_bFaceTarget = on ? 1 : 0; }
  int HasArrived() const { return m_bArrived; }
  float GetLastSquaredDistance() const { return m_fLastSquaredDistance; }

  void FaceTarget();
  void MoveTowardsTarget(float dt);
  // The node's world position; the actor's own outside a scene.
  void WorldPosition(float* out);

 private:
  CGameDesign* m_pGameDesign = nullptr;
  int32_t m_nDesignId = 0;
  int32_t m_nActorType = 0;
  uint32_t m_uTriggerFilter = 0;
  int32_t m_bActive = 0;
  int32_t m_bVisible = 0;
  // Belongs to the design; forgotten when the design's content changes.
  const SDesignWaypoint* m_pTarget = nullptr;
  uint32_t m_uTargetGeneration = 0;
  int32_t m_bFaceTarget = 0;
  int32_t m_bArrived = 0;
  float m_fSpeed = 0.0f;
  float m_fLastSquaredDistance = kFarAway;
  CFSMManager m_StateMachine;
};
