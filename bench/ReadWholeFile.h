#pragma once
// The raw baseline of the load benchmarks: a file's bytes read into a fresh
// block with plain POSIX calls, nothing else.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// The bytes (free them with std::free), or null; *size gets their number.
inline char* ReadWholeFile(const std::string& path, size_t* size) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return nullptr;
  struct stat info;
  char* bytes = fstat(fd, &info) == 0 ? static_cast<char*>(std::malloc(size_t(info.st_size))) : nullptr;
  size_t got = 0;
  while (bytes != nullptr && got < size_t(info.st_size)) {
    ssize_t part = read(fd, bytes + got, size_t(info.st_size) - got);
    if (part <= 0) break;
    got += size_t(part);
  }
  close(fd);
  *size = got;
  return bytes;
}

// The benchmark's loop of whole-file reads, the baseline a loader is set
// against.
inline void ReadWholeFileLoop(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    size_t size = 0;
    char* bytes = ReadWholeFile(path, &size);
    if (bytes == nullptr) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bytes);
    std::free(bytes);
  }
}
