/*
 * Reads and writes whole files and applies the engine's scrambler with its resource key. The file
 * operations load everything into memory, transform it there and write it out; ScrambleFolder
 * repeats this for a folder tree. Failures return false and pass a message up through the optional
 * error pointer.
 */
#include "tools/lib/CResourceScrambler.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "VoEngine/src/core/VoScrambler.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
  return false;
}

}  // namespace

void CResourceScrambler::Scramble(std::vector<uint8_t>& bytes) {
  Engine::CScrambler::Scramble(bytes.data(), bytes.size(), Engine::CScrambler::kResourceKey);
}

void CResourceScrambler::Unscramble(std::vector<uint8_t>& bytes) {
  Engine::CScrambler::Unscramble(bytes.data(), bytes.size(), Engine::CScrambler::kResourceKey);
}

bool CResourceScrambler::ReadFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Fail(error, "cannot open " + path + ": " + std::strerror(errno));
  // Cleared only once the file is open, so a failed open leaves the caller's bytes alone.
  bytes->clear();
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
  // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
  // before the file is closed.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return Fail(error, "cannot read " + path);
  return true;
}

bool CResourceScrambler::WriteFile(const std::string& path, const void* data, size_t size, std::string* error) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return Fail(error, "cannot create " + path + ": " + std::strerror(errno));
  // Nothing is written for size 0, so data may be null then and the result is an empty file.
  bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // Buffered bytes may reach the file only here, so a failing fclose also means a failed write.
  if (std::fclose(file) != 0) written = false;
  if (!written) return Fail(error, "cannot write " + path);
  return true;
}

bool CResourceScrambler::WriteScrambledFile(const std::string& path, const void* data, size_t size,
                                            std::string* error) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> copy(bytes, bytes + size);
  Scramble(copy);
  return WriteFile(path, copy.data(), copy.size(), error);
}

bool CResourceScrambler::ScrambleFile(const std::string& input, const std::string& output, std::string* error) {
  std::vector<uint8_t> bytes;
  // The input is read and closed before the output is opened, so both may be the same path.
  if (!ReadFile(input, &bytes, error)) return false;
  Scramble(bytes);
  return WriteFile(output, bytes.data(), bytes.size(), error);
}

bool CResourceScrambler::UnscrambleFile(const std::string& input, const std::string& output, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(input, &bytes, error)) return false;
  Unscramble(bytes);
  return WriteFile(output, bytes.data(), bytes.size(), error);
}

bool CResourceScrambler::ScrambleFolder(const std::string& input, const std::string& output, std::string* error) {
  std::error_code code;
  if (!fs::is_directory(input, code)) return Fail(error, input + " is not a folder");
  fs::create_directories(output, code);
  if (code) return Fail(error, "cannot create " + output + ": " + code.message());
  for (fs::recursive_directory_iterator it(input, code), end; !code && it != end; it.increment(code)) {
    // With input "in" and output "out", in/a/b.txt goes to out/a/b.txt.
    fs::path target = fs::path(output) / fs::relative(it->path(), input);
    // A folder is visited before what it holds, so the target folder exists when its files are
    // written. Entries that are neither folder nor regular file are skipped.
    if (it->is_directory(code)) {
      fs::create_directories(target, code);
      if (code) return Fail(error, "cannot create " + target.string() + ": " + code.message());
    } else if (it->is_regular_file(code)) {
      // The first failure ends the walk; files written before it stay in the output.
      if (!ScrambleFile(it->path().string(), target.string(), error)) return false;
    }
  }
  if (code) return Fail(error, "cannot list " + input + ": " + code.message());
  return true;
}

}  // namespace tools
