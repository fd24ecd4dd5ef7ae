#pragma once
// The process-wide runtime-id table: fifteen id ranges, built anew for every
// level load. Area 1 is the host's (256 ids from 0x1000000, generated ids
// from index 16), areas 3 to 14 the room seats' (50 ids each from 0x3000000
// in steps of 0x10000); areas 0 and 2 stay empty. The table does not own the
// objects. Main thread only.
#include <cstdint>

#include "Actor/src/object/CCRIDArea.h"
#include "Actor/src/object/CRID.h"

class CGameObj;

class CCRIDTable {
 public:
  CCRIDTable() = default;
  virtual ~CCRIDTable() { Clear(); }
  CCRIDTable(const CCRIDTable&) = delete;
  CCRIDTable& operator=(const CCRIDTable&) = delete;

  // Forgets every registration (the objects are not touched) and creates
  // the areas; the first failure is logged and returned.
  int32_t Build();
  // A generated id of the area for the object, or kNoCRID after a log line.
  CRID AddObjGenID(CGameObj* object, int areaIndex);
  // Registers under the id in the area the id lies in: 0, 1 when the object
  // got another id of that area instead, a negative status after a log line.
  int32_t AddObjWithSpecifiedID(CGameObj* object, CRID id);
  int32_t RemoveObj(CRID id, CGameObj* object);
  CGameObj* GetObj(CRID id) const;
  void Clear();

  int IsBuilt() const { return m_bBuilt; }
  const CCRIDArea& GetArea(int index) const { return m_aArea[index]; }

  // The area an id lies in and its index there.
  static int AreaOf(CRID id);
  static uint32_t IndexOf(CRID id);

 private:
  uint8_t m_bBuilt = 0;
  CCRIDArea m_aArea[CRID_AREA_COUNT];
};
