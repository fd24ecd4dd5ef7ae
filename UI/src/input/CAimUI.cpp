/*
 * Releasing the key raises kActionToggleAim, which BattleActionUp passes to AimUI_Toggle; that
 * calls AimUI_Arm or AimUI_UnArm by the player's present state. The button stores no aim state of
 * its own, so other input sources can change the aim without putting it out of step.
 */
#include "UI/src/input/CAimUI.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "UI/src/input/BattleActions.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

constexpr int kSteadyAimSkill = 10;

const CHudButtonUI::SButton kAimButton = {"AimUI", "_Aim_btn", "right", "right", true, false, true};

}  // namespace

CAimUI::CAimUI() : CHudButtonUI(kAimButton) {}

void CAimUI::Step(float step) {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  SetKeyEnabled(m_uKeyHash, player != nullptr && player->GetCurrentWeapon() != nullptr ? 1 : 0);
  CBaseUI::Step(step);
}

void CAimUI::UpdateNormal(float) {
  EnableMainKey();
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  const bool steady = player != nullptr && player->GetPassiveSkills().HasSkill(kSteadyAimSkill);
  // The picture is chosen again on each update, so gaining or losing the skill shows without
  // rebuilding the key.
  ShowControlStatus(m_uKeyHash, Engine::HashName(steady ? "active" : "normal"), 1);
  if (IsKeyReleased(m_uKeyHash)) BattleActionUp(kActionToggleAim);
}

void AimUI_Arm() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) return;
  // A training level's script waits for this press; with a controller it
  // comes as an action, not as a touch on its key.
  if (LevelScriptsWaitForHudKeys() && g_GameOption.GetInputMode() == SGameOption::kInputGamepad) {
    SetAimGamepadFlag(true);
  }
  // Tested after the script flag is set, so a controller press counts for the level script even
  // when the player already aims. Leaving here also keeps a repeated press from logging a second
  // event.
  if (player->IsAiming()) return;
  player->SetAim(1);
  CHudButtonUI::LogEvent("battle_aim", "Arm");
}

void AimUI_UnArm() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr || !player->IsAiming()) return;
  player->SetAim(0);
  CHudButtonUI::LogEvent("battle_aim", "UnArm");
}

void AimUI_Toggle() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) return;
  if (player->IsAiming()) {
    AimUI_UnArm();
  } else {
    AimUI_Arm();
  }
}
