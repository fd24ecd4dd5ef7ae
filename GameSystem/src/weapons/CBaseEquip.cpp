/*
 * Binds a piece of equipment to its description and holder: Build needs CreateDesc to fill m_pDesc
 * before it sets the built flag, and Release drops both.
 */
#include "GameSystem/src/weapons/CBaseEquip.h"

#include "GameSystem/src/weapons/SEquipInit.h"

namespace {

constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);

}  // namespace

int32_t CBaseEquip::Build(const SEquipInit* init, IWeaponHolder* holder) {
  if (init == nullptr || !init->IsValid()) return kInvalidArgument;
  const int32_t result = CreateDesc(init->m_dwEquipID, holder);
  if (result < 0) return result;
  if (m_pDesc == nullptr) return kFail;
  m_pHolder = holder;
  m_bBuilt = 1;
  m_dwEquipID = init->m_dwEquipID;
  // A count below 2 gives level 1, so 0 and -3 become 1 while 4 stays 4.
  m_nLevel = init->m_nCount > 1 ? init->m_nCount : 1;
  m_nValue = init->m_nValue;
  return result;
}

int32_t CBaseEquip::Release() {
  m_pDesc.reset();
  m_bBuilt = 0;
  return 0;
}
