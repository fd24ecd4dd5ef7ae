/*
 * Raises kActionStance when the button is released; SoldierStanceUI_Toggle carries the action out
 * and picks its log label and sound.
 */
#include "UI/src/input/CSoldierStanceUI.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "UI/src/input/BattleActions.h"

namespace {

const CHudButtonUI::SButton kStanceButton = {"SoldierStanceUI", "_Stance_btn", nullptr, nullptr, true, false, true};

}  // namespace

CSoldierStanceUI::CSoldierStanceUI() : CHudButtonUI(kStanceButton) {}

void CSoldierStanceUI::UpdateNormal(float) {
  // Turns the main key on at each normal step, undoing what customisation left.
  EnableMainKey();
  if (IsKeyReleased(m_uKeyHash)) BattleActionDown(kActionStance);
}

void SoldierStanceUI_Toggle() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr || !player->CanControl() || player->IsJumping()) return;
  // The stance changes over its transition: this is still the old one.
  const bool standing = player->GetStance() == 0;
  player->ToggleStance();
  // The label names the stance being entered: from standing it is "Crouch", otherwise "StandUp".
  // The sound below follows the same rule.
  CHudButtonUI::LogEvent("battle_crouch", standing ? "Crouch" : "StandUp");
  CHudButtonUI::PlayButtonSound(standing ? "w_com_aim.ogg" : "w_com_aim_r.ogg");
}
