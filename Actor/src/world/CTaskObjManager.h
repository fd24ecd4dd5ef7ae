#pragma once
// The battle's task objects by runtime id, stepped every battle frame in
// ascending id order, and the number of task objects destroyed per
// "TaskObject.txt" row for the game-mode rules. A task object the
// dead-object list releases leaves the map through Remove (the list deletes
// it). One manager lives from battle entry to battle exit (GetSingleton is
// null outside); it is the battle state's task-objects subsystem. Main
// thread only.
#include <cstdint>
#include <map>

#include "Actor/src/world/CTaskObj.h"
#include "Actor/src/world/TWorldObjectMap.h"
#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

struct STaskObjInit;

class CTaskObjManager : public CSingleton<CTaskObjManager>, public IBattleSubsystem {
 public:
  CTaskObjManager();
  ~CTaskObjManager() override;

  // Active; both maps forgotten without deleting anything. 0.
  int32_t Init();
  // Every task object released and deleted, the counts emptied; inactive.
  void DestroyAll();
  // A task object built from the record under a generated id and kept: 0;
  // 0x80004005 for a null record; the build's error when it fails (the
  // object is deleted, nothing is kept).
  int32_t Create(const STaskObjInit* init);
  // 0 when the object was in the map (its entry goes), 1 otherwise.
  int Remove(CTaskObj* object) { return m_Objects.Remove(object); }
  // Life state, then logic frame, for each object.
  void Step(float dt);
  // Every living task object commits suicide; the counts are emptied. 0.
  int32_t KillAll();
  void CountDeath(int32_t rowId);
  // The row's count; for -1 and below the sum of all; 0 for a row not met.
  int32_t GetDeathCount(int32_t rowId) const;

  int IsActive() const { return m_bActive; }
  int GetCount() const { return m_Objects.GetCount(); }
  CTaskObj* Find(int32_t crid) const { return m_Objects.Find(crid); }
  const std::map<int32_t, CTaskObj*>& GetObjects() const { return m_Objects.GetObjects(); }

  // IBattleSubsystem; the overlay draws nothing.
  int32_t Initialise() override { return Init(); }
  void Update(float dt) override { Step(dt); }
  void DrawOverlay(float, int) override {}
  void Release() override { DestroyAll(); }

 private:
  int32_t m_bActive = 0;
  TWorldObjectMap<CTaskObj> m_Objects;
  std::map<int32_t, int32_t> m_DeathCounts;
};
