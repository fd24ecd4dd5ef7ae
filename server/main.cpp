// zorvo-server: the game's HTTP API server on 127.0.0.1 over the players'
// data in one folder, and its room server when a room port is given.
#include <signal.h>

#include <cstdio>
#include <string>

#include "server/CGameServer.h"
#include "server/CServerOptions.h"

int main(int argc, char** argv) {
  CServerOptions options;
  std::string error;
  switch (options.Parse(argc, argv, error)) {
    case CServerOptions::HELP:
      fputs(CServerOptions::Usage(), stdout);
      return 0;
    case CServerOptions::BAD:
      fprintf(stderr, "zorvo-server: %s\n%s", error.c_str(), CServerOptions::Usage());
      return 2;
    case CServerOptions::RUN:
      break;
  }
  // The signals wait for sigwait below, whichever thread they hit.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  CGameServer::SSettings settings;
  settings.dataFolder = options.dataFolder;
  settings.httpPort = options.httpPort;
#ifdef ZORVO_CONTENT_DIR
  settings.contentFolder = ZORVO_CONTENT_DIR;
#endif
  if (!options.contentFolder.empty()) settings.contentFolder = options.contentFolder;
  settings.roomPort = options.roomPort;
  settings.roomMax = options.roomMax;

  CGameServer server;
  if (!server.Start(settings, error)) {
    fprintf(stderr, "zorvo-server: %s\n", error.c_str());
    return 1;
  }
  printf("%s\n", server.ReadyLine().c_str());
  fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  return 0;
}
