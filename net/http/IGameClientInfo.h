#pragma once
// What the start-up requests say about this client, asked of the
// application shell each time a request is built: the platform id, the
// build's channel and application key, the bundle's short and build
// versions, and the installed data versions of the resource root's
// "version" file (which an update replaces while the game runs). Installed
// with CGameHttpConfig::SetClientInfo; main thread.
#include <cstdint>
#include <string>

class IGameClientInfo {
 public:
  virtual ~IGameClientInfo() = default;
  virtual std::string GetPlatformId() = 0;
  virtual std::string GetChannelId() = 0;
  virtual std::string GetAppKey() = 0;
  // "1.25.3".
  virtual std::string GetGameVersion() = 0;
  virtual std::string GetGameBuild() = 0;
  // The level-data version: the file's first word, 1 when there is none.
  virtual int32_t GetLevelDataVersion() = 0;
  // The resource version: its second word, "" when there is none.
  virtual std::string GetResourceVersion() = 0;
};
