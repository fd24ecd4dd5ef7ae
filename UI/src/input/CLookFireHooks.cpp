/*
 * Forwards the look control's target query and tap fire to the aim system and the local player,
 * both fetched anew at each call so no pointer is kept.
 */
#include "UI/src/input/CLookFireHooks.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/aim/CAimSystem.h"

bool CLookFireHooks::HasTargetUnderCrosshair() {
  CAimSystem* aim = CAimSystem::GetSingleton();
  if (aim == nullptr || CActorPlayer::GetLocalPlayer() == nullptr) return false;
  return aim->HasAimedTarget();
}

void CLookFireHooks::TapFire() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player != nullptr) player->TapFire();
}
