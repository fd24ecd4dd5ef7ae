#pragma once
// Small helpers that hide the operating system and the C library from the
// engine and the game: file length, sleeping, a microsecond clock, paths,
// ASCII case-insensitive comparison, directory scans, number parsing,
// UTF-8 / 32-bit text conversion and bit flags. All reentrant; a directory
// handle belongs to one thread at a time.
#include <cstdint>
#include <cstdio>

namespace Engine {

// Paths and names are kept in buffers of this size (259 characters + terminator).
constexpr int kMaxPath = 260;

// Length in bytes (the position is restored); 0 for null or when the stream
// cannot seek.
int64_t GetFileLength(FILE* file);

void SleepSeconds(int seconds);

// Wall-clock seconds × 1000000 + microseconds, wrapping modulo 2^32: use it
// only for differences and seeds.
uint32_t GetMicroseconds();

// Splits a path into the name without its extension and the extension with
// its '.'. The name starts after the last separator ('/' or '\'), except that
// a final character is always part of the name (so "dir/sub/" gives "sub/");
// the extension starts at the name's last '.', never at its first character.
// Each output may be null; each is cut to its capacity (terminator included)
// and always terminated when its capacity is at least 1. Nothing for a null path.
void SplitPath(const char* path, char* baseOut, int baseCapacity, char* extensionOut, int extensionCapacity);

// 0 when equal ignoring ASCII case; otherwise (folded b) − (folded a) at the
// first difference, so the sign is the reverse of strcasecmp's: test for 0
// only. 2147483647 when either is null.
int StrCaseCmp(const char* a, const char* b);
// The same over at most n characters; 2147483647 for null or n ≤ 0.
int StrNCaseCmp(const char* a, const char* b, int n);

// One entry of a directory scan.
enum { kDirEntryFile = 0, kDirEntryDirectory = 16 };
struct SDirEntry {
  int m_nAttributes;            // kDirEntryDirectory or kDirEntryFile (every other kind)
  char m_szName[kMaxPath];      // cut to 259 characters
};

// Opens the folder and fills `entry` with its first entry ("." and ".."
// included). Returns the scan handle, or -1 when the folder cannot be opened
// or has no entry (then neither DirFindNext nor DirFindClose is called).
intptr_t DirFindFirst(const char* folder, SDirEntry* entry);
// 0 with the next entry filled in; -1 when there is none.
int DirFindNext(intptr_t handle, SDirEntry* entry);
// Ends the scan; 0.
int DirFindClose(intptr_t handle);

// The leading decimal number (C library rules); 0 for null.
int64_t StrToInt64(const char* text);

// Zero-terminated 32-bit text, one code point per element.
void WideStrCopy(char32_t* destination, const char32_t* source);
int WideStrLen(const char32_t* text);

// Encodes `count` units into at most destinationSize bytes, terminator
// included. 0xFFFF is skipped; units above U+FFFF become four bytes; a lone
// surrogate or a value above U+10FFFF becomes U+FFFD. Returns the bytes
// written without the terminator, or 0 (with a terminated partial result)
// when the destination is too small or its size is below 1.
int WideToUtf8(const char32_t* source, int count, char* destination, int destinationSize);
// Decodes `byteCount` bytes into at most destinationSize characters,
// terminator included. Bytes below 0xC0 stand for themselves; 0xC0..0xDF,
// 0xE0..0xEF and 0xF0..0xF7 lead two-, three- and four-byte sequences; a
// four-byte value above U+10FFFF or a lead of 0xF8 and above gives U+FFFD.
// Returns the characters written without the terminator, or 0 (terminated
// partial result) when a sequence is cut off by the byte count or the
// destination is too small.
int Utf8ToWide(const char* source, int byteCount, char32_t* destination, int destinationSize);

// The bit index is taken modulo 256; an index of 32 or more has no effect
// (and tests 0), and SetBitFlag changes nothing for indices 16 to 31.
uint16_t SetBitFlag(uint16_t* flags, int bit, int on);
int TestBitFlag(int flags, int bit);

}  // namespace Engine
