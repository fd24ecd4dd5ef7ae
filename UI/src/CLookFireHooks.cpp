/*
 * Answers from the aim system and local player looked up at each call; without a player there is
 * no target and a tap does nothing.
 */
#include "UI/src/CLookFireHooks.h"

#include "GameSystem/src/player/CActorPlayer.h"
#include "GameSystem/src/player/CAimSystem.h"

bool CLookFireHooks::HasTargetUnderCrosshair() {
  CAimSystem* aim = CAimSystem::GetSingleton();
  if (aim == nullptr || CActorPlayer::GetLocalPlayer() == nullptr) return false;
  return aim->HasAimedTarget();
}

void CLookFireHooks::TapFire() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player != nullptr) player->TapFire();
}
