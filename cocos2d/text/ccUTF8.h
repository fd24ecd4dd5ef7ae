#pragma once
// UTF-8 label text to the 16-bit character codes the bitmap-font label lays
// out, and the white-space test its wrapping uses.
#include <cstddef>
#include <vector>

namespace cocos2d {

// The characters of a zero-terminated UTF-8 text, each truncated to 16
// bits, followed by a 0. The length of a character comes from its lead byte;
// a lead byte 0x80-0xBF, 0xFE or 0xFF, a continuation byte not of the form
// 10xxxxxx, and a sequence cut short by the terminator each give 0xFFFF.
// Never reads past the terminator.
std::vector<unsigned short> cc_utf8_to_utf16(const char* text);

// The Unicode white space of the basic plane.
bool isspace_unicode(unsigned short ch);

// Removes the run of white space at the end, when the last character is
// white space.
void cc_utf8_trim_ws(std::vector<unsigned short>* text);

}  // namespace cocos2d
