#pragma once
// Reads "System.cfg" (configuration type 0) into the test settings
// (g_TestSettings): the sections "Test" and "TestServer". A stored
// "n_GameMode" goes to the host's SetGameMode at once. A "Test" element
// without children stops the read with "Not Find Test-Params"; an empty
// "TestServer" first logs "Warning: Not Find 'TestServer' Params !" and then
// stops it with "Not Find 'TestServer' Params". Errors are logged as
// "LoadConfig_Game Error: %s %s %d\n"; what was stored before stays.
//
// The file can make the player invulnerable, force modes and route traffic
// through a proxy, and it is readable from data folders: the game system
// offers its type-0 load and console command only where kTestConfigLoadable
// says so (debug builds).
#include "GameSystem/src/config/CXmlConfigReader.h"

#ifdef NDEBUG
constexpr bool kTestConfigLoadable = false;
#else
constexpr bool kTestConfigLoadable = true;
#endif

class CTestConfigReader : public CXmlConfigReader {
 public:
  // host may be null (the game mode then goes nowhere).
  explicit CTestConfigReader(IGameConfigHost* host);

 protected:
  void ApplyKey(const SKey& key, const SValue& value) override;
  const char* OnEmptySection(const SSection& section) override;
};

// The configuration loader's entry for "System.cfg": reads the stream with
// the installed host. 1 after a complete read, 0 after a logged error.
int LoadConfig_Game(Engine::CStream* stream);
