#pragma once
// Small files of the platform services kept under the save folder: bounded
// reads, whole-file replacement that never leaves a half-written file, and
// appended lines. Folders and files are private to the user (0700, 0600).
#include <cstddef>
#include <string>

namespace platform {

class CSaveFile {
 public:
  // Creates the folder and its missing parents.
  static bool EnsureFolder(const std::string& path);
  // The folder part of a path ("" when it has none).
  static std::string FolderOf(const std::string& path);

  // The whole file into `out`. False when it cannot be read or holds more
  // than `maxBytes` (then `out` is left empty).
  static bool ReadAll(const std::string& path, size_t maxBytes, std::string* out);
  // Replaces the file: written under a temporary name, then renamed over the
  // old one. Creates the folder. A file that holds the bytes already is
  // left as it is.
  static bool WriteAll(const std::string& path, const std::string& data);
  // Appends `line` and a line break in one write, preceded by a line break
  // when the file does not end in one. Creates the folder.
  static bool AppendLine(const std::string& path, const std::string& line);
  // Writes `data` to a new file "<prefix>-<n><extension>" in the folder,
  // with the first number n that is not taken; its path goes to `path`.
  static bool WriteNew(const std::string& folder, const std::string& prefix, const std::string& extension,
                       const std::string& data, std::string* path);

  // Escapes backslash, tab, carriage return, line feed and the other control
  // bytes so a value fits in one tab-separated field of one line.
  static std::string EscapeField(const std::string& value);
  // The inverse of EscapeField; false on a malformed escape.
  static bool UnescapeField(const std::string& field, std::string* out);
};

}  // namespace platform
