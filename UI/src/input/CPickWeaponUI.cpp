/*
 * Takes the nearest dropped weapon when its button is released, calling PickWeaponUI_Pick directly
 * instead of raising a battle action. Whether the key can be released at all is decided outside
 * UpdateNormal, through SetPickButtonShown.
 */
#include "UI/src/input/CPickWeaponUI.h"

#include "Actor/src/world/CDropItemSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/tables/levels/SDropItemDesc.h"
#include "UI/src/hud/CUIManagerSystem.h"

namespace {

const CHudButtonUI::SButton kPickButton = {"PickWeaponUI", "_PickWeapon_btn", nullptr, nullptr, true, false, true};

}  // namespace

CPickWeaponUI::CPickWeaponUI() : CHudButtonUI(kPickButton) {}

void CPickWeaponUI::UpdateNormal(float) {
  // The main key is left alone: EnableMainKey here would show the button with no weapon in reach.
  SetKeyEnabled(m_uCustomHash, 0);
  if (IsKeyReleased(m_uKeyHash)) PickWeaponUI_Pick();
}

void CPickWeaponUI::SetPickButtonShown(int on) {
  const CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  if (on == 1 && registry != nullptr && registry->GetMode() != CUIManagerSystem::kModeNormal) return;
  SetKeyEnabled(m_uKeyHash, on);
}

void PickWeaponUI_Pick() {
  CDropItemSystem* drops = CDropItemSystem::GetSingleton();
  if (CActorPlayer::GetLocalPlayer() == nullptr || drops == nullptr) return;
  drops->PickNearest(SDropItemDesc::kTypeWeapon, true);
}

bool IsWeaponPickable() {
  const CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  const CDropItemSystem* drops = CDropItemSystem::GetSingleton();
  // A candidate of -1 means no drop in reach. A HUD without the button gives false even when there
  // is one.
  return registry != nullptr && registry->FindUI("PickWeaponUI") != nullptr && drops != nullptr &&
         drops->GetCandidate() != -1;
}
