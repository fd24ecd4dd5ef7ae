#pragma once
// The root of every object that lives in a battle: a runtime object id, a
// type id, and a build protocol driven by init records. The id is assigned
// by derived build operations through the runtime-id table; the destructor
// takes an object that still holds one out of the table.
#include <cstdint>

#include "Actor/src/object/CRID.h"
#include "Actor/src/object/GameObjType.h"
#include "Actor/src/object/SGameObjInit.h"

class CGameObj {
 public:
  CGameObj() = default;
  CGameObj(const CGameObj&) = delete;
  CGameObj& operator=(const CGameObj&) = delete;

  // Derived classes call their parent's Build first and stop on a negative
  // status. The base accepts any record, or none: 0.
  virtual int32_t Build(const SGameObjInit* init);
  // Gives up what the object loaded; the base has nothing.
  virtual void Release() {}
  virtual int QueryFlag() { return 0; }
  virtual uint8_t GetType() { return GAMEOBJ_TYPE_OTHER; }
  virtual int IsLivingObj() { return 0; }
  // Unregisters the object when it still holds an id.
  virtual ~CGameObj();

  CRID GetCRID() const { return static_cast<CRID>(m_nCRID); }
  // Kept by the runtime-id table; kNoCRID while unregistered.
  void SetCRID(CRID id) { m_nCRID = static_cast<int32_t>(id); }

 private:
  int32_t m_nCRID = -1;
};
