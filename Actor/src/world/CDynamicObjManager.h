#pragma once
// The battle's dynamic objects (thrown bombs) by runtime id: made, stepped
// every battle frame in ascending id order and released with the battle.
// An object the dead-object list releases leaves the map through Remove
// (the list deletes it). One manager lives from battle entry to battle
// exit (GetSingleton is null outside); it is the battle state's
// dynamic-objects subsystem. Main thread only.
#include <cstdint>

#include "Actor/src/world/CDynamicObj.h"
#include "Actor/src/world/TWorldObjectMap.h"
#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

class CBombObj;
struct SBombObjInit;
struct SThrowBombPara;

class CDynamicObjManager : public CSingleton<CDynamicObjManager>, public IBattleSubsystem {
 public:
  CDynamicObjManager();
  // DestroyAll.
  ~CDynamicObjManager() override;

  // Forgets the map without deleting anything. 0.
  int32_t Init();
  // Releases and deletes every object; the map is emptied.
  void DestroyAll();
  // A bomb built from the record under the id (-1: an id of this device's
  // seat area), kept under its id. Null for a null record, and for a build
  // that fails or leaves the bomb without an id (the bomb is deleted).
  CBombObj* CreateBomb(const SBombObjInit* init, int32_t crid);
  // The throw of a throwable item by a player (see CBombObj): 0x80004005
  // without a thrower; the status of the item and dummy rows' reads (0,
  // nothing thrown for an item that is not a throwable); 1 when the bomb
  // could not be made.
  int32_t ThrowBomb(int32_t itemId, const SThrowBombPara* para);
  // 0 when the object was in the map (its entry goes), 1 otherwise.
  int Remove(CDynamicObj* object);
  // Move, life state, the hook after it, logic frame, for each object.
  void Step(float dt);

  int GetCount() const { return m_Objects.GetCount(); }
  CDynamicObj* Find(int32_t crid) const { return m_Objects.Find(crid); }
  const std::map<int32_t, CDynamicObj*>& GetObjects() const { return m_Objects.GetObjects(); }

  // IBattleSubsystem.
  int32_t Initialise() override { return Init(); }
  void Update(float dt) override { Step(dt); }
  void DrawOverlay(float, int) override {}
  void Release() override { DestroyAll(); }

 private:
  TWorldObjectMap<CDynamicObj> m_Objects;
};
