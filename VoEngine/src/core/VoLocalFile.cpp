/*
 * Implements file access on stdio, passing the bytes through the scrambler on their way out and
 * in. The constructor only stores path and mode; Open must succeed before data can move, and until
 * then Read and Write return -1, Tell gives 0 and Seek does nothing. Close may be repeated, and
 * the destructor calls it too.
 */
#include "VoEngine/src/core/VoLocalFile.h"

#include <sys/types.h>

#include <cstring>

#include "VoEngine/src/core/VoScrambler.h"

namespace Engine {

namespace {

void CopyText(char* out, const char* text) {
  if (text == nullptr) text = "";
  // strncpy adds no terminator when the text fills the space, so the last byte is set by hand.
  std::strncpy(out, text, kMaxPath - 1);
  out[kMaxPath - 1] = '\0';
}

}  // namespace

CVoLocalFile::CVoLocalFile(const char* path, const char* mode) {
  CopyText(m_szPath, path);
  CopyText(m_szMode, mode);
}

CVoLocalFile::~CVoLocalFile() { Close(); }

int CVoLocalFile::Open() {
  if (m_pFile != nullptr) return 1;
  m_pFile = std::fopen(m_szPath, m_szMode);
  return m_pFile != nullptr ? 1 : 0;
}

int CVoLocalFile::Close() {
  if (m_pFile != nullptr) {
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }
  return 1;
}

int64_t CVoLocalFile::Tell() {
  if (m_pFile == nullptr) return 0;
  // A failed query gives 0, the same as the start of the file, so callers cannot tell the two
  // apart.
  off_t position = ftello(m_pFile);
  return position < 0 ? 0 : static_cast<int64_t>(position);
}

void CVoLocalFile::Seek(int64_t offset, int origin) {
  if (m_pFile == nullptr) return;
  // Any origin other than 1 or 2 counts from the start.
  int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  fseeko(m_pFile, static_cast<off_t>(offset), whence);
}

int CVoLocalFile::Write(const void* data, int itemSize, int itemCount, int scrambling) {
  if (m_pFile == nullptr) return -1;
  if (data == nullptr || itemSize <= 0 || itemCount <= 0) return 0;
  // Scrambled through a chunk of our own, so the caller's bytes are never
  // touched (they may be read-only or shared).
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  size_t total = static_cast<size_t>(itemSize) * static_cast<size_t>(itemCount);
  size_t written = 0;
  unsigned char chunk[4096];
  while (written < total) {
    size_t length = total - written < sizeof(chunk) ? total - written : sizeof(chunk);
    std::memcpy(chunk, bytes + written, length);
    CScrambler::Scramble(chunk, length, scrambling);
    size_t put = std::fwrite(chunk, 1, length, m_pFile);
    written += put;
    if (put != length) break;
  }
  // Counts whole items only: with items of 4 bytes, a write that stops after 10 bytes returns 2,
  // although the 2 odd bytes have gone to the stream as well.
  return static_cast<int>(written / static_cast<size_t>(itemSize));
}

int CVoLocalFile::Read(void* buffer, int itemSize, int itemCount, int scrambling) {
  if (m_pFile == nullptr) return -1;
  if (buffer == nullptr || itemSize <= 0 || itemCount <= 0) return 0;
  size_t items = std::fread(buffer, static_cast<size_t>(itemSize), static_cast<size_t>(itemCount), m_pFile);
  // Only the bytes that arrived are unscrambled; the rest of the buffer is left alone.
  CScrambler::Unscramble(buffer, items * static_cast<size_t>(itemSize), scrambling);
  return static_cast<int>(items);
}

}  // namespace Engine
