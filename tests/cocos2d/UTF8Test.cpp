#include <gtest/gtest.h>

#include <vector>

#include "cocos2d/text/ccUTF8.h"

using cocos2d::cc_utf8_to_utf16;

namespace {

using Codes = std::vector<unsigned short>;

TEST(UTF8Test, TextBecomesSixteenBitCodesEndingInZero) {
  struct SCase {
    const char* text;
    Codes codes;
  };
  const SCase cases[] = {
      {"", {0}},
      {"A\nB", {'A', '\n', 'B', 0}},
      {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9, 0}},
      {"\xE4\xB8\xAD", {0x4E2D, 0}},
      // Above U+FFFF: the lowest 16 bits of U+1F600.
      {"\xF0\x9F\x98\x80!", {0xF600, '!', 0}},
      // Malformed: a stray continuation byte, 0xFE, a bad continuation byte
      // (which the sequence still takes).
      {"\x80x", {0xFFFF, 'x', 0}},
      {"\xFEx", {0xFFFF, 'x', 0}},
      {"\xC3(x", {0xFFFF, 'x', 0}},
      // Cut short by the end of the text: nothing past the terminator.
      {"AB\xE2\x82", {'A', 'B', 0xFFFF, 0}},
      {"\xF0", {0xFFFF, 0}},
      {"\xFC\x80\x80\x80\x80\x80", {0x0000, 0}},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(cc_utf8_to_utf16(c.text), c.codes) << c.text;
  }
}

TEST(UTF8Test, DecodingStopsAtTheTerminatorInsideASequence) {
  // The bytes after the terminator would complete the sequence; they must
  // not be read (AddressSanitizer watches the heap copy's end).
  const char bytes[] = {'\xE2', '\x82', '\0'};
  std::vector<char> exact(bytes, bytes + sizeof bytes);
  EXPECT_EQ(cc_utf8_to_utf16(exact.data()), (Codes{0xFFFF, 0}));
}

TEST(UTF8Test, WhiteSpaceIsTrimmedFromTheEndOnly) {
  Codes text = {' ', 'A', ' ', 0x3000, '\n'};
  cocos2d::cc_utf8_trim_ws(&text);
  EXPECT_EQ(text, (Codes{' ', 'A'}));
  for (unsigned short space : {0x09, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x202F, 0x205F, 0x3000}) {
    EXPECT_TRUE(cocos2d::isspace_unicode(space)) << space;
  }
  for (unsigned short other : {0x08, 0x0E, 0x41, 0x200B, 0xFFFF}) EXPECT_FALSE(cocos2d::isspace_unicode(other)) << other;
}

}  // namespace
