/*
 * Turns touches on the fire key into the fire and stop actions, and finger movement into look
 * input. The picture follows what the player is doing, not the touch alone. The custom key
 * replaces the fire key while the layout is being customised, and UpdateNormal switches them back.
 */
#include "UI/src/input/CFireUI.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CRotateControlUI.h"
#include "UI/src/input/UIKeyInput.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

const uint32_t kNormal = Engine::HashName("normal");
const uint32_t kActive = Engine::HashName("active");

bool HasWeaponInHand(CActorPlayer* player) { return player != nullptr && player->GetCurrentWeapon() != nullptr; }

}  // namespace

CFireUI::CFireUI()
    : m_uFireHash(Engine::HashName("FireUI_fire_btn")), m_uCustomHash(Engine::HashName("FireUI_custom_btn")) {}

void CFireUI::BuildKeys() {
  AddKey("FireUI_fire_btn", "right", 0);
  AddKey("FireUI_custom_btn", "right", 0);
  SetKeyEnabled(m_uCustomHash, 0);
}

void CFireUI::SetKeyEnabled(uint32_t keyHash, int on) {
  CBaseUI::SetKeyEnabled(keyHash, on);
  ShowHandedStatus(keyHash, on);
}

void CFireUI::Step(float step) {
  SetKeyEnabled(m_uFireHash, HasWeaponInHand(CActorPlayer::GetLocalPlayer()) ? 1 : 0);
  CBaseUI::Step(step);
}

void CFireUI::UpdateNormal(float) {
  SetKeyEnabled(m_uFireHash, 1);
  SetKeyEnabled(m_uCustomHash, 0);
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  // Leaving here with the key off skips all touch handling below. The weapon test also covers a
  // null player, so the later uses of player need no check.
  if (!HasWeaponInHand(player) || CRotateControlUI::IsAutoFireActive() || IsGamepadConnected()) {
    SetKeyEnabled(m_uFireHash, 0);
    return;
  }
  ShowControlStatus(m_uFireHash, kNormal, 1);
  if (player->IsFireHeld()) ShowControlStatus(m_uFireHash, kActive, 1);
  int32_t x = 0;
  int32_t y = 0;
  if (IsKeyPressed(m_uFireHash)) {
    BattleActionDown(kActionFire);
    // Asked again because the press may have led to a knife attack instead of held fire; the
    // active picture appears only when fire is really held.
    if (player->IsFireHeld()) ShowControlStatus(m_uFireHash, kActive, 1);
    if (g_GameOption.IsAutoFire() == 0) {
      GetKeyTouchPosition(m_uFireHash, &x, &y);
      FollowTouch(x, y);
    }
  }
  if (IsKeyReleased(m_uFireHash)) {
    BattleActionUp(kActionStopFire);
    if (!player->IsFireHeld()) ShowControlStatus(m_uFireHash, kNormal, 1);
  }
  if (IsKeyHeld(m_uFireHash)) {
    // x and y carry the finger's movement here and are reused below for its position, so the look
    // input has to be sent first.
    GetKeyMove(m_uFireHash, &x, &y);
    CRotateControlUI::LookInput(static_cast<float>(x), static_cast<float>(y));
    if (player->CanLook()) ShowControlStatus(m_uFireHash, kActive, 1);
    if (g_GameOption.IsAutoFire() == 0) {
      GetKeyTouchPosition(m_uFireHash, &x, &y);
      FollowTouch(x, y);
    }
  }
}

void CFireUI::UpdateCustomise(float) {
  SetKeyEnabled(m_uFireHash, 0);
  SetKeyEnabled(m_uCustomHash, 1);
  DragByKey(m_uCustomHash);
}

void CFireUI::SetVisible(int on) {
  CBaseUI::SetVisible(on);
  // Hiding the button during a press could leave its release unseen, so firing is stopped here
  // directly.
  if (on) return;
  if (CActorPlayer* player = CActorPlayer::GetLocalPlayer()) player->StopFire();
}

void CFireUI::FollowTouch(int32_t x, int32_t y) {
  // The limit applies to the button's centre, not its edge. On a screen 1280 wide, a right-handed
  // touch at x 500 is moved to 640, and a button 100 wide then starts at 590.
  const int32_t middle = m_nScreenWidth / 2;
  if (g_GameOption.IsLefty()) {
    if (x > middle) x = middle;
  } else if (x < middle) {
    x = middle;
  }
  SetPosition(x - GetWidth() / 2, y - GetHeight() / 2);
  RelocateKeys();
}

void FireUI_StartFire() {
  if (CActorPlayer* player = CActorPlayer::GetLocalPlayer()) player->StartFire();
}

void FireUI_StopFire() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  // A release after a knife attack finds no held fire and leaves the player alone.
  if (player != nullptr && player->IsFireHeld()) player->StopFire();
}
