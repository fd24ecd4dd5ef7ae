/*
 * Wraps POSIX file, directory and clock calls and adds text, path and bit helpers, as free
 * functions that keep no state of their own between calls. A directory scan carries its state in
 * the handle: DirFindFirst opens the stream and reads one entry, DirFindNext reads on, and
 * DirFindClose ends it. Both readers fill their result through FillDirEntry, whose names, like
 * SplitPath's outputs, are cut by CopyCut. The two UTF converters write as they go and return 0
 * once something does not fit, so 0 can mean empty or failed.
 */
#include "VoEngine/src/core/VoPlatform.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Copies `length` bytes and a terminator, cut to the capacity.
void CopyCut(char* out, int capacity, const char* from, size_t length) {
  // Also keeps capacity - 1 from going negative and turning into a huge size_t below.
  if (out == nullptr || capacity < 1) return;
  // With capacity 4 and length 6, three bytes are copied and out[3] gets the terminator. The cut
  // counts bytes, so it can split a UTF-8 sequence.
  if (length > static_cast<size_t>(capacity - 1)) length = static_cast<size_t>(capacity - 1);
  std::memcpy(out, from, length);
  out[length] = '\0';
}

void FillDirEntry(DIR* dir, const struct dirent* found, SDirEntry* entry) {
  CopyCut(entry->m_szName, kMaxPath, found->d_name, std::strlen(found->d_name));
  bool directory = found->d_type == DT_DIR;
  // Some file systems give no type, and a link reports itself rather than its target, so both need
  // a stat. It follows links and resolves the name against the open directory, so no full path is
  // built. A dangling link fails here and counts as a file.
  if (found->d_type == DT_UNKNOWN || found->d_type == DT_LNK) {
    struct stat info;
    directory = fstatat(dirfd(dir), found->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
  }
  entry->m_nAttributes = directory ? kDirEntryDirectory : kDirEntryFile;
}

// Bytes of one code point; lone surrogates and values beyond Unicode become U+FFFD.
int EncodeUtf8(char32_t unit, unsigned char* out) {
  if (unit <= 0x7F) {
    out[0] = static_cast<unsigned char>(unit);
    return 1;
  }
  // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
  if (unit <= 0x7FF) {
    out[0] = static_cast<unsigned char>(0xC0 | (unit >> 6));
    out[1] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
    return 2;
  }
  // Replaced before the three-byte test, so U+FFFD leaves through that branch as EF BF BD.
  if ((unit >= 0xD800 && unit <= 0xDFFF) || unit > 0x10FFFF) unit = 0xFFFD;
  if (unit <= 0xFFFF) {
    out[0] = static_cast<unsigned char>(0xE0 | (unit >> 12));
    out[1] = static_cast<unsigned char>(0x80 | ((unit >> 6) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
    return 3;
  }
  // U+1F600 gives F0 9F 98 80.
  out[0] = static_cast<unsigned char>(0xF0 | (unit >> 18));
  out[1] = static_cast<unsigned char>(0x80 | ((unit >> 12) & 0x3F));
  out[2] = static_cast<unsigned char>(0x80 | ((unit >> 6) & 0x3F));
  out[3] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
  return 4;
}

}  // namespace

int64_t GetFileLength(FILE* file) {
  if (file == nullptr) return 0;
  off_t position = ftello(file);
  // A stream that cannot seek, such as a pipe, stops here before its position has moved.
  if (position < 0 || fseeko(file, 0, SEEK_END) != 0) return 0;
  off_t length = ftello(file);
  fseeko(file, position, SEEK_SET);
  return length < 0 ? 0 : static_cast<int64_t>(length);
}

void SleepSeconds(int seconds) {
  // A negative count would become a huge unsigned one. A signal can end the sleep early, and the
  // rest is not slept.
  if (seconds > 0) sleep(static_cast<unsigned>(seconds));
}

uint32_t GetMicroseconds() {
  struct timeval now;
  gettimeofday(&now, nullptr);
  // The sum is made in 64 bits and only the last cast wraps, about every 71.6 minutes. An unsigned
  // difference of two readings stays right across one wrap if they lie less than that apart.
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_usec));
}

void SplitPath(const char* path, char* baseOut, int baseCapacity, char* extensionOut, int extensionCapacity) {
  if (path == nullptr) return;
  size_t length = std::strlen(path);
  // Starting at the last character, without testing it, is what keeps a trailing separator in the
  // name.
  size_t nameStart = length == 0 ? 0 : length - 1;
  while (nameStart > 0 && !IsSeparator(path[nameStart - 1])) --nameStart;
  size_t extensionStart = length;
  // The lowest index tested is nameStart + 1, so ".config" is all name. "a/b.tar.gz" has nameStart
  // 2 and its last dot at 7, giving "b.tar" and ".gz". With no dot found, extensionStart stays at
  // length and the extension is empty.
  for (size_t i = length; i > nameStart + 1; --i) {
    if (path[i - 1] == '.') {
      extensionStart = i - 1;
      break;
    }
  }
  CopyCut(baseOut, baseCapacity, path + nameStart, extensionStart - nameStart);
  CopyCut(extensionOut, extensionCapacity, path + extensionStart, length - extensionStart);
}

int StrCaseCmp(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return INT_MAX;
  for (;; ++a, ++b) {
    int foldedA = FoldAscii(static_cast<unsigned char>(*a));
    int foldedB = FoldAscii(static_cast<unsigned char>(*b));
    // Equal characters that are both 0 end the loop with 0. If one text ends first, its terminator
    // is the difference: "ab" against "a" gives 0 - 98.
    if (foldedA != foldedB || foldedB == 0) return foldedB - foldedA;
  }
}

