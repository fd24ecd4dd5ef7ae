#pragma once
// Battle actions: the numbered commands of the local player in battle, one
// table for the game controller, the keyboard and the HUD buttons. A key
// going down raises BattleActionDown, going up BattleActionUp; both do
// nothing unless battle input is allowed. The digital move and look actions
// (1 to 8) keep a process-wide stick state of -1, 0 or 1 per axis.
// Main thread only.
#include <cstdint>

enum {
  kActionMoveForward = 1,
  kActionMoveBackward = 2,
  kActionMoveLeft = 3,
  kActionMoveRight = 4,
  kActionLookUp = 5,
  kActionLookDown = 6,
  kActionLookLeft = 7,
  kActionLookRight = 8,
  kActionArm = 9,
  kActionUnArm = 10,
  kActionToggleAim = 11,
  kActionFire = 12,
  kActionStopFire = 13,
  kActionInteractOrJump = 14,
  kActionSprint = 15,
  kActionStance = 17,
  kActionReload = 22,
  kActionKnife = 23,
  kActionThrowItem = 24,
  kActionItemLeft = 25,
  kActionItemRight = 26,
  kActionWeaponBackward = 27,
  kActionWeaponForward = 28,
  kActionJoinRoomOrChart = 29,
  kActionPause = 30,
  kActionSupport = 31,
  kActionPickOrBulletTime = 32,
};

void BattleActionDown(int32_t action);
void BattleActionUp(int32_t action);

// A level is loaded without a movement lock, the HUD registry exists and
// "MoveControlUI" is registered and visible.
bool IsMoveStickUsable();
// The registry exists and "RotateControlUI" is registered and visible.
bool IsLookControlUsable();
// "KnifeUI" is registered and visible and the local player can knife now.
bool IsKnifeUsable();

// The sprint handler of the sprint key and the controller poll: with `on`
// and a local player, the player starts sprinting; its result, else 0.
int SprintUI_StartSprint(int on);

// The digital stick state (move x, move y, look x, look y).
void GetDigitalStickState(int32_t* state);
// Every digital direction released: a release never seen (pause, dialog)
// would otherwise keep the player walking. Called when input is reset, when
// every touch key is released and when a battle begins.
void ResetDigitalStickState();
