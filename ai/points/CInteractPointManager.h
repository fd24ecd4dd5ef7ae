#pragma once
// The interaction points of the running battle, filled once by the level's
// planting, and who uses each. The host is the one authority over users:
// outside a room the device is the host and grants at once; in a room the
// messages of InteractMessages carry requests, answers and new users.
// Lives with the battle (its interaction-point slot); while it lives the
// fighter reads it through g_PlayerNeighbours.points. Main thread only.
#include <cstdint>
#include <map>

#include "GameSystem/src/player/IPlayerInteractPoints.h"
#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "ai/points/SInteractPoint.h"

struct SInteractPointRecord;

class CInteractPointManager : public CSingleton<CInteractPointManager>,
                              public IPlayerInteractPoints,
                              public IBattleSubsystem {
 public:
  // Jump points stand this much above their waypoint, their target this
  // much above the target waypoint.
  static constexpr float kJumpStartRaise = 25.6f;
  static constexpr float kJumpTargetRaise = 12.8f;

  CInteractPointManager();
  ~CInteractPointManager() override;

  // Stores a copy under its id, replacing a point already there.
  void AddPoint(const SInteractPoint& point);
  // The planted record: its half angle, facing and jump fields.
  void AddPoint(const SInteractPointRecord& record);
  const SInteractPoint* FindInteractPoint(int32_t id) const;
  int GetPointCount() const { return static_cast<int>(m_Points.size()); }

  bool IsInZone(const SInteractPoint& point, const float* position) const;
  // True when some point has that user.
  bool IsUser(int32_t user) const;
  // Every point of the fighter becomes free; nothing is sent.
  void ReleaseUser(int32_t user);

  // IPlayerInteractPoints.
  const SPlayerInteractPoint* FindFreePointAt(const float* position) override;
  const SPlayerInteractPoint* FindPoint(int32_t id) override;
  bool IsInZone(const SPlayerInteractPoint& point, const float* position) override;
  bool IsPointInUse(int32_t id) override;
  void SetPointUser(int32_t user, int32_t id) override;

  // IBattleSubsystem: the points need no stepping or drawing.
  int32_t Initialise() override { return 0; }
  void Update(float) override {}
  void DrawOverlay(float, int) override {}
  void Release() override {}

 private:
  // The record and the fighter's view of it, kept alike.
  struct SEntry {
    SInteractPoint m_Point;
    SPlayerInteractPoint m_View;
  };
  static void FillView(SEntry* entry);

  std::map<int32_t, SEntry> m_Points;
};
