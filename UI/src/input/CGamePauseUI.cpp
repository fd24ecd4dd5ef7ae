/*
 * Shows a pause key with a picture per language and raises kActionPause on release.
 * BattleActionDown then calls GamePauseUI_OpenPause, which television builds also reach through
 * the stance action.
 */
#include "UI/src/input/CGamePauseUI.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "UI/src/input/BattleActions.h"
#include "VoEngine/src/core/VoHashName.h"
#include "screens/framework/bridge/GameUIBridge.h"

namespace {

constexpr int kChinese = 1;

const CHudButtonUI::SButton kPauseButton = {"GamePauseUI", "_pause_btn", "normal", nullptr, false, false, false};

// Any language other than Chinese gets the English picture: "normal" becomes "normal_CH" or
// "normal_EN".
uint32_t Status(const char* state) {
  const bool chinese = g_GameOption.IsLanguage(kChinese);
  return Engine::HashName((std::string(state) + (chinese ? "_CH" : "_EN")).c_str());
}

}  // namespace

CGamePauseUI::CGamePauseUI() : CHudButtonUI(kPauseButton) {}

void CGamePauseUI::Step(float step) {
  // Set on each step, so a language change shows without rebuilding the key.
  ShowControlStatus(m_uKeyHash, Status("normal"), 1);
  CBaseUI::Step(step);
}

void CGamePauseUI::UpdateNormal(float) {
  EnableMainKey();
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  // While the player cannot be controlled the key stays enabled, but presses and releases on it
  // are ignored.
  if (player == nullptr || !player->CanControl()) return;
  if (IsKeyDown(m_uKeyHash)) ShowControlStatus(m_uKeyHash, Status("active"), 1);
  if (IsKeyReleased(m_uKeyHash)) {
    PlayButtonSound("ui_click.ogg");
    ShowControlStatus(m_uKeyHash, Status("normal"), 1);
    BattleActionDown(kActionPause);
  }
}

void GamePauseUI_OpenPause() {
  if (CActorPlayer::GetLocalPlayer() == nullptr || ActiveGameSystem()->IsPaused()) return;
  // The mode is -1 when no level is loaded.
  OpenPauseDialog(GetLevelDesign() != nullptr ? ActiveGameSystem()->GetGameMode() : -1);
  NotifyUI_RefreshPlayerBar();
}
