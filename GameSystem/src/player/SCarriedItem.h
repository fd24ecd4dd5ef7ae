#pragma once
// An item a player carries into battle (the armour of the bag in use): its
// item id, its kind, two values (defence and move speed) and two counts.
#include <cstdint>

struct SCarriedItem {
  bool operator==(const SCarriedItem& o) const {
    return m_nItemId == o.m_nItemId && m_nKind == o.m_nKind && m_nValue1 == o.m_nValue1 && m_nValue2 == o.m_nValue2 &&
           m_nCount1 == o.m_nCount1 && m_nCount2 == o.m_nCount2;
  }

  int32_t m_nItemId = -1;
  int32_t m_nKind = -1;  // one byte on the wire
  int32_t m_nValue1 = 0;
  int32_t m_nValue2 = 0;
  int32_t m_nCount1 = 100;
  int32_t m_nCount2 = 100;
};
