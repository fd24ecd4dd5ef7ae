/*
 * Forwards a reset and revive of the local player to CActorPlayer.
 */
#include "GameSystem/src/system/IGameUIBridge.h"

#include "GameSystem/src/player/CActorPlayer.h"

void IGameUIBridge::ResetAndReviveLocalPlayer() { CActorPlayer::ResetAndReviveLocalPlayer(); }
