/*
 * Defines the bridge's default revive out of line, keeping the player class out of the header.
 */
#include "GameSystem/src/system/hooks/IGameUIBridge.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"

void IGameUIBridge::ResetAndReviveLocalPlayer() { CActorPlayer::ResetAndReviveLocalPlayer(); }
