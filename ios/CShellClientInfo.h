#pragma once
// What the start-up requests say about this client, from the build's fixed
// values, the bundle's versions and the resource root's "version" file
// (read again each time: an update replaces it while the game runs).
#include "net/http/IGameClientInfo.h"

class CShellClientInfo : public IGameClientInfo {
 public:
  std::string GetPlatformId() override;
  std::string GetChannelId() override;
  std::string GetAppKey() override;
  std::string GetGameVersion() override;
  std::string GetGameBuild() override;
  int32_t GetLevelDataVersion() override;
  std::string GetResourceVersion() override;
};
