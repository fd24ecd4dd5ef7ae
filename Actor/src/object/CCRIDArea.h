#pragma once
// One id range of the runtime-id table: a slot per id from a base, the
// objects registered in them (not owned), and a rotating start for the
// search of free generated ids. Indices below the start index are reserved
// for ids given from outside. Main thread only.
#include <cstdint>
#include <vector>

#include "Actor/src/object/CRID.h"

class CGameObj;

class CCRIDArea {
 public:
  CCRIDArea() = default;
  virtual ~CCRIDArea() = default;

  // kGameObjFail for a size of 0 or a range reaching 0xFFFFFFFE. Otherwise
  // `size` empty slots from `base`; a start index not below the size means 0.
  int32_t Create(uint32_t size, CRID base, uint32_t startIndex);
  // No slots, everything 0: adds fail and look-ups find nothing.
  void Clear();

  // The next free generated id, rotating through the range; the object
  // takes it. kNoCRID (nothing changed) when the area is full or the object
  // null.
  CRID AllocID(CGameObj* object);
  // Registers under the given id: 0; 1 when the id was taken and the object
  // got the next free generated id instead; -1 for an id outside the area;
  // kGameObjFail for a full area or a null object. A failure changes
  // nothing, in the table or in the object.
  int32_t AddWithID(CGameObj* object, CRID id);
  // kGameObjFail unless the slot holds exactly this object. The object's
  // id becomes kNoCRID when it was this slot's.
  int32_t RemoveAt(uint32_t index, CGameObj* object);
  // The object at the index, null when free or outside.
  CGameObj* GetAt(uint32_t index) const;

  CRID GetBaseID() const { return m_BaseID; }
  uint32_t GetSize() const { return m_dwSize; }
  uint32_t GetCount() const { return m_dwCount; }
  uint32_t GetCurrentIndex() const { return m_dwCurrentIndex; }
  uint32_t GetStartIndex() const { return m_dwStartIndex; }

 private:
  // The first free index in [from, to), or m_dwSize.
  uint32_t FindFree(uint32_t from, uint32_t to) const;

  std::vector<CGameObj*> m_vSlots;
  CRID m_BaseID = 0;
  uint32_t m_dwSize = 0;
  uint32_t m_dwCount = 0;
  uint32_t m_dwCurrentIndex = 0;
  uint32_t m_dwStartIndex = 0;
};
