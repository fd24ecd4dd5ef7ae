/*
 * Decides at each step whether the knife key may be used, and turns its release into kActionKnife.
 * The strike itself is in KnifeUI_Attack, which acts on the local player without needing the
 * button.
 */
#include "UI/src/input/CKnifeUI.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/UIKeyInput.h"

namespace {

const CHudButtonUI::SButton kKnifeButton = {"KnifeUI", "_Knife_btn", "right", "right", true, true, true};

}  // namespace

CKnifeUI::CKnifeUI() : CHudButtonUI(kKnifeButton) {}

void CKnifeUI::Step(float step) {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  const bool usable = !IsGamepadConnected() && player != nullptr && player->CanKnife();
  SetKeyEnabled(m_uKeyHash, usable ? 1 : 0);
  CBaseUI::Step(step);
}

// EnableMainKey is not used here: it would switch the main key on whatever Step had decided, so
// only the customise key is touched.
void CKnifeUI::UpdateNormal(float) {
  SetKeyEnabled(m_uCustomHash, 0);
  if (IsKeyReleased(m_uKeyHash)) BattleActionDown(kActionKnife);
}

void KnifeUI_Attack() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) return;
  player->StartKnife();
  CHudButtonUI::LogEvent("battle_knife", "");
}
