#pragma once
// The battle's list of living objects that have finished dying: each is
// released a few frames after its burial (its dead countdown), so that
// nothing that still refers to a dead monster or player in the current
// frame finds freed memory. Released objects are unregistered and deleted:
// the list owns what it holds, but for remote and AI players, which the
// player registry deletes when the list lets them go. It is the battle state's dead-object
// subsystem (its update is LogicFrame), alive from battle entry to the
// destruction of the battle objects. Main thread only.
#include <cstdint>
#include <vector>

#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

class CLivingObj;

class CDeadObjMng : public CSingleton<CDeadObjMng>, public IBattleSubsystem {
 public:
  CDeadObjMng();
  // Flush.
  ~CDeadObjMng() override;

  // Appends the object; null and objects listed already are ignored.
  void Add(CLivingObj* object);
  // Each entry in order: an object whose countdown is (or reaches) zero is
  // released; the others count down a frame.
  void LogicFrame();
  // Off the list without a release: its owner deletes it (a player whose
  // registry is cleared first).
  void Remove(const CLivingObj* object);
  // Releases every listed object at once.
  void Flush();
  int GetCount() const { return static_cast<int>(m_Objects.size()); }
  bool Contains(const CLivingObj* object) const;

  // IBattleSubsystem.
  int32_t Initialise() override { return 0; }
  void Update(float) override { LogicFrame(); }
  void DrawOverlay(float, int) override {}
  void Release() override { Flush(); }

 private:
  // Unregistered and deleted (players by their registry); a failure is
  // logged and the walk goes on.
  static void ReleaseObject(CLivingObj* object);
  static void ReleasePlayer(CLivingObj* object, uint8_t type);

  std::vector<CLivingObj*> m_Objects;
};
