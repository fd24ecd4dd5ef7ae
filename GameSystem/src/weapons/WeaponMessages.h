#pragma once
// The weapon actions of the local player that the other devices replay.
#include <cstdint>

enum EWeaponAction : uint8_t {
  kWeaponActionFire = 0,
  kWeaponActionFireWithArgument = 1,
  kWeaponActionStopFire = 2,
  kWeaponActionReload = 3,
};

// Sends the action with the weapon's equipment id to every other player
// (pack 255 and position -2: the weapon in hand); 1 when sent.
int SendWeaponAction(uint8_t action, uint32_t equipId);
