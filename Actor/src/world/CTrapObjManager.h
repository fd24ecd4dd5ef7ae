#pragma once
// The battle's traps by runtime id: planted, stepped every battle frame in
// ascending id order and released with the battle. A trap the dead-object
// list releases leaves the map through Remove (the list deletes it). One
// manager lives from battle entry to battle exit (GetSingleton is null
// outside); it is the battle state's traps subsystem. Main thread only.
#include <cstdint>

#include "Actor/src/world/CTrapObj.h"
#include "Actor/src/world/TWorldObjectMap.h"
#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

struct STrapObjInit;

class CTrapObjManager : public CSingleton<CTrapObjManager>, public IBattleSubsystem {
 public:
  CTrapObjManager();
  ~CTrapObjManager() override;

  // Forgets the map without deleting anything. 0.
  int32_t Init();
  void DestroyAll();
  // A trap built from the record (callers pass crid -1), kept under its id;
  // null for a null record, a failed build or a trap left without an id
  // (then deleted).
  CTrapObj* CreateTrap(const STrapObjInit* init, int32_t crid);
  // 0 when the trap was in the map (its entry goes), 1 otherwise.
  int Remove(CTrapObj* trap) { return m_Traps.Remove(trap); }
  void Step(float dt);

  int GetCount() const { return m_Traps.GetCount(); }
  CTrapObj* Find(int32_t crid) const { return m_Traps.Find(crid); }
  const std::map<int32_t, CTrapObj*>& GetTraps() const { return m_Traps.GetObjects(); }

  // IBattleSubsystem.
  int32_t Initialise() override { return Init(); }
  void Update(float dt) override { Step(dt); }
  void DrawOverlay(float, int) override {}
  void Release() override { DestroyAll(); }

 private:
  TWorldObjectMap<CTrapObj> m_Traps;
};
