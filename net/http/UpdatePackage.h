#pragma once
// The level-data update's file work: a resumable download, the MD5 check of
// what came, and the unpacking of a zip package into a folder. Each returns
// 1 on success and 0 on failure and may run on any thread; the progress
// callback (may be null) runs on the caller's thread.
#include <atomic>
#include <cstdint>

typedef void (*UpdateProgressFn)(void* context, int64_t total, int64_t done);

// What the caller bounds of one download or unpacking.
struct SUpdateLimits {
  // Once set (from any thread), the work stops soon and fails.
  const std::atomic<bool>* cancel = nullptr;
  // A transfer slower than a byte a second for this long fails.
  long lowSpeedSeconds = 30;
  // Unpacking: the bytes written at most; negative for no bound.
  int64_t maxBytes = -1;
};

// Asks the server for the size (HEAD, status 200 only); a size of 0 fails.
// A partial file at the path is resumed from its size; a larger one is
// deleted and fetched again; one of exactly the size is complete (the
// callback told once, total and done equal). Only http and https addresses,
// checked before any transfer; no redirects; a server that ignores the
// range starts the file over; the file must end at the announced size.
int DownloadFile(void* context, const char* url, const char* path, UpdateProgressFn progress,
                 const SUpdateLimits* limits = nullptr);

// The file's MD5 (32 lower-case hex digits) against `expected`, read in
// 1,024-byte blocks, the callback told (size, read) every `reportStep`
// bytes. A mismatch deletes the file.
int ComputeFileMD5(void* context, const char* path, const char* expected, int64_t reportStep,
                   UpdateProgressFn progress);

// Writes every entry of at least one byte to "<folder>/<name>" (folders
// made as needed), the callback told (entries, written) every `reportStep`
// entries, then deletes the package. Every name is checked first: an
// absolute name, a ".." part, a backslash or a colon refuses the whole
// package (0, nothing written, the package kept). A file that is not a zip
// package is deleted and gives 0. Nothing is written through a symbolic
// link or into a folder that resolves outside `folder`. Entries that would
// pass `limits->maxBytes` (declared or as read) stop the unpacking: 0, the
// package kept, the entries written before it stay.
int UnzipAll(void* context, const char* package, const char* folder, int64_t reportStep, UpdateProgressFn progress,
             const SUpdateLimits* limits = nullptr);

// The rule UnzipAll applies to entry names.
bool IsSafeEntryName(const char* name);
