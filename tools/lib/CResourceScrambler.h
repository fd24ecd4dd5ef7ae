#pragma once
// Writes files in the scrambled form in which the engine stores its data
// files and package entries (Engine::CScrambler with the resource key), and
// reads them back. Obfuscation only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class CResourceScrambler {
 public:
  static void Scramble(std::vector<uint8_t>& bytes);
  static void Unscramble(std::vector<uint8_t>& bytes);

  // Whole-file helpers; false on any I/O error (the message in *error when given).
  static bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error = nullptr);
  static bool WriteFile(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
  // Writes the bytes scrambled; the caller's bytes are not changed.
  static bool WriteScrambledFile(const std::string& path, const void* data, size_t size,
                                 std::string* error = nullptr);
  static bool ScrambleFile(const std::string& input, const std::string& output, std::string* error = nullptr);
  static bool UnscrambleFile(const std::string& input, const std::string& output, std::string* error = nullptr);
  // Mirrors every regular file below `input` into `output` scrambled,
  // creating folders as needed.
  static bool ScrambleFolder(const std::string& input, const std::string& output, std::string* error = nullptr);
};

}  // namespace tools
