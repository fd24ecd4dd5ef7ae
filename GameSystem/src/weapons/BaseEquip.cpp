/*
 * Turns an equipment id into a built gun object and tears it down again. CreateEquip checks the
 * record and the id before it allocates, and it hands the object out only when Build has not
 * failed. The caller then owns the gun and gives it back through DestroyEquip.
 */
#include "GameSystem/src/weapons/BaseEquip.h"

#include <new>

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/src/weapons/SEquipInit.h"

namespace {

constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);
constexpr const char* kSourceName = "BaseEquip.cpp";

}  // namespace

int32_t CreateEquip(CBaseEquip** out, const SEquipInit* init, IWeaponHolder* holder) {
  if (out != nullptr) *out = nullptr;
  if (out == nullptr || init == nullptr) {
    GameLog("Error:非法的参数(pInit=NULL) in %s %d\n", kSourceName, 100);
    return kInvalidArgument;
  }
  // Only ids with a gun row can be built; other weapon ids would fail later
  // when their description is looked up.
  if (!IsGunEquipId(init->m_dwEquipID)) {
    GameLog("非法的装备ID(pInit->m_dwEquipID = %u) in %s %d\n", init->m_dwEquipID, kSourceName, 132);
    return kInvalidArgument;
  }
  CGun* gun = new (std::nothrow) CGun();
  if (gun == nullptr) {
    GameLog("Error:为pOutEquip分配内存失败(pInit->m_dwEquipID = %u) in %s %d\n", init->m_dwEquipID, kSourceName, 141);
    return kOutOfMemory;
  }
  const int32_t result = gun->Build(init, holder);
  if (result < 0) {
    // Release is called while the object is still a complete CGun, so the virtual call reaches the
    // most derived override; *out is still null from the first line.
    gun->Release();
    delete gun;
    return result;
  }
  *out = gun;
  return result;
}

void DestroyEquip(CBaseEquip** pp) {
  if (pp == nullptr || *pp == nullptr) return;
  (*pp)->Release();
  delete *pp;
  *pp = nullptr;
}
