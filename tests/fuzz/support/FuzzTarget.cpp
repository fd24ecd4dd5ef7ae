/*
 * Gives the fuzz targets their shared ground: a check that aborts, a scratch folder with file
 * helpers, an input splitter and a cap on single allocations. The cap joins a scoped object to a
 * malloc hook through one global limit, which the hook compares with each requested size. The
 * scratch folder is made on its first use, and that same call registers its removal at exit.
 */
#include "FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "VoEngine/src/core/VoScrambler.h"

// AddressSanitizer's hooks; absent (null) in builds without it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*)) __attribute__((weak));

namespace fuzz {

namespace {

// In bytes; 0 means no limit, the state outside a CAllocationLimit's life.
size_t g_allocationLimit = 0;

void WriteError(const char* text) {
  const ssize_t ignored = write(2, text, std::strlen(text));
  (void)ignored;
}

// Runs inside the allocator: no allocation, no stdio.
void OnMalloc(const volatile void*, size_t size) {
  // The limit itself still passes: with 1000 set, a request for 1000 bytes goes through and 1001
  // aborts.
  if (g_allocationLimit != 0 && size > g_allocationLimit) {
    WriteError("fuzz: an allocation exceeds what the input can justify\n");
    std::abort();
  }
}

void OnFree(const volatile void*) {}

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolder(), ignored);
}

}  // namespace

void FuzzCheck(bool condition, const char* message) {
  if (condition) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", message);
  std::fflush(stderr);
  std::abort();
}

const char* ContentFolder() { return ZORVO_CONTENT_DIR; }

const std::string& ScratchFolder() {
  static const std::string folder = [] {
    const char* temporary = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X's in place, so
    // pattern holds the real folder name afterwards.
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/zorvo-fuzz-XXXXXX";
    FuzzCheck(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
    return pattern;
  }();
  // Registered after folder is built, so at exit the handler runs before that string is destroyed
  // and can still read it. An abort skips exit handlers and leaves the folder behind.
  static const bool removed = std::atexit(RemoveScratch) == 0;
  (void)removed;
  return folder;
}

void WriteScratchFile(const std::string& path, const void* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  FuzzCheck(file != nullptr, "cannot write a scratch file");
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // fclose comes first so that the file is closed even after a short write, and a failed final
  // flush counts too.
  FuzzCheck(std::fclose(file) == 0 && written, "cannot write a scratch file");
}

void WriteScrambledFile(const std::string& path, const void* data, size_t size) {
  // Scrambling works in place, so it is done on a copy and the caller's bytes stay as they were.
  std::vector<uint8_t> bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  Engine::CScrambler::Scramble(bytes.data(), bytes.size(), Engine::CScrambler::kResourceKey);
  WriteScratchFile(path, bytes.data(), bytes.size());
}

std::vector<uint8_t> ReadScratchFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  uint8_t buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(file);
  return bytes;
}

std::vector<std::string> SplitParts(const uint8_t* data, size_t size, size_t maxParts) {
  static const char kMark[] = "\xFF\xFF\xFF\xFF";
  std::vector<std::string> parts;
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  // The last part takes the rest uncut, marks included: with maxParts 2, a, mark, b, mark, c gives
  // "a" and "b, mark, c".
  while (parts.size() + 1 < maxParts) {
    const size_t mark = input.find(kMark, start, 4);
    if (mark == std::string::npos) break;
    parts.push_back(input.substr(start, mark - start));
    start = mark + 4;
  }
  parts.push_back(input.substr(start));
  return parts;
}

CAllocationLimit::CAllocationLimit(size_t bytes) {
  // The hooks go in once per process; later objects just set the limit.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  if (installed) g_allocationLimit = bytes;
}

CAllocationLimit::~CAllocationLimit() { g_allocationLimit = 0; }

}  // namespace fuzz
