/*
 * Routes numbered actions to the handlers of the HUD elements. BattleActionDown and BattleActionUp
 * first check that battle input is enabled, then send ids 1 to 8 to DigitalStick and the others
 * through a switch. DigitalStick keeps its axes in g_Stick, which outlives a single key event, so
 * it has to be reset when releases may have been missed. Some actions choose between two effects
 * by the state of the player, the platform or the UI at that moment.
 */
#include "UI/src/input/BattleActions.h"

#include <cstring>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CAimUI.h"
#include "UI/src/hud/CBaseUI.h"
#include "UI/src/input/CGamePauseUI.h"
#include "UI/src/input/CItemUI.h"
#include "UI/src/input/CKnifeUI.h"
#include "UI/src/input/CMilitarySupportUI.h"
#include "UI/src/input/CPickWeaponUI.h"
#include "UI/src/hud/CRageUI.h"
#include "UI/src/input/CSoldierStanceUI.h"
#include "UI/src/input/CWeaponInfoUI.h"
#include "UI/src/input/CFireUI.h"
#include "UI/src/input/CMoveControlUI.h"
#include "UI/src/input/CRotateControlUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/bridge/GameUIBridge.h"

namespace {

// This order is also the layout GetDigitalStickState copies out; kStickAxes is the count and must
// stay last.
enum { kMoveX, kMoveY, kLookX, kLookY, kStickAxes };
int32_t g_Stick[kStickAxes] = {};

// The axis and the value an action 1 to 8 sets.
struct SDigitalDirection {
  int m_nAxis;
  int32_t m_nValue;
};
// Indexed by action - 1, so the rows must follow the order of the action ids: action 3, move left,
// is row 2 and sets move x to -1.
constexpr SDigitalDirection kDirections[8] = {{kMoveY, -1}, {kMoveY, 1}, {kMoveX, -1}, {kMoveX, 1},
                                              {kLookY, -1}, {kLookY, 1}, {kLookX, -1}, {kLookX, 1}};

// A missing registry, an unregistered name and a hidden element all give false.
bool IsRegisteredAndVisible(const char* name) {
  CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  CBaseUI* element = registry != nullptr ? registry->FindUI(name) : nullptr;
  return element != nullptr && element->IsVisible() != 0;
}

// Actions 1 to 8: the direction set on down, cleared on up only while it is
// still the one set; then the stick state drives the player.
void DigitalStick(int32_t action, bool down) {
  const bool move = action <= kActionMoveRight;
  // This also drops releases: if the control is hidden or locked when a key goes up, its axis
  // keeps the old value until a later key event or ResetDigitalStickState.
  if (move ? !IsMoveStickUsable() : !IsLookControlUsable()) return;
  const SDigitalDirection& direction = kDirections[action - 1];
  int32_t& axis = g_Stick[direction.m_nAxis];
  if (down) {
    // With left held (-1), pressing right overwrites the axis with 1. Releasing left then finds 1
    // instead of -1 and leaves it, so the player keeps moving right.
    axis = direction.m_nValue;
  } else if (axis == direction.m_nValue) {
    axis = 0;
  }
  // Both axes of the pair are sent on each event, so forward and right together give x 1, y -1.
  // The dead zone works on local copies and g_Stick keeps its whole numbers.
  if (move) {
    float x = static_cast<float>(g_Stick[kMoveX]);
    float y = static_cast<float>(g_Stick[kMoveY]);
    g_GameOption.ApplyMoveStickDeadZone(&x, &y);
    CMoveControlUI::MoveStickInput(x, y);
  } else {
    float x = static_cast<float>(g_Stick[kLookX]);
    float y = static_cast<float>(g_Stick[kLookY]);
    g_GameOption.ApplyLookStickDeadZone(&x, &y);
    CRotateControlUI::LookInput(x, y);
  }
}

// The television builds have no stance key: theirs opens the pause dialog.
bool IsTelevisionChannel() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  const char* channel = platform != nullptr ? platform->GetChannelName() : nullptr;
  // An unknown channel counts as no television, so the stance key keeps its normal use.
  if (channel == nullptr) return false;
  return std::strcmp(channel, "CHANNEL_Android_ATET_TV") == 0 || std::strcmp(channel, "CHANNEL_Android_iPlay") == 0;
}

// Interaction first; without one the remote and controller jump.
void InteractOrJump() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  // A non-zero result means the press was used up by the interaction, so the same press cannot
  // also jump.
  if (player == nullptr || player->TryInteract() != 0) return;
  const int mode = g_GameOption.GetInputMode();
  if (mode == SGameOption::kInputRemote || mode == SGameOption::kInputGamepad) player->Jump(CActorPlayer::kJumpFree);
}

