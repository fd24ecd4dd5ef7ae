#pragma once
// Sending one game message through the room client: the gate, the header
// and body handed to the client's relay to one player, to all others, or
// to all others through filter 16; and the two maps between a player's net
// id (its runtime id, the same on every device) and its PSID. Game
// messages name players by net id; the room server delivers by PSID. A
// room-flag message (the room's own, sent before and beside the battle)
// names sender -1 and a PSID as target. Main thread.
#include <cstdint>

// Ids of 100 and above go in any rules state; below, only while the rules
// count down, play or end (or when there are no rules). Without the room
// flag, only while the real-time game runs.
bool CanSendGameMsg(bool roomFlag, uint16_t id);

// Target -1: every other player. A message the gate refuses, without a room
// client, from nobody (no local player without the room flag), to a target
// without a known PSID, or longer than a relay frame carries is dropped
// without a word to the caller.
void SendTSMIMessage(uint16_t id, const void* body, uint32_t size, int32_t target, bool roomFlag);

// The PSID of the player with the net id (local, then remote, then AI
// players); -1 without a player registry or such a player.
int32_t GetPlayerPSID(int32_t netId);
// The local player's net id for the local PSID (-1 without a local
// player); else the first remote player, by ascending net id, driven by
// that session; never an AI player; -1 when none.
int32_t GetPlayerIdByPSID(uint32_t psid);
