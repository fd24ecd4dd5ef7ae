/*
 * Loads a file or package entry into one memory block, unscrambling it part by part, then serves
 * typed reads from that block through a single position. Once a loader has passed its argument
 * checks it copies the caller's text, clears, checks the size, allocates and reads, and records
 * the source last, so a failed load ends empty with nothing to reload. Reload chooses its loader
 * from those recorded fields. Seek and the readers keep m_uPosition at or below m_uSize, which the
 * unsigned "bytes left" subtraction depends on.
 */
#include "VoEngine/src/core/VoStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zzip/zzip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoMemory.h"
#include "VoEngine/src/core/VoScrambler.h"
#include "platform/app/LargeBlockAdvice.h"

namespace Engine {

namespace {

// strncpy writes no terminator when the text fills its limit, so the last byte is set by hand;
// longer text is cut to kMaxPath - 1 characters.
void CopyText(char* out, const char* text) {
  std::strncpy(out, text, kMaxPath - 1);
  out[kMaxPath - 1] = '\0';
}

// Files arrive in parts of this size, each de-scrambled while it is still in
// the processor's cache: the bytes are copied once, into the stream's block.
constexpr uint32_t kReadPart = 65536;

// Fills `size` bytes at `data` from `readPart` (which returns the bytes it
// read, 0 at the end or a negative value on an error), de-scrambles them and
// tells `onPart` (when set); false when fewer arrive.
template <typename ReadPart>
bool ReadDescrambled(unsigned char* data, uint32_t size, ReadPart readPart, const CStream::PartHook& onPart) {
  uint32_t got = 0;
  while (got < size) {
    // A source of 150000 bytes is asked for as 65536, 65536 and 18928. A reader may return less
    // than asked; the next turn continues from what arrived.
    const uint32_t want = size - got < kReadPart ? size - got : kReadPart;
    const int64_t part = readPart(data + got, want);
    if (part <= 0) return false;
    // Only the bytes that just arrived are unscrambled, each exactly once. The scrambling does not
    // depend on position, so parts may break anywhere.
    CScrambler::Unscramble(data + got, static_cast<size_t>(part), CScrambler::kResourceKey);
    got += static_cast<uint32_t>(part);
    if (onPart) onPart(data, size, got);
  }
  return true;
}

}  // namespace

VO_IMPLEMENT_CLASS(CStream, CBase)

CStream::CStream() { Reset(); }

CStream::~CStream() { Clear(); }

void CStream::Clear() {
  // A block is freed only when this stream owns it; the Reset that follows forgets the pointer, so
  // a second Clear frees nothing.
  if (m_bOwnsData && m_pData != nullptr) EngineFree(m_pData);
  Reset();
}

void CStream::Reset() {
  m_bLoaded = 0;
  m_uNameHash = 0xFFFFFFFFu;
  m_szName[0] = '\0';
  m_pPackage = nullptr;
  m_szPackagePath[0] = '\0';
  m_szFullPath[0] = '\0';
  m_pData = nullptr;
  m_bOwnsData = 0;
  m_uSize = 0;
  m_uPosition = 0;
}

int CStream::IsValid() const { return (m_pData != nullptr && m_uSize != 0) ? 1 : 0; }

int CStream::Allocate(uint32_t size) {
  // A stream that holds data is refused because overwriting m_pData would lose the old block;
  // callers Clear first.
  if (size == 0 || IsValid()) return 0;
  unsigned char* data = static_cast<unsigned char*>(EngineMalloc(size));
  if (data == nullptr) return 0;
  platform::AdviseLargeBlock(data, size);
  m_pData = data;
  m_bOwnsData = 1;
  m_uSize = size;
  m_uPosition = 0;
  return 1;
}

int CStream::CopyFrom(const CStream* other) {
  if (other == nullptr || !other->IsValid()) return 0;
  // Clearing first would free the very bytes to be copied, so a self-copy only sets the flag.
  if (other == this) {
    m_bLoaded = 1;
    return 1;
  }
  Clear();
  if (!Allocate(other->m_uSize)) return 0;
  m_bLoaded = 1;
  m_uNameHash = other->m_uNameHash;
  std::memcpy(m_szName, other->m_szName, sizeof(m_szName));
  // The package handle is shared, not reopened: Reload on the copy also needs that package to be
  // open still.
  m_pPackage = other->m_pPackage;
  std::memcpy(m_szPackagePath, other->m_szPackagePath, sizeof(m_szPackagePath));
  std::memcpy(m_szFullPath, other->m_szFullPath, sizeof(m_szFullPath));
  std::memcpy(m_pData, other->m_pData, m_uSize);
  return 1;
}

int CStream::LoadFromFile(const char* path) { return LoadFromFile(path, PartHook()); }

int CStream::LoadFromFile(const char* path, const PartHook& onPart) {
  if (path == nullptr) return 0;
  // The path may be one of this stream's own fields, which Clear empties.
  std::string source(path);
  Clear();
  const int file = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return 0;
  struct stat status;
  // A size above 32 bits is refused before the cast, which would otherwise keep only its low bits
  // and load a fragment.
  if (fstat(file, &status) != 0 || status.st_size <= 0 || status.st_size > static_cast<off_t>(UINT32_MAX) ||
      !Allocate(static_cast<uint32_t>(status.st_size))) {
    close(file);
    Clear();
    return 0;
  }
  const bool read = ReadDescrambled(m_pData, m_uSize, [file](unsigned char* to, uint32_t want) -> int64_t {
    ssize_t part;
    // A read interrupted by a signal before any byte arrived is no error and is tried again; other
    // negative results end the load.
    do {
      part = ::read(file, to, want);
    } while (part < 0 && errno == EINTR);
    return part;
  }, onPart);
  close(file);
  if (!read) {
    Clear();
    return 0;
  }
  SetPath(source.c_str());
  return 1;
}

int CStream::LoadFromZip(ZZIP_DIR* package, const char* entryName) {
  return LoadFromZip(package, entryName, PartHook());
}

int CStream::LoadFromZip(ZZIP_DIR* package, const char* entryName, const PartHook& onPart) {
  if (package == nullptr || entryName == nullptr) return 0;
  std::string entry(entryName);
  Clear();
  ZZIP_STAT status;
  // The order matters: status is read only after the lookup succeeded, and the size is bounded
  // before it reaches Allocate.
  if (zzip_dir_stat(package, entry.c_str(), &status, ZZIP_CASELESS) != 0 || status.st_size <= 0 ||
      static_cast<uint32_t>(status.st_size) > kMaxEntrySize || !Allocate(static_cast<uint32_t>(status.st_size))) {
    Clear();
    return 0;
  }
  ZZIP_FILE* file = zzip_file_open(package, entry.c_str(), ZZIP_CASELESS);
  if (file == nullptr) {
    Clear();
    return 0;
  }
  const bool read = ReadDescrambled(m_pData, m_uSize, [file](unsigned char* to, uint32_t want) -> int64_t {
    return zzip_file_read(file, to, want);
  }, onPart);
  zzip_file_close(file);
  if (!read) {
    Clear();
    return 0;
  }
  // The handle is borrowed: Clear forgets it and never closes it.
  m_pPackage = package;
  SetPath(entry.c_str());
  return 1;
}

int CStream::LoadFromZip(const char* packagePath, const char* entryName) {
  return LoadFromZip(packagePath, entryName, PartHook());
}

int CStream::LoadFromZip(const char* packagePath, const char* entryName, const PartHook& onPart) {
  if (packagePath == nullptr || entryName == nullptr) return 0;
  std::string packageSource(packagePath);
  std::string entry(entryName);
  Clear();
  zzip_error_t error = ZZIP_NO_ERROR;
  ZZIP_DIR* package = zzip_dir_open(packageSource.c_str(), &error);
  if (package == nullptr) return 0;
  int loaded = LoadFromZip(package, entry.c_str(), onPart);
  zzip_dir_close(package);
  if (!loaded) {
    Clear();
    return 0;
  }
  // The inner load recorded the handle that has just been closed. Left in place, Reload would pick
  // it ahead of the path.
  m_pPackage = nullptr;
  CopyText(m_szPackagePath, packageSource.c_str());
  SetPath(entry.c_str());
  return 1;
}

int CStream::Reload() {
  // The source is copied out because the loaders clear these fields before reading. After a failed
  // reload they stay empty, so another Reload returns 0.
  ZZIP_DIR* package = m_pPackage;
  std::string packagePath(m_szPackagePath);
  std::string fullPath(m_szFullPath);
  if (fullPath.empty()) return 0;
  if (package != nullptr) return LoadFromZip(package, fullPath.c_str());
  if (!packagePath.empty()) return LoadFromZip(packagePath.c_str(), fullPath.c_str());
  return LoadFromFile(fullPath.c_str());
}

int CStream::SetName(const char* name) {
  if (name == nullptr) return 0;
  CopyText(m_szName, name);
  // Hashes the stored, possibly shortened text, so the hash always matches GetName.
  m_uNameHash = HashName(m_szName);
  return 1;
}

int CStream::SetPath(const char* path) {
  if (path == nullptr) return 0;
  char base[kMaxPath];
  char extension[kMaxPath];
  SplitPath(path, base, kMaxPath, extension, kMaxPath);
  CopyText(m_szFullPath, path);
  size_t baseLength = std::strlen(base);
  size_t extensionLength = std::strlen(extension);
  // Base and extension may not fit together, so the extension gets only the room left: a base of
  // kMaxPath - 3 characters leaves space for 2.
  if (extensionLength > kMaxPath - 1 - baseLength) extensionLength = kMaxPath - 1 - baseLength;
  std::memcpy(m_szName, base, baseLength);
  std::memcpy(m_szName + baseLength, extension, extensionLength);
  m_szName[baseLength + extensionLength] = '\0';
  m_uNameHash = HashName(m_szName);
  return 1;
}

unsigned char* CStream::GetCurrentPointer() {
  if (m_pData == nullptr) return nullptr;
  unsigned char* current = m_pData + m_uPosition;
  if (reinterpret_cast<uintptr_t>(current) % 4 != 0) {
    LogMessage("Performance warning: Memory access not align by 4 bytes\n");
  }
  return current;
}

uint32_t CStream::Read(void* destination, uint32_t itemSize, uint32_t itemCount) {
  if (destination == nullptr || itemSize == 0 || itemCount == 0 || !IsValid()) return 0;
  // Multiplied in 64 bits, since 65536 items of 65536 bytes would wrap to 0 in 32.
  uint64_t wanted = static_cast<uint64_t>(itemSize) * itemCount;
  uint32_t left = m_uSize - m_uPosition;
  uint32_t length = wanted < left ? static_cast<uint32_t>(wanted) : left;
  std::memcpy(destination, m_pData + m_uPosition, length);
  m_uPosition += length;
  // A partial last item is copied and consumed but not counted: with 10 bytes left, 3 items of 4
  // bytes move the position by 10 and return 2.
  return length / itemSize;
}

bool CStream::Take(unsigned char* out, uint32_t width) {
  if (!IsValid()) return false;
  if (m_uSize - m_uPosition < width) {
    // Jumping to the end makes later typed reads fail too, instead of picking up misaligned
    // leftovers.
    m_uPosition = m_uSize;
    return false;
  }
  std::memcpy(out, m_pData + m_uPosition, width);
  m_uPosition += width;
  return true;
}

uint16_t CStream::ReadU16() {
  unsigned char bytes[2];
  if (!Take(bytes, 2)) return 0;
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

int32_t CStream::ReadInt() {
  unsigned char bytes[4];
  if (!Take(bytes, 4)) return 0;
  // Shifts give the same value on any byte order: FE FF FF FF becomes 0xFFFFFFFE, which is -2. The
  // casts keep a top byte of 0x80 or more from shifting into an int's sign bit.
  uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                   (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return static_cast<int32_t>(value);
}

float CStream::ReadFloat() {
  int32_t bits = ReadInt();
  float value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

int CStream::Seek(uint32_t offset, int origin) {
  if (!IsValid()) return 0;
  uint32_t target;
  switch (origin) {
    case 0:
      target = offset;
      break;
    case 1:
      // Unsigned wrap-around is how moving back works: position 10 plus 0xFFFFFFFC (-4) gives 6.
      // From position 2 it gives 0xFFFFFFFE, which the size check below normally refuses.
      target = m_uPosition + offset;
      break;
    case 2:
      target = m_uSize + offset;
      break;
    default:
      return 0;
  }
  // A target equal to the size is allowed: it is the end position, where nothing is left to read.
  if (target > m_uSize) return 0;
  m_uPosition = target;
  return 1;
}

}  // namespace Engine
