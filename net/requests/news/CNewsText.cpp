/*
 * Cuts the text first and copies after, so a 512-byte array gets at most 511 bytes plus the NUL.
 */
#include "net/requests/news/CNewsText.h"

#include <cstring>

#include "net/requests/CReplyFieldReader.h"

void CNewsText::CopyInto(const std::string& text, char* target, size_t capacity) {
  const std::string cut = CReplyFieldReader::CutText(text, capacity - 1);
  std::memcpy(target, cut.data(), cut.size());
  target[cut.size()] = '\0';
}
