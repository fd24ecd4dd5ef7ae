/*
 * Turns drags into view turns and applies the touch firing rules. UpdateNormal reads the drag,
 * moves the fire button along when the auto-fire option is off, and detects a double tap;
 * FiringRules then handles release, target and tap. The two share the last release time and the
 * double-tap flag, which are process-wide and outlive the control, so ResetFiringState exists to
 * clear them. Targets and tap fire come through g_pLookFireHooks, and controller looks enter
 * directly at LookInput.
 */
#include "UI/src/input/CRotateControlUI.h"

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/ITeachSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CFireUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/CVirtualInput.h"
#include "UI/src/input/ILookFireHooks.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

constexpr int kFixedStick = 1;
constexpr int kSniperGun = 52;
constexpr int kHeavySniperGun = 53;

// Multiplies both axes; the starting value 1 leaves the sensitivities as they are.
float g_fDeviceLookFactor = 1.0f;
// While null, auto fire sees no target and taps do nothing.
ILookFireHooks* g_pLookFireHooks = nullptr;
// No release yet: far enough back that the first touch is no double tap.
constexpr float kNoRelease = -1.0e9f;
float g_fLastReleaseTime = kNoRelease;
bool g_bDoubleTapFiring = false;

// The touch keys' clock, so a double tap is timed as a click is.
float Now() {
  // Release times are stored and compared through Now, so both sides of a double-tap check must
  // come from this one function.
  const CVirtualInput* input = CVirtualInput::GetSingleton();
  return input != nullptr ? input->GetTime() : GetGameTime();
}

bool IsPadOrRemoteInput() {
  const int mode = g_GameOption.GetInputMode();
  return mode == SGameOption::kInputRemote || mode == SGameOption::kInputGamepad;
}

// Without a battle the weapon type cannot be asked, and the answer is false.
bool IsAimingSniper(CActorPlayer* player) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (player == nullptr || battle == nullptr || !player->IsAiming()) return false;
  const int type = battle->GetPlayerWeaponType(player);
  return type == kSniperGun || type == kHeavySniperGun;
}

}  // namespace

CRotateControlUI::CRotateControlUI() : CStickUI("RotateControlUI") {}

void CRotateControlUI::LookInput(float dx, float dy) {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) return;
  const bool aiming = player->IsAiming();
  // A drag of 10 with sensitivity 0.5 and device factor 2 turns by 10 * 0.5 * 2 = 10.
  player->Look(dx * g_GameOption.GetLookSensitivityX(aiming) * g_fDeviceLookFactor,
               dy * g_GameOption.GetLookSensitivityY(aiming) * g_fDeviceLookFactor);
}

int CRotateControlUI::IsAutoFireActive() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // The tutorial's forcing is tested first, so it wins even while a gun of type 52 or 53 is aimed.
  if (IsTrainingRules()) {
    ITeachSystem* teach = battle != nullptr ? battle->GetTeachSystem() : nullptr;
    if (teach != nullptr && teach->IsForcingAutoFire()) return 1;
  }
  if (IsAimingSniper(CActorPlayer::GetLocalPlayer())) return 0;
  return g_GameOption.IsAutoFire() != 0 ? 1 : 0;
}

void CRotateControlUI::SetDeviceLookFactor(float factor) { g_fDeviceLookFactor = factor; }

void CRotateControlUI::SetLookFireHooks(ILookFireHooks* hooks) { g_pLookFireHooks = hooks; }

void CRotateControlUI::ResetFiringState() {
  g_fLastReleaseTime = kNoRelease;
  g_bDoubleTapFiring = false;
}

int CRotateControlUI::IsDoubleTapFiring() { return g_bDoubleTapFiring ? 1 : 0; }

void CRotateControlUI::BuildKeys() {
  AddKey("RotateControlUI_btn", "normal", 0);
  CUICfgSystem::SOperation defaults;
  const CUICfgSystem* config = CUICfgSystem::GetSingleton();
  const CUICfgSystem::SOperation& op = config != nullptr ? config->m_Operation : defaults;
  SetRadii(op.f_RotateUI_SmallRadius, op.f_RotateUI_BigRadius);
  SetKeyEnabled(m_uBigHash, 0);
  SetKeyEnabled(m_uSmallHash, 0);
  m_nPlacedMode = -1;
  PlaceKeyAreaIfChanged();
  PlaceHint(m_nScreenWidth / 2, 0);
}

