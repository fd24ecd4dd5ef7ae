/*
 * Holds the one installed prompt; setting another replaces the pointer without deleting the old.
 */
#include "screens/rooms/IJoinRoomPrompt.h"

namespace {
IJoinRoomPrompt* g_pJoinRoomPrompt = nullptr;
}

void SetJoinRoomPrompt(IJoinRoomPrompt* prompt) { g_pJoinRoomPrompt = prompt; }
IJoinRoomPrompt* GetJoinRoomPrompt() { return g_pJoinRoomPrompt; }
