/*
 * Holds the one client pointer, unlocked; whoever installed it must clear it.
 */
#include "net/room/ProxyServerClientSlot.h"

namespace {
CSessionClient* g_pProxyServerClient = nullptr;
}

CSessionClient* GetProxyServerClient() { return g_pProxyServerClient; }

void SetProxyServerClient(CSessionClient* client) { g_pProxyServerClient = client; }
