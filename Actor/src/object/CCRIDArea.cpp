/*
 * Hands out slots of one id range, where an object's id is the base plus its slot index. Generated
 * ids come from a cursor that moves forward and wraps to the start index, so a freed id is not
 * normally reused at once. Given ids go straight to their slot and fall back to a generated one
 * when it is taken. The count must match the filled slots, because both ways of adding trust it to
 * detect a full area.
 */
#include "Actor/src/object/CCRIDArea.h"

#include "Actor/src/object/CGameObj.h"
#include "Actor/src/object/GameObjStatus.h"
#include "VoEngine/src/core/VoLog.h"

int32_t CCRIDArea::Create(uint32_t size, CRID base, uint32_t startIndex) {
  // The sum is taken in 32 bits, as the ids are.
  if (size == 0 || static_cast<uint32_t>(size + base) > 0xFFFFFFFDu) return kGameObjFail;
  // Reached only for an accepted range: a refused one leaves the earlier slots and ids as they
  // were.
  Clear();
  m_vSlots.assign(size, nullptr);
  m_BaseID = base;
  m_dwSize = size;
  m_dwCount = 0;
  m_dwStartIndex = m_dwCurrentIndex = startIndex < size ? startIndex : 0;
  return kGameObjOk;
}

void CCRIDArea::Clear() {
  m_vSlots.clear();
  m_BaseID = 0;
  m_dwSize = 0;
  m_dwCount = 0;
  m_dwCurrentIndex = 0;
  m_dwStartIndex = 0;
}

uint32_t CCRIDArea::FindFree(uint32_t from, uint32_t to) const {
  for (uint32_t i = from; i < to && i < m_dwSize; ++i) {
    if (m_vSlots[i] == nullptr) return i;
  }
  return m_dwSize;
}

CRID CCRIDArea::AllocID(CGameObj* object) {
  if (m_dwCount >= m_dwSize || object == nullptr) return kNoCRID;
  uint32_t index = FindFree(m_dwCurrentIndex, m_dwSize);
  if (index == m_dwSize) {
    if (m_dwCurrentIndex < m_dwStartIndex) {
      Engine::LogMessage("CRTIDArea (m_dwStartIndex=%X, m_dwCurrentIndex = %X, m_BaseID = %X)当前位置竟然比起始位置小，这肯定出错了 !!\n",
                         m_dwStartIndex, m_dwCurrentIndex, m_BaseID);
    }
    // Wraps to the part before the cursor. It begins at the start index, so reserved indices are
    // not given out even when they are the only free ones.
    index = FindFree(m_dwStartIndex, m_dwCurrentIndex);
  }
  if (index == m_dwSize) {
    // Only reserved indices are free: nothing is displaced.
    Engine::LogMessage("Warnning: CRTIDArea (BaseID=%X) is full !!\n", m_BaseID);
    return kNoCRID;
  }
  m_vSlots[index] = object;
  const CRID id = m_BaseID + index;
  object->SetCRID(id);
  ++m_dwCount;
  m_dwCurrentIndex = index + 1;
  return id;
}

int32_t CCRIDArea::AddWithID(CGameObj* object, CRID id) {
  if (m_dwCount >= m_dwSize || object == nullptr) return kGameObjFail;
  // The first test keeps the subtraction from wrapping below zero for an id under the base.
  if (id < m_BaseID || id - m_BaseID >= m_dwSize) return -1;
  const uint32_t index = id - m_BaseID;
  if (m_vSlots[index] == nullptr) {
    m_vSlots[index] = object;
    object->SetCRID(id);
    // With the cursor at 16 and a given index of 20 it jumps to 21, and 16 to 19 wait for the
    // wrap. An equal cursor can stay, since FindFree skips the slot just filled.
    if (m_dwCurrentIndex < index) m_dwCurrentIndex = index + 1;
    ++m_dwCount;
    return kGameObjOk;
  }
  const CRID given = AllocID(object);
  if (given != kNoCRID) {
    Engine::LogMessage("CRTIDArea Find dup ID=%X(Change new obj CRID to=%X) !!\n", id, given);
    return 1;
  }
  // The holder keeps its slot and the new object stays unregistered.
  Engine::LogMessage("CRTIDArea (BaseID=%X) is full !!\n", m_BaseID);
  return kGameObjFail;
}

int32_t CCRIDArea::RemoveAt(uint32_t index, CGameObj* object) {
  if (index >= m_dwSize || m_vSlots[index] == nullptr || m_vSlots[index] != object) return kGameObjFail;
  // An object that has since taken another id keeps it.
  if (object->GetCRID() == m_BaseID + index) object->SetCRID(kNoCRID);
  m_vSlots[index] = nullptr;
  --m_dwCount;
  return kGameObjOk;
}

CGameObj* CCRIDArea::GetAt(uint32_t index) const { return index < m_dwSize ? m_vSlots[index] : nullptr; }
