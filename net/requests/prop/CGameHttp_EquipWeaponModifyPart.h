#pragma once
// "prop/gun_atth_equip": fits a modification ("equip_res_id") to a gun
// ("gun_id") and/or takes one off ("unload_res_id"), 0 for none. Once the
// server agrees, the slot of the tab on my gun holds the fitted one (sight
// in the first slot, magazine in the second, muzzle in the third; empty
// when one was only taken off). Any answer forgets what was asked, so a
// late reply cannot fit it twice.
#include <cstdint>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_EquipWeaponModifyPart : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_UI_WEAPON_MODIFY_UPDATE";
  // The modification screen's tabs.
  enum { kTabSight = 0, kTabMuzzle = 1, kTabMagazine = 2 };

  static CGameHttp_EquipWeaponModifyPart* GetSharedInstance() {
    return SharedInstance<CGameHttp_EquipWeaponModifyPart>();
  }
  // A negative id stands for none (0).
  void SetPartChange(int64_t gunId, int32_t tab, int32_t fitId, int32_t takeOffId);
  bool Request() override;
  int32_t GetTab() const { return m_nTab; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_EquipWeaponModifyPart() = default;
  const char* GetPath() const override { return ApiNames::Path::kPropGunAtthEquip; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
  void OnSuccess() override;
  void OnFail() override;
  void ShowErrorMessage() override;

 private:
  void Forget();

  int64_t m_nGunId = 0;
  int32_t m_nTab = -1;
  int32_t m_nFitId = 0;
  int32_t m_nTakeOffId = 0;
};
