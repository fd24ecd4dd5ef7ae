/*
 * Supplies the zip reader's file handlers, serving reads from a memory mapping. Open maps a file
 * and records it in a table under its descriptor; reading, seeking, sizing and closing look it up
 * there, and a descriptor without an entry goes to the plain system calls. A mapped file's
 * position lives in the table and not in the kernel, so it must be moved through these handlers
 * alone. One lock guards the table and the positions in it.
 */
#include "VoEngine/src/core/VoMappedPackageIo.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace Engine {

namespace {

struct SMapped {
  const unsigned char* m_pData = nullptr;
  size_t m_uSize = 0;
  // Never negative, since Seek refuses that, but it may lie beyond m_uSize.
  zzip_off_t m_nAt = 0;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<int, SMapped>& Maps() {
  static std::unordered_map<int, SMapped> maps;
  return maps;
}

int Open(zzip_char_t* name, int flags, ...) {
  // The reader only ever reads a package.
  (void)flags;
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fd;
  struct stat info;
  // From here on a failure still returns the open descriptor; with no table entry, it is read
  // through system calls.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) return fd;
  void* map = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) return fd;
  std::lock_guard<std::mutex> hold(Lock());
  Maps()[fd] = SMapped{static_cast<const unsigned char*>(map), static_cast<size_t>(info.st_size), 0};
  return fd;
}

int Close(int fd) {
  {
    // The entry must go before the descriptor is closed. Once closed, its number can be given to a
    // file opened on another thread, and a late erase would drop that file's mapping.
    std::lock_guard<std::mutex> hold(Lock());
    auto found = Maps().find(fd);
    if (found != Maps().end()) {
      munmap(const_cast<unsigned char*>(found->second.m_pData), found->second.m_uSize);
      Maps().erase(found);
    }
  }
  return ::close(fd);
}

zzip_ssize_t Read(int fd, void* buffer, zzip_size_t length) {
  std::lock_guard<std::mutex> hold(Lock());
  auto found = Maps().find(fd);
  if (found == Maps().end()) return ::read(fd, buffer, length);
  SMapped& mapped = found->second;
  const size_t at = static_cast<size_t>(mapped.m_nAt);
  // Needed because a seek may have gone past the end, where the subtraction below would wrap to a
  // huge count.
  if (at >= mapped.m_uSize) return 0;
  // With 100 bytes mapped and the position at 90, a request for 32 copies 10, and the next one
  // returns 0.
  const size_t count = std::min<size_t>(length, mapped.m_uSize - at);
  std::memcpy(buffer, mapped.m_pData + at, count);
  mapped.m_nAt += static_cast<zzip_off_t>(count);
  return static_cast<zzip_ssize_t>(count);
}

zzip_off_t Seek(int fd, zzip_off_t offset, int whence) {
  std::lock_guard<std::mutex> hold(Lock());
  auto found = Maps().find(fd);
  if (found == Maps().end()) return ::lseek(fd, offset, whence);
  SMapped& mapped = found->second;
  zzip_off_t base = 0;
  if (whence == SEEK_CUR) {
    base = mapped.m_nAt;
  } else if (whence == SEEK_END) {
    base = static_cast<zzip_off_t>(mapped.m_uSize);
  } else if (whence != SEEK_SET) {
    errno = EINVAL;
    return -1;
  }
  // As lseek: before the start is refused, past the end reads nothing.
  if ((offset < 0 && base < -offset) || (offset > 0 && base > INT64_MAX - offset)) {
    errno = EINVAL;
    return -1;
  }
  mapped.m_nAt = base + offset;
  return mapped.m_nAt;
}

zzip_off_t FileSize(int fd) {
  {
    std::lock_guard<std::mutex> hold(Lock());
    auto found = Maps().find(fd);
    if (found != Maps().end()) return static_cast<zzip_off_t>(found->second.m_uSize);
  }
  struct stat info;
  return fstat(fd, &info) == 0 ? static_cast<zzip_off_t>(info.st_size) : -1;
}

zzip_ssize_t Write(int fd, _zzip_const void* buffer, zzip_size_t length) {
  (void)fd;
  (void)buffer;
  (void)length;
  // The error a system write gives on a descriptor opened only for reading, as these are.
  errno = EBADF;
  return -1;
}

}  // namespace

zzip_plugin_io_t CMappedPackageIo::Handlers() {
  static const zzip_plugin_io_handlers handlers = [] {
    zzip_plugin_io_handlers made;
    // Leaves any handler field not assigned below at zero.
    std::memset(&made, 0, sizeof made);
    made.fd.open = Open;
    made.fd.close = Close;
    made.fd.read = Read;
    made.fd.seeks = Seek;
    made.fd.filesize = FileSize;
    made.fd.sys = 0;
    made.fd.type = 0;
    made.fd.write = Write;
    return made;
  }();
  return &handlers;
}

int CMappedPackageIo::MappedCount() {
  std::lock_guard<std::mutex> hold(Lock());
  return static_cast<int>(Maps().size());
}

}  // namespace Engine
