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
  // In place, every byte.
  static void Scramble(void* data, std::size_t size, int32_t key);
  static void Unscramble(void* data, std::size_t size, int32_t key);
};

}  // namespace Engine
