/*
 * Writes seeds to one folder per target under g_output and reads source material from g_content.
 * Both strings start empty, so they must be set before the first Put or Content call. Reported
 * read and write errors go through Fail, which clears g_ok and lets the run continue.
 */
#include "tests/fuzz/seeds/SeedWriting.h"

#include <cstdio>

namespace fuzz_seeds {

std::string g_output;
std::string g_content;
bool g_ok = true;

void Fail(const std::string& message) {
  std::fprintf(stderr, "zorvo_fuzz_seeds: %s\n", message.c_str());
  g_ok = false;
}

std::string Folder(const std::string& target) {
  const std::string folder = g_output + "/" + target;
  fs::create_directories(folder);
  return folder;
}

void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
  std::string error;
  if (!CResourceScrambler::WriteFile(Folder(target) + "/" + name, bytes.data(), bytes.size(), &error)) Fail(error);
}

void PutText(const std::string& target, const std::string& name, const std::string& text) {
  Put(target, name, Bytes(text.begin(), text.end()));
}

Bytes Cat(Bytes bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

Bytes ReadPlain(const std::string& path) {
  Bytes bytes;
  std::string error;
  if (!CResourceScrambler::ReadFile(path, &bytes, &error)) Fail(error);
  return bytes;
}

Bytes Content(const std::string& name) {
  Bytes bytes = ReadPlain(g_content + "/" + name);
  CResourceScrambler::Unscramble(bytes);
  return bytes;
}


Bytes Pattern(size_t size) {
  Bytes bytes(size);
  // The cast keeps the low 8 bits: i = 7 gives 270, stored as 14. As 37 is odd, the bytes repeat
  // only after 256.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  return bytes;
}

}  // namespace fuzz_seeds
