#pragma once
// A game-system stand-in for the configuration readers, and the engine stream
// the loader would hand them.
#include <cstring>
#include <string>
#include <vector>

#include "GameSystem/src/config/IGameConfigHost.h"
#include "VoEngine/src/core/VoStream.h"

class ConfigTestHost : public IGameConfigHost {
 public:
  int GetScreenWidth() const override { return m_nWidth; }
  int GetScreenHeight() const override { return m_nHeight; }
  int IsPhoneDevice() const override { return m_bPhone; }
  void SetSocketLogLevel(int level) override { m_SocketLogLevels.push_back(level); }
  void SetGameMode(int mode) override { m_GameModes.push_back(mode); }

  int m_nWidth = 1024;
  int m_nHeight = 768;
  int m_bPhone = 1;
  std::vector<int> m_SocketLogLevels;
  std::vector<int> m_GameModes;
};

// The text as the whole content of a stream.
inline void FillConfigStream(Engine::CStream* stream, const std::string& text) {
  stream->Clear();
  if (stream->Allocate(static_cast<uint32_t>(text.size())) != 0) {
    std::memcpy(stream->GetCurrentPointer(), text.data(), text.size());
  }
}
