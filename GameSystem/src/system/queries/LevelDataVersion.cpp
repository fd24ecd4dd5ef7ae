/*
 * Reads a version number from the start of a small file: the loaded bytes become a string, leading
 * blanks are skipped and the digits are parsed and clamped to int. Failures along the way give 1,
 * so callers cannot tell them from a real version 1.
 */
#include "GameSystem/src/system/queries/LevelDataVersion.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>

#include "VoEngine/src/core/VoStream.h"

int ReadVersionFileInt(const char* path) {
  if (path == nullptr) return 1;
  Engine::CStream stream;
  if (!stream.LoadFromFile(path)) return 1;
  const std::string text(reinterpret_cast<const char*>(stream.GetCurrentPointer()), stream.GetSize());
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  // The sign is stepped over only for the digit check; parsing restarts at start, so " -42abc"
  // gives -42.
  size_t digits = start;
  if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) ++digits;
  if (digits >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digits]))) return 1;
  const long long value = std::strtoll(text.c_str() + start, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int ReadInstalledLevelDataVersion(const char* resourceRoot) {
  if (resourceRoot == nullptr || resourceRoot[0] == '\0') return 1;
  return ReadVersionFileInt((std::string(resourceRoot) + "version").c_str());
}
