#pragma once
// What every fuzz target shares. A target defines LLVMFuzzerTestOneInput
// (and may define LLVMFuzzerInitialize); built with clang's libFuzzer it is a
// fuzzer; in the plain replay program (FuzzReplay.cpp), which holds every
// target, it runs once over every file it is given (seeds and kept
// reproducers).
//
// A target never trusts its input and checks what the parser promises: a
// broken promise ends the run through FuzzCheck, which aborts, so libFuzzer
// and the plain test both see a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Aborts with the message when `condition` is false.
void FuzzCheck(bool condition, const char* message);

// The built content folder (our tools' output), without a final "/".
const char* ContentFolder();

// A folder of this process's own under the temporary folder, removed at exit.
const std::string& ScratchFolder();
// Writes the bytes to the file (replacing it); aborts when it cannot.
void WriteScratchFile(const std::string& path, const void* data, size_t size);
// Writes the bytes scrambled as resource files are stored, so that a reader
// going through the engine stream sees exactly `data`.
void WriteScrambledFile(const std::string& path, const void* data, size_t size);
// The whole file; empty when it cannot be read.
std::vector<uint8_t> ReadScratchFile(const std::string& path);

// The input cut at every occurrence of the four bytes FF FF FF FF (never
// part of UTF-8 text or a UTF-32 table), for targets that take several parts.
std::vector<std::string> SplitParts(const uint8_t* data, size_t size, size_t maxParts);

// While one lives, any single allocation above `bytes` aborts the run (in
// builds with AddressSanitizer, whose allocation hooks see every block;
// elsewhere it checks nothing).
class CAllocationLimit {
 public:
  explicit CAllocationLimit(size_t bytes);
  ~CAllocationLimit();
  CAllocationLimit(const CAllocationLimit&) = delete;
  CAllocationLimit& operator=(const CAllocationLimit&) = delete;
};

}  // namespace fuzz
