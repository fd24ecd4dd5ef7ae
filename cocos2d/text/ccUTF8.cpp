#include "cocos2d/text/ccUTF8.h"

#include <cstring>

namespace cocos2d {

namespace {

// Bytes of the sequence a lead byte starts.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  if (lead < 0xFE) return 6;
  return 1;
}

// One character from `p` (not at the terminator); `*used` bytes are taken,
// never the terminator.
unsigned short DecodeOne(const unsigned char* p, size_t* used) {
  const unsigned char lead = p[0];
  const size_t length = SequenceLength(lead);
  *used = 1;
  if (lead < 0x80) return lead;
  if (length == 1) return 0xFFFF;  // a stray continuation byte, or 0xFE/0xFF
  static const unsigned char kLeadMasks[7] = {0, 0, 0x1F, 0x0F, 0x07, 0x03, 0x01};
  unsigned int code = lead & kLeadMasks[length];
  bool malformed = false;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = p[i];
    if (next == 0) return 0xFFFF;  // cut short by the end of the text
    *used = i + 1;
    if ((next & 0xC0) != 0x80) malformed = true;
    code = (code << 6) | (next & 0x3F);
  }
  return malformed ? 0xFFFF : static_cast<unsigned short>(code & 0xFFFF);
}

}  // namespace

std::vector<unsigned short> cc_utf8_to_utf16(const char* text) {
  std::vector<unsigned short> out;
  if (text == nullptr) {
    out.push_back(0);
    return out;
  }
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  // Never more characters than bytes.
  out.reserve(std::strlen(text) + 1);
  for (size_t at = 0, used = 0; p[at] != 0; at += used) out.push_back(DecodeOne(p + at, &used));
  out.push_back(0);
  return out;
}

bool isspace_unicode(unsigned short ch) {
  return (ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0 || ch == 0x1680 ||
         (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F ||
         ch == 0x3000;
}

void cc_utf8_trim_ws(std::vector<unsigned short>* text) {
  while (!text->empty() && isspace_unicode(text->back())) text->pop_back();
}

}  // namespace cocos2d