// A live room-join offer is accepted (the click when it went ahead);
// without one the score chart opens.
void JoinRoomOrOpenChart() {
  IGameUIBridge* ui = g_GameNeighbours.ui;
  if (ui != nullptr && ui->HasJoinRoomPrompt()) {
    // An offer that fails to go ahead still ends the action: no sound is played and the chart
    // stays closed.
    if (ui->JoinPromptedRoom()) CHudButtonUI::PlayButtonSound(kUIClickSound);
    return;
  }
  OpenInBattleChartForMode(1);
}

// A dropped weapon in reach is taken; otherwise the rage button's bullet time.
void PickOrBulletTime() {
  if (IsWeaponPickable()) {
    PickWeaponUI_Pick();
    CHudButtonUI::PlayButtonSound(kUIClickSound);
    return;
  }
  RageUI_BulletTime();
}

}  // namespace

bool IsMoveStickUsable() {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  // Without a battle object there is nothing to hold a lock, so movement counts as unlocked.
  if (GetLevelDesign() == nullptr || (battle != nullptr && battle->IsMovementLocked())) return false;
  return IsRegisteredAndVisible("MoveControlUI");
}

bool IsLookControlUsable() { return IsRegisteredAndVisible("RotateControlUI"); }

bool IsKnifeUsable() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  return IsRegisteredAndVisible("KnifeUI") && player != nullptr && player->CanKnife();
}

// Passing 0 does not end a sprint; it returns 0 and leaves the player untouched.
int SprintUI_StartSprint(int on) {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  return on != 0 && player != nullptr ? player->SetSprint(true, false) : 0;
}

// The caller's array must have room for kStickAxes values, which is four.
void GetDigitalStickState(int32_t* state) {
  for (int i = 0; i < kStickAxes; ++i) state[i] = g_Stick[i];
}

// Clears only the stored axes. No zero input is sent to the move or look control from here.
void ResetDigitalStickState() {
  for (int32_t& axis : g_Stick) axis = 0;
}

void BattleActionDown(int32_t action) {
  if (!IsBattleInputEnabled()) return;
  // The range test depends on the move and look ids staying consecutive, as does the table lookup
  // in DigitalStick.
  if (action >= kActionMoveForward && action <= kActionLookRight) {
    DigitalStick(action, true);
    return;
  }
  switch (action) {
    case kActionFire:
      // The fire key becomes a knife attack while the knife is usable. Its release still raises
      // kActionStopFire, which FireUI_StopFire ignores unless fire is held.
      if (IsKnifeUsable()) {
        KnifeUI_Attack();
      } else {
        FireUI_StartFire();
      }
      break;
    case kActionInteractOrJump:
      InteractOrJump();
      break;
    case kActionArm:
      AimUI_Arm();
      break;
    case kActionStance:
      if (IsTelevisionChannel()) {
        GamePauseUI_OpenPause();
      } else {
        SoldierStanceUI_Toggle();
      }
      break;
    case kActionReload:
      WeaponInfoUI_Reload();
      break;
    case kActionKnife:
      KnifeUI_Attack();
      break;
    case kActionThrowItem:
      ItemUI_Throw();
      break;
    case kActionItemLeft:
      ItemUI_SelectLeft();
      break;
    case kActionItemRight:
      ItemUI_SelectRight();
      break;
    case kActionWeaponBackward:
      WeaponInfoUI_ChangeBackward();
      break;
    case kActionWeaponForward:
      WeaponInfoUI_ChangeForward();
      break;
    case kActionPause:
      GamePauseUI_OpenPause();
      break;
    case kActionSupport:
      MilitarySupportUI_Call();
      break;
    case kActionJoinRoomOrChart:
      JoinRoomOrOpenChart();
      break;
    case kActionPickOrBulletTime:
      PickOrBulletTime();
      break;
    // Ids without a case, such as kActionSprint or the release-only kActionUnArm, do nothing on
    // the way down.
    default:
      break;
  }
}

// Handles releases only for the stick and three actions; releasing a key such as reload or knife
// has no effect. A release that comes while battle input is disabled is dropped, so firing or a
// stick direction is not ended by it.
void BattleActionUp(int32_t action) {
  if (!IsBattleInputEnabled()) return;
  if (action >= kActionMoveForward && action <= kActionLookRight) {
    DigitalStick(action, false);
    return;
  }
  switch (action) {
    case kActionUnArm:
      AimUI_UnArm();
      break;
    case kActionToggleAim:
      AimUI_Toggle();
      break;
    case kActionStopFire:
      FireUI_StopFire();
      break;
    default:
      break;
  }
}
