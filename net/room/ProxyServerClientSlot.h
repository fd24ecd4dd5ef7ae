#pragma once
// The process's room client: the game system's one CSessionClient (the
// game's derived room client), installed at start-up and removed before it
// is destroyed; null when there is none. Main thread.
class CSessionClient;

CSessionClient* GetProxyServerClient();
// The slot does not own the client.
void SetProxyServerClient(CSessionClient* client);
