/*
 * Holds the one manager pointer, unlocked, so installer and readers share a thread.
 */
#include "net/room/NetRoomManagerSlot.h"

namespace {

INetRoomManager* g_pNetRoomManager = nullptr;

}  // namespace

INetRoomManager* GetNetRoomManager() { return g_pNetRoomManager; }

void SetNetRoomManager(INetRoomManager* manager) { g_pNetRoomManager = manager; }
