/*
 * Runs the support button, its timed pointer hint and the closing of the support dialog at the end
 * of a match. A release only raises kActionSupport; MilitarySupportUI_Call is what toggles the
 * dialog and uses up a hint. OnSupportGranted starts the hint, Step counts m_fHintTimer down, and
 * both hint methods hand the button's current position to the support pointer.
 */
#include "UI/src/input/CMilitarySupportUI.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/hud/HudScales.h"
#include "VoEngine/src/core/VoHashName.h"
#include "screens/framework/bridge/GameUIBridge.h"

namespace {

constexpr int kRulesEnd = 4;
// With no customise key m_uCustomHash is 0, which is why UpdateNormal has no customise key to
// switch off.
const CHudButtonUI::SButton kSupportButton = {"MilitarySupportUI", "_Btn", "normal", nullptr, false, false, false};

}  // namespace

CMilitarySupportUI::CMilitarySupportUI() : CHudButtonUI(kSupportButton) {}

void CMilitarySupportUI::BuildKeys() {
  CHudButtonUI::BuildKeys();
  SetKeyEnabled(m_uKeyHash, 1);
  ShowControlStatus(m_uKeyHash, Engine::HashName("normal"), 1);
  SetVisible(ActiveGameSystem()->IsOfflineMode() ? 0 : 1);
}

void CMilitarySupportUI::Step(float step) {
  // The mode is checked anew at each step, not only in BuildKeys. Offline, the hint timer stands
  // still and the key is not enabled.
  if (ActiveGameSystem()->IsOfflineMode()) {
    SetVisible(0);
  } else if (m_fHintTimer > 0.0f) {
    m_fHintTimer -= step;
    if (m_fHintTimer < 0.0f) HideHint();
  } else {
    SetKeyEnabled(m_uKeyHash, 1);
  }
  // A match that ends closes the dialog whatever the mode: battle input is
  // off from then on and could not close it.
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle != nullptr && battle->GetRulesState() == kRulesEnd && BattleUIState().supportDialogOpen) {
    CloseSupportDialogAfterBuy();
  }
  CBaseUI::Step(step);
}

void CMilitarySupportUI::UpdateNormal(float) {
  if (IsKeyReleased(m_uKeyHash)) BattleActionDown(kActionSupport);
}

void CMilitarySupportUI::ShowHint() {
  // A new grant during a running hint starts the full 5 s again instead of adding to what is left.
  m_fHintTimer = kHintSeconds;
  int32_t x = 0;
  int32_t y = 0;
  GetPosition(&x, &y);
  // The support pointer counts support hints, not reload hints.
  const bool hint = g_GameOption.AreHintsOn() && g_GameOption.GetHintCounter(SGameOption::kHintSupport) > 0;
  const float scale = GetHudSpriteScale();
  SetSupportAnchor(1, static_cast<float>(x), static_cast<float>(y), hint ? 1 : 0, scale, scale);
}

void CMilitarySupportUI::HideHint() {
  // Any value not above 0 means no countdown, so the next online Step goes back to enabling the
  // key.
  m_fHintTimer = -1.0f;
  int32_t x = 0;
  int32_t y = 0;
  GetPosition(&x, &y);
  const float scale = GetHudSpriteScale();
  SetSupportAnchor(0, static_cast<float>(x), static_cast<float>(y), 0, scale, scale);
}

void MilitarySupportUI_Call() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr || !player->CanControl() || player->IsJumping()) return;
  CHudButtonUI::PlayButtonSound("ui_click.ogg");
  ToggleSupportDialog(ActiveGameSystem()->GetGameMode());
  // The counter drops at each accepted call, whether the toggle opened or closed the dialog; a
  // call refused above costs no hint.
  g_GameOption.LowerHintCounter(SGameOption::kHintSupport);
}