int StrNCaseCmp(const char* a, const char* b, int n) {
  // Unlike strncasecmp, comparing zero characters does not count as equal.
  if (a == nullptr || b == nullptr || n <= 0) return INT_MAX;
  for (int i = 0; i < n; ++i) {
    int foldedA = FoldAscii(static_cast<unsigned char>(a[i]));
    int foldedB = FoldAscii(static_cast<unsigned char>(b[i]));
    if (foldedA != foldedB || foldedB == 0) return foldedB - foldedA;
  }
  return 0;
}

intptr_t DirFindFirst(const char* folder, SDirEntry* entry) {
  if (folder == nullptr || entry == nullptr) return -1;
  DIR* dir = opendir(folder);
  if (dir == nullptr) return -1;
  const struct dirent* found = readdir(dir);
  if (found == nullptr) {
    // The caller gets no handle in this case, so the stream has to be closed here.
    closedir(dir);
    return -1;
  }
  FillDirEntry(dir, found, entry);
  // The handle is the DIR pointer itself, and it stays open until DirFindClose.
  return reinterpret_cast<intptr_t>(dir);
}

int DirFindNext(intptr_t handle, SDirEntry* entry) {
  if (handle == -1 || handle == 0 || entry == nullptr) return -1;
  DIR* dir = reinterpret_cast<DIR*>(handle);
  const struct dirent* found = readdir(dir);
  // The end of the folder and a read error look the same here. The stream is not closed, so the
  // caller still owes a DirFindClose.
  if (found == nullptr) return -1;
  FillDirEntry(dir, found, entry);
  return 0;
}

int DirFindClose(intptr_t handle) {
  if (handle != -1 && handle != 0) closedir(reinterpret_cast<DIR*>(handle));
  return 0;
}

int64_t StrToInt64(const char* text) { return text == nullptr ? 0 : std::strtoll(text, nullptr, 10); }

void WideStrCopy(char32_t* destination, const char32_t* source) {
  if (destination == nullptr || source == nullptr) return;
  // The terminator is copied too, so the destination needs room for WideStrLen(source) + 1
  // elements.
  while ((*destination++ = *source++) != 0) {
  }
}

int WideStrLen(const char32_t* text) {
  if (text == nullptr) return 0;
  int length = 0;
  while (text[length] != 0) ++length;
  return length;
}

int WideToUtf8(const char32_t* source, int count, char* destination, int destinationSize) {
  if (destination == nullptr || destinationSize < 1) return 0;
  if (source == nullptr || count < 1) {
    destination[0] = '\0';
    return 0;
  }
  int written = 0;
  for (int i = 0; i < count; ++i) {
    if (source[i] == 0xFFFF) continue;
    unsigned char bytes[4];
    int length = EncodeUtf8(source[i], bytes);
    // Using >= reserves the terminator's byte: a three-byte character fits a size of 4 but not of
    // 3. Only whole characters are written, so a partial result never ends inside one.
    if (written + length >= destinationSize) {
      destination[written] = '\0';
      return 0;
    }
    std::memcpy(destination + written, bytes, static_cast<size_t>(length));
    written += length;
  }
  destination[written] = '\0';
  return written;
}

int Utf8ToWide(const char* source, int byteCount, char32_t* destination, int destinationSize) {
  if (destination == nullptr || destinationSize < 1) return 0;
  if (source == nullptr || byteCount < 1) {
    destination[0] = 0;
    return 0;
  }
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(source);
  int written = 0;
  int i = 0;
  while (i < byteCount) {
    unsigned char lead = bytes[i];
    // Stray continuation bytes (0x80 to 0xBF) count as single characters, and so do leads from
    // 0xF8 up, which the default case below replaces.
    int length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    // Checked before the following bytes are read, so decoding never runs past byteCount.
    if (length > byteCount - i || written >= destinationSize - 1) {
      destination[written] = 0;
      return 0;
    }
    char32_t value;
    switch (length) {
      case 2:
        // C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        value = (static_cast<char32_t>(lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F);
        break;
      case 3:
        value = (static_cast<char32_t>(lead & 0x0F) << 12) | (static_cast<char32_t>(bytes[i + 1] & 0x3F) << 6) |
                (bytes[i + 2] & 0x3F);
        break;
      case 4:
        value = (static_cast<char32_t>(lead & 0x07) << 18) | (static_cast<char32_t>(bytes[i + 1] & 0x3F) << 12) |
                (static_cast<char32_t>(bytes[i + 2] & 0x3F) << 6) | (bytes[i + 3] & 0x3F);
        // Four bytes carry 21 bits, up to 0x1FFFFF, which is more than Unicode allows.
        if (value > 0x10FFFF) value = 0xFFFD;
        break;
      default:
        value = lead < 0xF8 ? lead : 0xFFFD;
        break;
    }
    destination[written++] = value;
    i += length;
  }
  destination[written] = 0;
  return written;
}

uint16_t SetBitFlag(uint16_t* flags, int bit, int on) {
  if (flags == nullptr) return 0;
  // The cast wraps the index: 256 becomes bit 0, and -1 becomes 255, which changes nothing.
  unsigned index = static_cast<uint8_t>(bit);
  if (index < 16) {
    uint16_t mask = static_cast<uint16_t>(1u << index);
    *flags = on ? static_cast<uint16_t>(*flags | mask) : static_cast<uint16_t>(*flags & ~mask);
  }
  return *flags;
}

int TestBitFlag(int flags, int bit) {
  unsigned index = static_cast<uint8_t>(bit);
  // Shifting a 32-bit value by 32 or more is undefined, so such an index must not reach the shift.
  if (index >= 32) return 0;
  return static_cast<int>((static_cast<uint32_t>(flags) >> index) & 1u);
}

}  // namespace Engine
