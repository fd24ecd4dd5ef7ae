#pragma once
// Copies a reply text into a fixed array of a news record: at most
// capacity - 1 bytes, never splitting a UTF-8 character, NUL-terminated.
#include <cstddef>
#include <string>

class CNewsText {
 public:
  template <size_t N>
  static void Copy(const std::string& text, char (&target)[N]) {
    CopyInto(text, target, N);
  }

 private:
  static void CopyInto(const std::string& text, char* target, size_t capacity);
};
