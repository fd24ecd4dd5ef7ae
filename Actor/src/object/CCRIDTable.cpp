/*
 * Splits an id into an area and an index there, and leaves the range check to the area itself.
 * Build creates the host area and the seat areas; registering is refused until all of them
 * succeeded. Look-up and removal need no such check, because an area without slots finds nothing.
 * Ids in the gaps between ranges still map to an area, but their index is beyond its size, so the
 * area rejects them.
 */
#include "Actor/src/object/CCRIDTable.h"

#include "Actor/src/object/GameObjStatus.h"
#include "VoEngine/src/core/VoLog.h"

namespace {

// Inverse of AreaOf for the start of each area: area 5 gives 0x3000000 + 2 * 0x10000 = 0x3020000.
CRID AreaBase(int area) {
  if (area == CRID_AREA_HOST) return kCRIDHostBase;
  if (area == 2) return kCRIDArea2Base;
  if (area >= CRID_AREA_CLIENT_SUB) return kCRIDSeatBase + static_cast<CRID>(area - CRID_AREA_CLIENT_SUB) * kCRIDSeatStride;
  return 0;
}

}  // namespace

// Compares against the bases in rising order, so each test may assume the id is at or above the
// previous base. For 0x3020005 the seat is 0x20005 / 0x10000 = 2, hence area 5, and IndexOf gives
// 5.
int CCRIDTable::AreaOf(CRID id) {
  if (id < kCRIDHostBase) return 0;
  if (id < kCRIDArea2Base) return CRID_AREA_HOST;
  if (id < kCRIDSeatBase) return 2;
  const CRID seat = (id - kCRIDSeatBase) / kCRIDSeatStride;
  // Ids beyond the last seat are held to area 14 to keep the array index in range; their large
  // index then fails in the area.
  return seat >= static_cast<CRID>(kCRIDSeatCount - 1) ? CRID_AREA_COUNT - 1
                                                       : CRID_AREA_CLIENT_SUB + static_cast<int>(seat);
}

uint32_t CCRIDTable::IndexOf(CRID id) { return id - AreaBase(AreaOf(id)); }

int32_t CCRIDTable::Build() {
  if (m_bBuilt) Clear();
  int32_t status = m_aArea[CRID_AREA_HOST].Create(kCRIDHostSize, kCRIDHostBase, kCRIDHostStartIndex);
  if (status != kGameObjOk) {
    Engine::LogMessage("Error: CRIDTable::Build()  failed to Build m_aArea[CRID_AREA_HOST] (hr=%u)!\n",
                       static_cast<uint32_t>(status));
    return status;
  }
  // Area 2 is skipped and keeps size 0, so ids from 0x2000000 up to the seat base cannot be
  // registered.
  for (int area = CRID_AREA_CLIENT_SUB; area < CRID_AREA_COUNT; ++area) {
    status = m_aArea[area].Create(kCRIDSeatSize, AreaBase(area), 0);
    if (status != kGameObjOk) {
      Engine::LogMessage("Error: CRIDTable::Build()  failed to Build m_aArea[CRID_AREA_CLIENT_SUB] (hr=%u)!\n",
                         static_cast<uint32_t>(status));
      return status;
    }
  }
  // Set only after the last area, so a partly created table still refuses to register objects.
  m_bBuilt = 1;
  return kGameObjOk;
}

CRID CCRIDTable::AddObjGenID(CGameObj* object, int areaIndex) {
  if (!m_bBuilt) {
    Engine::LogMessage("Error: CRIDTable::AddObjGenID()  No Build !\n");
    return kNoCRID;
  }
  if (object == nullptr) {
    Engine::LogMessage("Error: CRIDTable::AddObjGenID()  pObj == NULL !\n");
    return kNoCRID;
  }
  const CRID id = areaIndex >= 0 && areaIndex < CRID_AREA_COUNT ? m_aArea[areaIndex].AllocID(object) : kNoCRID;
  if (id == kNoCRID) Engine::LogMessage("Error: CRIDTable::AddObjGenID()  Failed to Add a unit to area !\n");
  return id;
}

int32_t CCRIDTable::AddObjWithSpecifiedID(CGameObj* object, CRID id) {
  if (!m_bBuilt) {
    Engine::LogMessage("Error: CCRIDTable::AddObjWithSpecifiedID()  No Build !\n");
    return kGameObjFail;
  }
  if (object == nullptr) {
    Engine::LogMessage("Error: CCRIDTable::AddObjWithSpecifiedID()  pObj == NULL !\n");
    return kGameObjFail;
  }
  const int area = AreaOf(id);
  const int32_t status = m_aArea[area].AddWithID(object, id);
  // Status 1 is no failure: the object is registered, but under another id, which the caller must
  // read from the object.
  if (status < 0) {
    Engine::LogMessage("Error: CRIDTable::AddObjWithSpecifiedID()  Failed to Add a unit to area(%u), hr=%u !\n",
                       static_cast<uint32_t>(area), static_cast<uint32_t>(status));
  }
  return status;
}

int32_t CCRIDTable::RemoveObj(CRID id, CGameObj* object) {
  // kNoCRID would otherwise be mapped to the last area.
  if (id == kNoCRID) return kGameObjFail;
  return m_aArea[AreaOf(id)].RemoveAt(IndexOf(id), object);
}

CGameObj* CCRIDTable::GetObj(CRID id) const {
  if (id == kNoCRID) return nullptr;
  return m_aArea[AreaOf(id)].GetAt(IndexOf(id));
}

void CCRIDTable::Clear() {
  if (!m_bBuilt) return;
  for (CCRIDArea& area : m_aArea) area.Clear();
  m_bBuilt = 0;
}
