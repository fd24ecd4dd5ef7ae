#pragma once
// The weapon actions of the local player that the other devices replay.
#include <cstdint>

enum EWeaponAction : uint8_t {
  kWeaponActionFire = 0,
  kWeaponActionFireWithArgument = 1,
  kWeaponActionStopFire = 2,
  kWeaponActionReload = 3,
  kWeaponActionSwitch = 4,
  kWeaponActionKnife = 5,
  kWeaponActionThrow = 6,
};

// Sends the action with the weapon's equipment id to every other player
// (pack 255 and position -2: the weapon in hand); 1 when sent.
int SendWeaponAction(uint8_t action, uint32_t equipId);
// The action with its value, pack and position to every other player.
int SendWeaponActionAt(uint8_t action, int32_t value, uint8_t pack, int32_t position);
// Ammunition a player added to the reserve of its weapon at the pack's
// position; 1 when sent.
int SendFillBullet(uint8_t pack, int32_t position, int32_t amount);
