/*
 * Reduces a gun or a victim to the small codes that kill quests compare. A gun id goes through its
 * table type to a category, while a victim is looked up by id and classified by object type.
 */
#include "GameSystem/src/system/queries/KillClassification.h"

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"

int GetWeaponCategoryOfGunType(int gunType) {
  switch (gunType) {
    case 1:
      return 6;
    case 2:
    case 3:
      return 1;
    case 4:
      return 4;
    case 50:
    case 51:
    case 56:
    case 57:
      return 2;
    case 52:
    case 53:
      return 3;
    case 54:
    case 55:
      return 5;
    default:
      return 0;
  }
}

int GetWeaponCategoryOfGun(int32_t gunId) {
  return GetWeaponCategoryOfGunType(GetGunType(ActiveGameSystem()->GetTableMng(), gunId));
}

int GetVictimKind(CRID id) {
  CLivingObj* victim = LivingObj_GetPtr(id);
  // An id that no longer resolves to a living object gives -1, so the kind has to be read while
  // the victim still exists.
  if (victim == nullptr) return -1;
  switch (victim->GetType()) {
    case GAMEOBJ_TYPE_NET_PLAYER:
      return 1;
    case GAMEOBJ_TYPE_AI_PLAYER:
      return 2;
    case GAMEOBJ_TYPE_MONSTER: {
      const int kind = victim->GetMonsterType();
      if (kind == 100 || kind == 101) return 4;
      // Kind 2 gives 7, while a kind such as 4 lies outside the range and gives -1.
      return kind >= 0 && kind <= 3 ? 5 + kind : -1;
    }
    default:
      return -1;
  }
}
