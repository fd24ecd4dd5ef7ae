#pragma once
// The per-byte scrambling of the system's data files, packages and local
// saves: a keyed bijection on byte values, the same at every position. It is
// obfuscation only — anyone with the program can undo it — so nothing secret
// may rely on it. The content tools and the engine stream share this one
// definition, so what the tools write the stream reads back.
#include <cstddef>
#include <cstdint>

namespace Engine {

class CScrambler {
 public:
  // The fixed key of resource files and package entries.
  static constexpr int32_t kResourceKey = 0x5A17C3E9;

  static uint8_t ScrambleByte(uint8_t byte, int32_t key);
  static uint8_t UnscrambleByte(uint8_t byte, int32_t key);
  // In place, every byte; whole resource files pass through these, so they
  // work 16 bytes at a time with the processor's vector unit (SSE2), or 8 at
  // a time in machine words where there is none.
  static void Scramble(void* data, std::size_t size, int32_t key);
  static void Unscramble(void* data, std::size_t size, int32_t key);
  // The machine-word forms alone, giving the same bytes; public so that both
  // forms are checked on a machine that has the vector unit.
  static void ScrambleWords(void* data, std::size_t size, int32_t key);
  static void UnscrambleWords(void* data, std::size_t size, int32_t key);
};

}  // namespace Engine
