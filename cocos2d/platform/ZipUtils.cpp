#include "cocos2d/platform/ZipUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "cocos2d/platform/CCFileUtils.h"

namespace cocos2d {

namespace {

constexpr unsigned int kDefaultHint = 256 * 1024;
// zlib or gzip header, detected by inflate.
constexpr int kAutoHeaderWindowBits = 15 + 32;

// Moves the first `used` bytes into a new buffer of `size` bytes.
bool Grow(unsigned char** buffer, size_t used, size_t size) {
  unsigned char* bigger = new (std::nothrow) unsigned char[size];
  if (bigger == nullptr) return false;
  std::memcpy(bigger, *buffer, used);
  delete[] *buffer;
  *buffer = bigger;
  return true;
}

uint32_t ReadBigEndian16(const unsigned char* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }

uint32_t ReadBigEndian32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// The gzip reader opened on a regular file only: a FIFO must not block.
gzFile OpenGZip(const char* path) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  gzFile file = gzdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace

int ZipUtils::ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                                      unsigned int outLengthHint, unsigned int maxLength) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (in == nullptr || inLength == 0) return 0;

  const size_t cap = maxLength > 0 && maxLength < kMaxInflatedLength ? maxLength : kMaxInflatedLength;
  size_t size = outLengthHint > 0 ? outLengthHint : kDefaultHint;
  if (size > cap) size = cap;
  unsigned char* buffer = new (std::nothrow) unsigned char[size];
  if (buffer == nullptr) return 0;

  z_stream stream;
  std::memset(&stream, 0, sizeof(stream));
  stream.next_in = const_cast<Bytef*>(in);
  stream.avail_in = inLength;
  stream.next_out = buffer;
  stream.avail_out = static_cast<uInt>(size);
  if (inflateInit2(&stream, kAutoHeaderWindowBits) != Z_OK) {
    delete[] buffer;
    return 0;
  }

  bool ok = false;
  for (;;) {
    const int result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      ok = true;
      break;
    }
    // Need-dictionary counts as a data error, like every other failure.
    if (result != Z_OK && result != Z_BUF_ERROR) break;
    // Output space left without the stream end: the input ran out first.
    if (stream.avail_out != 0) break;
    if (size >= cap) break;
    const size_t used = size;
    const size_t bigger = size > cap / 2 ? cap : size * 2;
    if (!Grow(&buffer, used, bigger)) break;
    size = bigger;
    stream.next_out = buffer + used;
    stream.avail_out = static_cast<uInt>(size - used);
  }
  const size_t length = size - stream.avail_out;
  inflateEnd(&stream);
  if (!ok) {
    delete[] buffer;
    return 0;
  }
  *out = buffer;
  return static_cast<int>(length);
}

int ZipUtils::ccInflateGZipFile(const char* path, unsigned char** out, unsigned int maxLength) {
  if (out == nullptr) return -1;
  *out = nullptr;
  if (path == nullptr) return -1;
  gzFile file = OpenGZip(path);
  if (file == nullptr) return -1;

  const size_t cap = maxLength > 0 && maxLength < kMaxInflatedLength ? maxLength : kMaxInflatedLength;
  size_t size = kGZipChunkLength < cap ? kGZipChunkLength : cap;
  size_t chunk = kGZipChunkLength;
  size_t total = 0;
  unsigned char* buffer = new (std::nothrow) unsigned char[size];
  bool ok = buffer != nullptr;
  while (ok) {
    const size_t space = size - total;
    const int got = gzread(file, buffer + total, static_cast<unsigned int>(space));
    if (got < 0) {
      ok = false;
      break;
    }
    total += static_cast<size_t>(got);
    if (static_cast<size_t>(got) < space) break;  // end of the file
    if (size >= cap) {
      // Full at the cap: only the end of the file may follow.
      unsigned char probe;
      ok = gzread(file, &probe, 1) == 0;
      break;
    }
    chunk = chunk > cap / 2 ? cap : chunk * 2;
    const size_t bigger = chunk > cap - size ? cap : size + chunk;
    ok = Grow(&buffer, total, bigger);
    size = bigger;
  }
  // A stream cut short reads like a short file; the reader's error state and
  // gzclose tell the difference.
  int error = Z_OK;
  if (ok) gzerror(file, &error);
  const int closed = gzclose(file);
  if (!ok || error != Z_OK || closed != Z_OK) {
    delete[] buffer;
    return -1;
  }
  *out = buffer;
  return static_cast<int>(total);
}

int ZipUtils::ccInflateCCZFile(const char* path, unsigned char** out) {
  if (out == nullptr) return -1;
  *out = nullptr;
  if (path == nullptr) return -1;
  unsigned long fileLength = 0;
  unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &fileLength);
  const int length = data != nullptr ? ccInflateCCZData(data, fileLength, out) : -1;
  delete[] data;
  return length;
}

int ZipUtils::ccInflateCCZData(const unsigned char* data, unsigned long length, unsigned char** out) {
  if (out == nullptr) return -1;
  *out = nullptr;
  if (data == nullptr || length < kCCZHeaderLength) return -1;

  const bool valid =
      std::memcmp(data, "CCZ!", 4) == 0 && ReadBigEndian16(data + 4) == 0 && ReadBigEndian16(data + 6) <= 2;
  const uint32_t inflated = ReadBigEndian32(data + 12);
  // The header's length is only a claim: no more than the stream after it
  // can hold is allocated.
  const uint64_t streamLength = length - kCCZHeaderLength;
  if (!valid || inflated > kMaxInflatedLength || inflated > streamLength * kZlibMaxExpansion) return -1;

  unsigned char* buffer = new (std::nothrow) unsigned char[inflated > 0 ? inflated : 1];
  uLongf produced = inflated;
  const int result = buffer ? uncompress(buffer, &produced, data + kCCZHeaderLength, static_cast<uLong>(streamLength))
                            : Z_MEM_ERROR;
  // The header's length must be exactly what the stream holds.
  if (result != Z_OK || produced != inflated) {
    delete[] buffer;
    return -1;
  }
  *out = buffer;
  return static_cast<int>(inflated);
}

}  // namespace cocos2d
