/*
 * Checks the conversions, factories, formatting, comparison and copying of CCString, and the small
 * CCInteger box. One rule runs through several tests: text taken from raw bytes, a format or
 * copy() ends at its first NUL, whereas construction from a std::string and assignment keep
 * embedded ones. The fixture purges the pool manager around each test, so autoreleased strings do
 * not carry over into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/core/CCString.h"

using namespace cocos2d;

namespace {

class StringTest : public ::testing::Test {
 protected:
  void SetUp() override { CCPoolManager::purgePoolManager(); }
  void TearDown() override { CCPoolManager::purgePoolManager(); }
};

TEST_F(StringTest, Conversions) {
  struct Case {
    const char* text;
    bool boolValue;
    int intValue;
    float floatValue;
  };
  // boolValue compares text instead of reading a number: "0" and "false" are false, but "00",
  // "False" and "no" are true. Numbers are read from the front as far as they go, so "1e3" is 1 as
  // an int and 1000 as a float.
  const Case cases[] = {
      {"", false, 0, 0.0f},       {"0", false, 0, 0.0f},       {"false", false, 0, 0.0f},
      {"False", true, 0, 0.0f},   {"no", true, 0, 0.0f},       {"00", true, 0, 0.0f},
      {"1", true, 1, 1.0f},       {"12abc", true, 12, 12.0f},  {"abc", true, 0, 0.0f},
      {" -3.5", true, -3, -3.5f}, {"1e3", true, 1, 1000.0f},   {"true", true, 0, 0.0f},
  };
  for (const Case& c : cases) {
    CCString text(c.text);
    EXPECT_EQ(text.boolValue(), c.boolValue) << '"' << c.text << '"';
    EXPECT_EQ(text.intValue(), c.intValue) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(text.floatValue(), c.floatValue) << '"' << c.text << '"';
  }
}

TEST_F(StringTest, CreateWithDataStopsAtTheFirstNul) {
  const unsigned char withNul[] = {'a', 'b', 0, 'c', 'd'};
  CCString* text = CCString::createWithData(withNul, sizeof(withNul));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->m_sString, "ab");
  EXPECT_EQ(text->length(), 2u);

  const unsigned char plain[] = {'x', 'y', 'z', 'w'};
  // plain has no terminator; the size argument alone bounds the read and leaves out the 'w'.
  EXPECT_EQ(CCString::createWithData(plain, 3)->m_sString, "xyz");
  EXPECT_EQ(CCString::createWithData(nullptr, 3), nullptr);
}

TEST_F(StringTest, FormatKeepsAtMost102399Characters) {
  struct Case {
    int width;
    size_t length;
  };
  // Short results, results past the first attempt's buffer, and the cap.
  const Case cases[] = {{1, 1}, {255, 255}, {256, 256}, {5000, 5000}, {102399, 102399}, {102400, 102399}, {300000, 102399}};
  for (const Case& c : cases) {
    CCString* text = CCString::createWithFormat("%0*d", c.width, 7);
    ASSERT_EQ(text->m_sString.size(), c.length) << c.width;
    // The text is width - 1 zeros and a 7, so the 7 sits at index 4999 for width 5000. Past the
    // cap it is the 7 that gets cut off, leaving only zeros.
    EXPECT_EQ(text->m_sString.find_first_not_of('0'), c.width <= 102399 ? c.length - 1 : std::string::npos) << c.width;
  }
  EXPECT_EQ(CCString::createWithFormat("%d-%s-%.1f", 3, "x", 0.5)->m_sString, "3-x-0.5");
  // Formatted text also ends at its first NUL.
  EXPECT_EQ(CCString::createWithFormat("ab%cde", 0)->m_sString, "ab");
}

TEST_F(StringTest, InitWithFormatReplacesTheText) {
  CCString text("old text");
  EXPECT_TRUE(text.initWithFormat("%s=%d", "hp", 100));
  EXPECT_EQ(text.m_sString, "hp=100");
  EXPECT_TRUE(text.initWithFormat("%s", ""));
  EXPECT_EQ(text.m_sString, "");
}

TEST_F(StringTest, EqualityComparesTexts) {
  CCString* a = CCString::create("same");
  CCString* b = CCString::create(std::string("same"));
  EXPECT_TRUE(a->isEqual(b));
  EXPECT_FALSE(a->isEqual(CCString::create("Same")));
  EXPECT_FALSE(a->isEqual(CCInteger::create(0)));
  EXPECT_FALSE(a->isEqual(nullptr));
  EXPECT_FALSE(CCString::create("")->isEqual(CCInteger::create(0)));
}

TEST_F(StringTest, CopyTakesTheTextUpToItsFirstNul) {
  // The explicit size 5 keeps the NUL inside the string; without it the text would end after "ab".
  CCString original(std::string("ab\0cd", 5));
  EXPECT_EQ(original.length(), 5u);
  CCString* copied = static_cast<CCString*>(original.copy());
  EXPECT_EQ(copied->m_sString, "ab");
  EXPECT_EQ(copied->retainCount(), 1u);
  EXPECT_EQ(copied->getObjectType(), kCCObjectTypeString);
  copied->release();

  CCString assigned;
  assigned = original;
  EXPECT_EQ(assigned.length(), 5u);
  EXPECT_EQ(CCString(static_cast<const char*>(nullptr)).length(), 0u);
}

TEST(IntegerTest, BoxesAValueAndCannotBeCopied) {
  CCInteger* number = new CCInteger(-42);
  EXPECT_EQ(number->getValue(), -42);
  // copy gives null here, so code that copies arbitrary objects has to check the result.
  EXPECT_EQ(number->copy(), nullptr);
  EXPECT_EQ(number->getObjectType(), kCCObjectTypePlain);
  number->release();
}

}  // namespace
