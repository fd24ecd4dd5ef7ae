#pragma once
// The base of the armory's requests (repair, upgrade, finish-now, level
// up): sending shows the waiting overlay; a reply hides it and, once the
// class has applied it, posts the class's two screen events before the
// caller's callback or notification. A failed transfer only hides it.
#include "net/http/CGameHttpBase.h"

struct SWebSavePlayerData;

class CArmoryRequest : public CGameHttpBase {
 public:
  static constexpr const char* kWeaponUpgradeEvent = "game_event_weapon_upgrade_ui_update";
  static constexpr const char* kArmorUpgradeEvent = "game_event_armor_upgrade_ui_update";
  static constexpr const char* kWeaponLevelUpEvent = "game_event_weapon_addlvl_ui_update";
  static constexpr const char* kArmorLevelUpEvent = "game_event_armor_addlvl_ui_update";

  bool Request() override;

 protected:
  // The events the class posts after a reply, or null.
  CArmoryRequest(const char* weaponEvent, const char* armorEvent) : m_szWeaponEvent(weaponEvent), m_szArmorEvent(armorEvent) {}
  void OnSuccess() override;
  void OnFail() override;

 private:
  const char* m_szWeaponEvent;
  const char* m_szArmorEvent;
};
