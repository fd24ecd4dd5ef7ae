#pragma once
// The test settings of "System.cfg": a forced game mode and level, how often
// analytics events are sent, interface and invulnerability switches and a
// proxy server. One process-wide value per key, holding its default until a
// read of the file stores another; the start-up path never reads the file,
// so in normal operation the defaults are what the game sees.
#include <cstdint>

struct STestSettings {
  static constexpr int kTextSize = 260;

  // Test
  int32_t n_GameMode = -1;
  int32_t n_LevelID = -1;
  int32_t n_LogEventTimes = 3;
  int32_t b_HideAllUI = 0;
  int32_t b_ControlActorPlayerHide = 0;
  int32_t b_PlayerGod = 0;

  // TestServer
  char sz_ProxyServer_IP[kTextSize] = {};
  int32_t n_ProxyServer_Port = 0;
};

extern STestSettings g_TestSettings;
