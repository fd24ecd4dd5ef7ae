/*
 * Turns a touch into a stick vector, the small circle's centre minus the big one's, and hands it
 * to the local player. BuildKeys reads the radii and the laid-out home position, PlaceKeyArea sets
 * where touches count, and UpdateNormal picks the floating or the fixed handling at each step.
 * Both handlers first place the circles and then call MovePlayer, which reads the vector back from
 * them, so that order must hold. MoveStickInput bypasses the circles altogether.
 */
#include "UI/src/input/CMoveControlUI.h"

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

constexpr int kFixedStick = 1;

bool IsPadOrRemoteInput() {
  const int mode = g_GameOption.GetInputMode();
  return mode == SGameOption::kInputRemote || mode == SGameOption::kInputGamepad;
}

void StopLocalPlayer() {
  if (CActorPlayer* player = CActorPlayer::GetLocalPlayer()) player->StopMoving(false);
}

}  // namespace

CMoveControlUI::CMoveControlUI() : CStickUI("MoveControlUI"), m_uCustomHash(Engine::HashName("MoveControlUI_custom_btn")) {}

void CMoveControlUI::MoveStickInput(float x, float y) {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (GetBattleState() == nullptr || player == nullptr) return;
  player->MoveByAxes(x, y);
}

void CMoveControlUI::BuildKeys() {
  // The default-built values stand in when there is no config system, so the radii are set either
  // way.
  CUICfgSystem::SOperation defaults;
  const CUICfgSystem* config = CUICfgSystem::GetSingleton();
  const CUICfgSystem::SOperation& op = config != nullptr ? config->m_Operation : defaults;
  SetRadii(op.f_MoveUI_SmallRadius, op.f_MoveUI_BigRadius);
  const uint32_t normal = Engine::HashName("normal");
  ShowControlStatus(m_uSmallHash, normal, 1);
  AddKey("MoveControlUI_custom_btn", "normal", 0);
  SetKeyEnabled(m_uCustomHash, 0);
  AddKey("MoveControlUI_btn", nullptr, 0);
  // The home position must be read before the key area is placed, because PlaceKeyArea computes
  // the fixed stick's centre from it.
  GetControlPosition(m_uBigHash, &m_nHomeX, &m_nHomeY);
  // Minus one is neither stick mode 0 nor 1, so the placing below sees a change and is not
  // skipped.
  m_nPlacedMode = -1;
  PlaceKeyAreaIfChanged();
  PlaceHint(0, 0);
}

void CMoveControlUI::PlaceKeyArea(int mode, int left) {
  if (mode == kFixedStick) {
    const uint32_t normal = Engine::HashName("normal");
    ShowControlStatus(m_uBigHash, normal, 1);
    ShowControlStatus(m_uSmallHash, normal, 1);
    SStickPoint centre;
    // Home is the big circle's low-coordinate corner, so the centre lies one radius further: home
    // 40 and radius 100 give 140. Both circles get this centre, which makes the resting vector
    // zero.
    centre.m_fX = static_cast<float>(m_nHomeX + m_nBigRadius);
    centre.m_fY = static_cast<float>(m_nHomeY + m_nBigRadius);
    SetCircleCentre(m_uBigHash, m_nBigRadius, centre);
    SetCircleCentre(m_uSmallHash, m_nSmallRadius, centre);
    int32_t rect[4] = {};
    GetControlRect(m_uKeyHash, rect);
    SetKeyRectTo(rect[0], rect[1], rect[2], rect[3]);
    return;
  }
  ShowCircles(0);
  // The left-handed layout moves the stick to the right half. With a width of 1280 it gets 640 to
  // 1280, otherwise 0 to 640; CRotateControlUI takes the opposite half.
  const int32_t half = m_nScreenWidth / 2;
  if (left) {
    SetKeyRectTo(half, 0, m_nScreenWidth, m_nScreenHeight);
  } else {
    SetKeyRectTo(0, 0, half, m_nScreenHeight);
  }
}

void CMoveControlUI::Step(float step) {
  PlaceKeyAreaIfChanged();
  SetKeyEnabled(m_uHintHash, GetScriptValue() != 0 ? 1 : 0);
  CBaseUI::Step(step);
}

void CMoveControlUI::UpdateNormal(float) {
  SetKeyEnabled(m_uKeyHash, 1);
  SetKeyEnabled(m_uCustomHash, 0);
  if (CurrentMoveStickMode() == kFixedStick) {
    UpdateFixed();
  } else {
    UpdateFloating();
  }
}

void CMoveControlUI::UpdateFloating() {
  // Hidden at the start of each step; MovePlayer shows the circles again only if the player is
  // moving, so a resting thumb draws nothing.
  ShowCircles(0);
  if (IsPadOrRemoteInput()) return;
  if (IsKeyPressed(m_uKeyHash)) PlaceCircles(true);
  if (IsKeyReleased(m_uKeyHash)) StopLocalPlayer();
  if (IsKeyDown(m_uKeyHash)) {
    PlaceCircles(false);
    MovePlayer();
  }
}

void CMoveControlUI::UpdateFixed() {
  ShowCircles(1);
  const SStickPoint big = GetBigCentre();
  if (IsKeyPressed(m_uKeyHash)) {
    const SStickPoint thumb = TouchPoint();
    // The offset between thumb and centre is kept so the stick does not jump on touch. With the
    // centre at (140, 140) and a press at (150, 130) it is (10, -10); dragging to (180, 130) then
    // gives (170, 140), a vector of (30, 0).
    m_fGrabX = thumb.m_fX - big.m_fX;
    m_fGrabY = thumb.m_fY - big.m_fY;
  }
  if (IsKeyReleased(m_uKeyHash)) {
    SetCircleCentre(m_uSmallHash, m_nSmallRadius, big);
    StopLocalPlayer();
  }
  if (IsKeyDown(m_uKeyHash)) {
    SStickPoint wanted = TouchPoint();
    wanted.m_fX -= m_fGrabX;
    wanted.m_fY -= m_fGrabY;
    // The small centre is held within the big radius, so dragging further out does not lengthen
    // the vector.
    SetCircleCentre(m_uSmallHash, m_nSmallRadius, ClampToCircle(big, wanted, static_cast<float>(m_nBigRadius)));
    MovePlayer();
  }
}

void CMoveControlUI::MovePlayer() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) return;
  const SStickPoint big = GetBigCentre();
  const SStickPoint small = GetSmallCentre();
  player->SetMoveInput(small.m_fX - big.m_fX, small.m_fY - big.m_fY);
  if (player->IsMoving()) ShowCircles(1);
}

void CMoveControlUI::UpdateCustomise(float) {
  ShowCircles(0);
  SetKeyEnabled(m_uKeyHash, 0);
  SetKeyEnabled(m_uCustomHash, 0);
  // Only the fixed stick has a place of its own to drag; the floating one leaves the customise key
  // off.
  if (CurrentMoveStickMode() == kFixedStick) SetKeyEnabled(m_uCustomHash, 1);
  DragByKey(m_uCustomHash);
}

void CMoveControlUI::SetVisible(int on) {
  CBaseUI::SetVisible(on);
  // Switched off after the base call, so showing the element does not leave the drag key on in
  // play.
  if (on) SetKeyEnabled(m_uCustomHash, 0);
}

void CMoveControlUI::SetScriptValue(int32_t value) {
  CBaseUI::SetScriptValue(value);
  SetThumbMovieValue(1, value);
}
