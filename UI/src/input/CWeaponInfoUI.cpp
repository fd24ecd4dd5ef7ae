/*
 * Turns touches on the weapon display into battle actions, and carries out the reload and
 * weapon-change actions for the local player. The key handling raises action numbers through
 * BattleActionDown, while the free functions at the end act on the player and log the outcome.
 * Normal and customise updates each set all three keys, so switching between the modes needs no
 * separate reset.
 */
#include "UI/src/input/CWeaponInfoUI.h"

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CHudButtonUI.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Without the config singleton the distance comes from a default-constructed SOperation, so swipes
// keep a threshold.
float SwipeDistance() {
  CUICfgSystem::SOperation defaults;
  const CUICfgSystem* config = CUICfgSystem::GetSingleton();
  return (config != nullptr ? config->m_Operation : defaults).f_DragWeaponUI_DeltaPixel;
}

// The player holds two weapon slots: either direction reaches the other.
void ChangeWeapon() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) return;
  const int result = player->ToggleWeapon(true);
  // A negative result and the result 1 both count as refused. The position is read after the
  // toggle, so the log names the slot reached.
  if (result >= 0 && result != 1) {
    CHudButtonUI::LogEvent("battle_change_weapon", player->GetPosition() != 0 ? "ToSecondary" : "ToPrimary");
    return;
  }
  CHudButtonUI::PlayButtonSound("ui_error.ogg");
  CHudButtonUI::LogEvent("battle_change_weapon", "Failed");
}

}  // namespace

CWeaponInfoUI::CWeaponInfoUI()
    : m_uWeaponHash(Engine::HashName("WeaponInfoUI_Weapon_btn")),
      m_uSwitchHash(Engine::HashName("WeaponInfoUI_Weapon_Switch_btn")),
      m_uCustomHash(Engine::HashName("WeaponInfoUI_custom_btn")) {}

void CWeaponInfoUI::BuildKeys() {
  AddKey("WeaponInfoUI_Weapon_btn", nullptr, 0);
  AddKey("WeaponInfoUI_Weapon_Switch_btn", nullptr, 0);
  AddKey("WeaponInfoUI_custom_btn", nullptr, 0);
}

void CWeaponInfoUI::UpdateNormal(float) {
  SetKeyEnabled(m_uWeaponHash, 1);
  SetKeyEnabled(m_uSwitchHash, 1);
  SetKeyEnabled(m_uCustomHash, 0);
  if (IsKeyPressed(m_uWeaponHash)) BattleActionDown(kActionReload);
  // The drag is judged at release, after the press has already raised the reload, so a swipe
  // raises both actions. With a distance of 40, a dx of 45 goes backward, -45 forward, and 20
  // changes nothing; dy is not considered.
  if (IsKeyReleased(m_uWeaponHash)) {
    int32_t dx = 0;
    int32_t dy = 0;
    GetKeyDrag(m_uWeaponHash, &dx, &dy);
    const float swipe = SwipeDistance();
    if (static_cast<float>(dx) >= swipe) {
      BattleActionDown(kActionWeaponBackward);
    } else if (static_cast<float>(dx) <= -swipe) {
      BattleActionDown(kActionWeaponForward);
    }
  }
  if (IsKeyPressed(m_uSwitchHash)) BattleActionDown(kActionWeaponBackward);
}

void CWeaponInfoUI::UpdateCustomise(float) {
  // The play keys are switched off so that dragging the element raises no reload or weapon change.
  SetKeyEnabled(m_uWeaponHash, 0);
  SetKeyEnabled(m_uSwitchHash, 0);
  SetKeyEnabled(m_uCustomHash, 1);
  DragByKey(m_uCustomHash);
}

void CWeaponInfoUI::OnTrigger() { BattleActionDown(kActionReload); }

void WeaponInfoUI_Reload() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr || !player->CanControl() || player->IsInteractJumping()) return;
  CBaseWeapon* weapon = player->GetCurrentWeapon();
  if (weapon == nullptr) {
    CHudButtonUI::LogEvent("battle_reload", "Failed");
    return;
  }
  // The counter is lowered before the reload is tried, so a refused reload uses up a hint too,
  // while empty hands do not.
  g_GameOption.LowerHintCounter(SGameOption::kHintReload);
  CHudButtonUI::LogEvent("battle_reload", weapon->Reload(0, 1.0f) >= 0 ? "Done" : "Failed");
}

void WeaponInfoUI_ChangeBackward() { ChangeWeapon(); }

void WeaponInfoUI_ChangeForward() { ChangeWeapon(); }
