#pragma once
// The settings of a zorvo-server the tests start in their own process.
#include <string>

#include "server/CGameServer.h"

// The hash is the same at any count (CredentialsTest checks the default's);
// fewer rounds keep the sanitizer builds quick.
constexpr int kTestPasswordIterations = 1000;

inline CGameServer::SSettings TestServerSettings(const std::string& dataFolder, const std::string& contentFolder) {
  CGameServer::SSettings settings;
  settings.dataFolder = dataFolder;
  settings.contentFolder = contentFolder;
  settings.keepAliveSeconds = 1;
  settings.passwordIterations = kTestPasswordIterations;
  return settings;
}
