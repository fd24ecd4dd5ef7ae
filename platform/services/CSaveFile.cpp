/*
 * Reads, replaces, appends to and creates small files through POSIX calls, and turns field values
 * into text without raw control bytes and back. The three writing calls first create the folder if
 * the path names one, then send their bytes through WriteFully and treat a failing close as a
 * failed write. WriteAll reads the target through ReadAll beforehand and goes on to write only
 * when the bytes differ. Nothing is kept between calls: results travel through return values and
 * out pointers.
 */
#include "platform/services/CSaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/app/CPlatformLog.h"

namespace platform {

namespace {

// write may take fewer bytes than asked, so the loop moves on by what was taken: of 10 bytes with
// 4 taken, the next call gets the other 6. A length of 0 succeeds without a write.
bool WriteFully(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, data, length);
    if (written < 0) {
      // A signal interrupted the call before it took a byte, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Tries each prefix in turn: "a/b/c" makes "a", "a/b" and "a/b/c". The search starts at index 1 so
// that the leading slash of an absolute path does not give an empty first part.
bool CSaveFile::EnsureFolder(const std::string& path) {
  if (path.empty()) return false;
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // mkdir also reports EEXIST for a plain file of that name, so the final path is checked to be a
  // directory.
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "dir/a.txt" gives "dir", "/a.txt" gives "/" and "a.txt" gives "".
std::string CSaveFile::FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool CSaveFile::ReadAll(const std::string& path, size_t maxBytes, std::string* out) {
  out->clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The bytes gather here and reach `out` only on success, which keeps it empty after a failure
  // halfway.
  std::string data;
  char buffer[4096];
  bool ok = true;
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (got == 0) break;
    // Tested before the append, so memory stays within the limit even if the file grows during the
    // read. Exactly `maxBytes` bytes still pass.
    if (data.size() + static_cast<size_t>(got) > maxBytes) {
      ok = false;
      break;
    }
    data.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  if (ok) out->swap(data);
  return ok;
}

bool CSaveFile::WriteAll(const std::string& path, const std::string& data) {
  // A file that already holds the bytes stays: replacing it frees its old
  // blocks, and where the file system discards them at once (mounted with
  // "discard") the rename waits for the disk, at every start-up.
  std::string old;
  // The new size serves as the read limit: a longer file fails early and counts as different, as
  // does a missing one.
  if (ReadAll(path, data.size(), &old) && old == data) return true;
  const std::string folder = FolderOf(path);
  if (!folder.empty() && !EnsureFolder(folder)) {
    CPlatformLog::Error("cannot create the folder %s", folder.c_str());
    return false;
  }
  // The temporary file sits beside the target because rename cannot move a file across file
  // systems.
  const std::string temporary = path + ".tmp";
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    CPlatformLog::Error("cannot write %s", temporary.c_str());
    return false;
  }
  bool ok = WriteFully(fd, data.data(), data.size());
  // close stands first so that it runs even after a failed write; the other way round, && would
  // skip it and leak the descriptor.
  ok = (close(fd) == 0) && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    CPlatformLog::Error("cannot write %s", path.c_str());
  }
  return ok;
}

bool CSaveFile::AppendLine(const std::string& path, const std::string& line) {
  const std::string folder = FolderOf(path);
  if (!folder.empty() && !EnsureFolder(folder)) return false;
  // Read access is needed for the pread of the last byte; O_APPEND puts the write at the end of
  // the file wherever that is by then.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A last record cut short (a crash mid-write, an edit) lacks its line
  // break: the new line must not join it, so the break goes first.
  std::string whole;
  struct stat info {};
  // Starting from a line break lets an empty file through without an extra one.
  char last = '\n';
  if (fstat(fd, &info) != 0 || (info.st_size > 0 && pread(fd, &last, 1, info.st_size - 1) != 1)) {
    close(fd);
    return false;
  }
  if (last != '\n') whole += '\n';
  // One write per line, so a line is never split by another writer.
  whole += line;
  whole += '\n';
  bool ok = WriteFully(fd, whole.data(), whole.size());
  return (close(fd) == 0) && ok;
}

bool CSaveFile::WriteNew(const std::string& folder, const std::string& prefix, const std::string& extension,
                         const std::string& data, std::string* path) {
  if (!EnsureFolder(folder)) return false;
  for (int n = 1; n < 100000; ++n) {
    const std::string candidate = folder + "/" + prefix + "-" + std::to_string(n) + extension;
    // O_EXCL makes the test for a free name and the creation one step, so two processes cannot
    // both get the same number.
    int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    bool ok = WriteFully(fd, data.data(), data.size());
    ok = (close(fd) == 0) && ok;
    if (!ok) {
      unlink(candidate.c_str());
      return false;
    }
    if (path) *path = candidate;
    return true;
  }
  return false;
}

std::string CSaveFile::EscapeField(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  // The byte must be unsigned: as a negative char, anything from 0x80 up would pass the `< 0x20`
  // test and be escaped.
  for (unsigned char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        // Byte 0x1B becomes the four characters \x1b. Bytes from 0x80 up pass unchanged, so UTF-8
        // text stays readable.
        if (c < 0x20 || c == 0x7F) {
          static const char kHex[] = "0123456789abcdef";
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

// Decodes into a local string, so `out` keeps its old value when an escape is malformed.
bool CSaveFile::UnescapeField(const std::string& field, std::string* out) {
  std::string value;
  for (size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++i >= field.size()) return false;
    switch (field[i]) {
      case '\\': value += '\\'; break;
      case 't': value += '\t'; break;
      case 'n': value += '\n'; break;
      case 'r': value += '\r'; break;
      case 'x': {
        // `i` is on the x here, and both digits after it must exist.
        if (i + 2 >= field.size()) return false;
        int high = HexValue(field[i + 1]);
        int low = HexValue(field[i + 2]);
        if (high < 0 || low < 0) return false;
        // For the digits 1 and b this gives 1 * 16 + 11 = 27, the byte 0x1B.
        value += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  out->swap(value);
  return true;
}

}  // namespace platform
