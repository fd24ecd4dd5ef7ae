#pragma once
// Reads "Game.xml" into the game settings (g_GameSettings): sound, rage and
// bullet time, virtual keys, aiming, movement, AI, levels, pooled effects,
// camera, dropped items, options, texts, gravity, the socket log, ranks,
// loading pictures and weapon preloading. Missing sections and keys keep
// their current values; a section element without any child stops the read
// with "Not Find <section>-Params" (or "... Params") in the error line
// "LoadConfig_Game Error: %s %s %d\n". After a complete read the AI
// skill-position sample table is rebuilt.
#include "GameSystem/src/config/CXmlConfigReader.h"

class CGameConfigReader : public CXmlConfigReader {
 public:
  // Largest ring count the AI sample table is built with: the table grows
  // with the square of the count, so a wild value must not exhaust memory.
  static constexpr int kMaxSampleRings = 64;

  // host may be null (see IGameConfigHost).
  explicit CGameConfigReader(IGameConfigHost* host);

 protected:
  void ApplyKey(const SKey& key, const SValue& value) override;
  void OnSectionEnter(const SSection& section) override;
  void OnSectionChild(const SSection& section) override;
  void OnComplete() override;

 private:
  // Whether the phone keys (rather than the pad keys) fill the touch record,
  // decided on entering the option section.
  int m_bPhone;
};

// The configuration loader's entry for "Game.xml": reads the stream with the
// installed host. 1 after a complete read, 0 after a logged error.
int LoadConfig_GameParams(Engine::CStream* stream);
