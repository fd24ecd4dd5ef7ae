#pragma once
// The movement layer of a brain: it turns its body toward a yaw, walks it to
// a point in straight legs, finds a route over the level's waypoints when
// the way is not clear, notices when the body is stuck and tells the body
// when its walk and turn start and stop. A move order lives from MoveTo to
// EndMove (0 arrived, -1 no route or route search off, -2 stuck, blocked or
// cancelled); the route is searched by the movement control in UpdateLife,
// and the body is moved by Update. Distances are world units, yaws radians
// in [-π, π]. Main thread only.
#include <cstdint>

#include "ai/brain/CAIBase.h"
#include "ai/brain/SWalkerPath.h"

class CWalker : public CAIBase {
 public:
  // Walker flags.
  enum : uint32_t {
    kFlagStrafe = 0x01,
    kFlagBlindLeg = 0x02,
    kFlagRun = 0x04,
    kFlagFacing = 0x08,
    kFlagHasMoveOrder = 0x10,
    kFlagMoving = 0x20,
    kFlagTurning = 0x40,
    kFlagMovePaused = 0x80,
  };
  // Below this squared distance between stuck checks the body is stuck.
  static constexpr float kStuckDistanceSq = 40.96f;

  CWalker();
  ~CWalker() override = default;

  // The base, then the run flag.
  int32_t Build(int32_t monsterId, CLivingObj* body, int32_t controllingPlayer) override;
  // Drops the route, then the base.
  void Reset() override;
  // The turn and move steps.
  void Update(float dt) override;
  // The lifetime, then the movement control.
  void UpdateLife(float dt) override;
  bool IsMovePaused() override { return Has(kFlagMovePaused); }
  bool IsTurning() override { return Has(kFlagTurning); }
  bool IsMoving() override { return Has(kFlagMoving); }
  bool IsWalking() override { return IsMoving() && !Has(kFlagRun); }
  bool IsRunning() override { return IsMoving() && Has(kFlagRun); }
  bool GetRunFlag() override { return Has(kFlagRun); }
  float GetMoveSpeed() override { return Has(kFlagRun) ? m_fRunSpeed : m_fWalkSpeed; }
  void SetMovingFlag(bool on) override { Set(kFlagMoving, on); }
  void SetTurningFlag(bool on) override { Set(kFlagTurning, on); }
  // Ends the move order: the route dropped, the turn and the leg stopped.
  void EndMove(int result) override;

  // A move order to the point (ignored by a body that cannot move).
  void MoveTo(const float* point, bool keepMoving);
  void MoveToFacing(const float* point, float yaw, bool keepMoving);
  void StrafeTo(const float* point, float yaw);
  void FaceTo(float yaw);
  void CancelMove();
  void TurnTo(float yaw);
  void StopTurn();
  // A straight leg to the point (ground-projected); with blindLeg the steps
  // skip the clear-line test.
  void StartMoveTo(const float* point, bool blindLeg);
  void StopMove();
  void SetMovePaused(bool on);
  void SetRun(bool on);
  // Searches a route to the move target and starts walking it.
  int32_t FindPath();
  // Nothing blocks the line from the body to the point, both raised by the
  // body's step-test height.
  bool CanReach(const float* point);
  bool IsAtMoveTarget(const float* point);
  bool IsFacingReached();

  // Yaw (atan2 of dx, dz) from the body's position, or from one point, to
  // another; 0 for a horizontal distance of 0.001 or less.
  static float YawToward(CLivingObj* body, float x, float z);
  static float YawBetween(const float* from, const float* to);
  static bool IsOutside(const float* point, const float* centre, float radiusSquared, float height);
  static float WrapYaw(float yaw);

  uint32_t GetWalkerFlags() const { return m_uFlags; }
  bool HasMoveOrder() const { return Has(kFlagHasMoveOrder); }
  const float* GetMoveTarget() const { return m_vMoveTarget; }
  const float* GetSteeringPoint() const { return m_vSteeringPoint; }
  const SWalkerPath& GetPath() const { return m_Path; }
  float GetRepathWait() const { return m_fRepathWait; }
  float GetTurnRate() const { return m_fTurnRate; }
  void SetSpeeds(float walk, float run, float turnRate);

 protected:
  bool Has(uint32_t flag) const { return (m_uFlags & flag) != 0; }
  void Set(uint32_t flag, bool on) { m_uFlags = on ? (m_uFlags | flag) : (m_uFlags & ~flag); }
  // Ground height at the point + "f_AI_FOOT_Height".
  static void ProjectToGround(float* out, const float* point);

  uint32_t m_uFlags = 0;
  float m_vMoveTarget[3] = {0.0f, 0.0f, 0.0f};
  float m_fFacingYaw = 0.0f;
  float m_fTurnYaw = 0.0f;
  float m_vSteeringPoint[3] = {0.0f, 0.0f, 0.0f};
  float m_fStuckTimer;
  float m_vStuckReference[3] = {0.0f, 0.0f, 0.0f};
  float m_fRepathWait = -1.0f;
  float m_fWalkSpeed = 128.0f;
  float m_fRunSpeed = 224.0f;
  float m_fTurnRate = 6.2831855f;
  int32_t m_nMoveType = 0;
  SWalkerPath m_Path;
  int32_t m_bTargetChanged = 0;
  // The route waypoint just used or being left, kept by id and position.
  int32_t m_bHasSkip = 0;
  int32_t m_nSkipId = 0;
  float m_vSkipPosition[3] = {0.0f, 0.0f, 0.0f};

 private:
  void ControlMovement(float dt);
  // Arrival and facing; false once the order has ended.
  bool CheckArrival();
  void FollowRoute(float dt);
  void SearchRoute(float dt);
  void TurnStep(float dt);
  void MoveStep(float dt);
  void SetSkip(const SDesignWaypoint* waypoint);
};