// With the fixed stick the move key keeps only its laid-out rectangle, so the look area spans the
// whole screen. Otherwise it takes the half the move stick leaves: with a width of 1280 and left
// set, 0 to 640.
void CRotateControlUI::PlaceKeyArea(int mode, int left) {
  const int32_t half = m_nScreenWidth / 2;
  if (mode == kFixedStick) {
    SetKeyRectTo(0, 0, m_nScreenWidth, m_nScreenHeight);
  } else if (left) {
    SetKeyRectTo(0, 0, half, m_nScreenHeight);
  } else {
    SetKeyRectTo(half, 0, m_nScreenWidth, m_nScreenHeight);
  }
}

void CRotateControlUI::Step(float step) {
  PlaceKeyAreaIfChanged();
  SetKeyEnabled(m_uHintHash, GetScriptValue() != 0 ? 1 : 0);
  CBaseUI::Step(step);
}

void CRotateControlUI::UpdateNormal(float) {
  SetKeyEnabled(m_uKeyHash, 1);
  SetKeyEnabled(m_uBigHash, 0);
  SetKeyEnabled(m_uSmallHash, 0);
  // With a controller or remote input, touches neither turn the view nor fire; this return must
  // stay ahead of the key reads.
  if (IsPadOrRemoteInput()) return;
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (IsKeyDown(m_uKeyHash)) {
    int32_t mx = 0;
    int32_t my = 0;
    GetKeyMove(m_uKeyHash, &mx, &my);
    LookInput(static_cast<float>(mx), static_cast<float>(my));
    // The saved option alone counts here, not IsAutoFireActive, so aiming a gun of type 52 or 53
    // does not make the fire button follow the thumb.
    if (g_GameOption.IsAutoFire() == 0) {
      CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
      if (CFireUI* fire = registry != nullptr ? dynamic_cast<CFireUI*>(registry->FindUI("FireUI")) : nullptr) {
        int32_t x = 0;
        int32_t y = 0;
        GetKeyTouchPosition(m_uKeyHash, &x, &y);
        fire->FollowTouch(x, y);
      }
    }
    // With a window of 0.3 s, a release at 10.0 and a touch at 10.2 start double-tap fire. At 10.4
    // this test fails, but the flag stays set until the touch is released.
    if (Now() - g_fLastReleaseTime < g_GameSettings.f_DoubleClickShootTime && player != nullptr) {
      g_bDoubleTapFiring = true;
      player->StartFire();
    }
  }
  if (player == nullptr) return;
  // An empty hand also enters the rules, so FiringRules cannot take auto fire for granted and asks
  // again. It uses the player without a null check, relying on the return above.
  if ((IsAutoFireActive() || player->GetCurrentWeapon() == nullptr) && player->CanLook()) FiringRules();
}

void CRotateControlUI::FiringRules() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  const int autoFire = IsAutoFireActive();
  const uint32_t normal = Engine::HashName("normal");
  ShowCircles(0);
  if (IsKeyPressed(m_uKeyHash)) PlaceCircles(true);
  if (IsKeyReleased(m_uKeyHash)) {
    ShowCircles(0);
    // Stored at each release handled here, whether or not the touch fired; this is what the next
    // touch is timed against.
    g_fLastReleaseTime = Now();
    if (g_bDoubleTapFiring) {
      player->StopFire();
      g_bDoubleTapFiring = false;
    } else if (autoFire) {
      player->StopFire();
    }
  }
  if (IsKeyDown(m_uKeyHash)) {
    PlaceCircles(false);
    ShowControlStatus(m_uBigHash, normal, 1);
    ShowControlStatus(m_uSmallHash, normal, 1);
    if (autoFire) {
      const bool target = g_pLookFireHooks != nullptr && g_pLookFireHooks->HasTargetUnderCrosshair();
      // IsFireHeld keeps StartFire from being repeated at every step while the target stays under
      // the crosshair.
      if (target && !player->IsFireHeld()) {
        player->StartFire();
      } else if (!target && player->IsFireHeld() && !g_bDoubleTapFiring) {
        player->StopFire();
      }
    }
  }
  if (IsKeyClicked(m_uKeyHash) && !g_bDoubleTapFiring && g_pLookFireHooks != nullptr) g_pLookFireHooks->TapFire();
}

void CRotateControlUI::SetVisible(int on) {
  CBaseUI::SetVisible(on);
  if (on) return;
  // Cleared even without a player, so the flag of a hidden control does not carry over to the next
  // touch.
  g_bDoubleTapFiring = false;
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player != nullptr && IsAutoFireActive()) player->StopFire();
}

void CRotateControlUI::SetScriptValue(int32_t value) {
  CBaseUI::SetScriptValue(value);
  SetThumbMovieValue(0, value);
}
