/*
 * Answers the client-info getters with fixed text, except for the game version and the level data
 * version, which come from public fields so that a test can change them while running.
 */
#pragma once
// The shell's client info as the request tests give it.
#include <string>

#include "net/http/IGameClientInfo.h"

class CTestClientInfo : public IGameClientInfo {
 public:
  std::string GetPlatformId() override { return "1"; }
  std::string GetChannelId() override { return "channel-7"; }
  std::string GetAppKey() override { return "app-key-3"; }
  std::string GetGameVersion() override { return version; }
  std::string GetGameBuild() override { return "41"; }
  int32_t GetLevelDataVersion() override { return level; }
  std::string GetResourceVersion() override { return "1"; }
  std::string version = "1.0.2";
  int32_t level = 1;
};
