/*
 * Tests two halves of keyword handling: the set that keeps declared names in order and finds them
 * by hash, and the converters between text and numeric values. The converter tests run mostly from
 * tables and prefill their outputs, so that components left unwritten or bytes written too far
 * show up. The last test joins both directions by writing sixteen floats and reading them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoKeywordSet.h"
#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/core/VoMemory.h"

namespace {

using Engine::CKeyword;
using Engine::CKeywordSet;

TEST(KeywordSetTest, KeepsTheFirstDeclarationOfANameInOrder) {
  // Init comes first for two reasons: it switches on the log that the collision message needs, and
  // whatever it allocates is then already part of the block count taken next.
  Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
  int32_t blocks = Engine::GetLiveBlockCount();
  {
    // The inner scope ends the set's life before the live block count is compared, so a keyword it
    // failed to free would show.
    CKeywordSet set;
    const struct {
      int type;
      const char* name;
      const char* description;
      int result;
    } declarations[] = {
        {Engine::kKeywordInt, "RenderID", "Render ID", 1},
        {Engine::kKeywordFloat4, "Ambient", "Ambient colour", 1},
        {Engine::kKeywordFloat, "RenderID", "Another", 1},  // kept as first declared
        {Engine::kKeywordFloat, nullptr, "No name", 0},
        {Engine::kKeywordFloat, "Shininess", nullptr, 0},
        {Engine::kKeywordText, "Aa", "First of two names with one hash", 1},
        {Engine::kKeywordText, "BB", "Second of them", 0},  // HashName("Aa") == HashName("BB")
    };
    testing::internal::CaptureStdout();
    for (const auto& d : declarations) EXPECT_EQ(set.AddKeyword(d.type, d.name, d.description), d.result) << d.name;
    std::string log = testing::internal::GetCapturedStdout();
    // Both names hash to 2112: 65 * 31 + 97 for Aa and 66 * 31 + 66 for BB.
    EXPECT_NE(log.find("collision : keyword BB and Aa"), std::string::npos) << log;

    // Four declarations returned 1 but only three keywords exist, because repeating RenderID
    // succeeds without adding or changing anything.
    ASSERT_EQ(set.GetKeywordCount(), 3);
    EXPECT_STREQ(set.GetKeyword(0)->GetName(), "RenderID");
    EXPECT_STREQ(set.GetKeyword(1)->GetName(), "Ambient");
    EXPECT_STREQ(set.GetKeyword(2)->GetName(), "Aa");
    EXPECT_EQ(set.GetKeyword(3), nullptr);
    CKeyword* renderId = set.FindKeyword("RenderID");
    ASSERT_NE(renderId, nullptr);
    EXPECT_EQ(renderId->GetType(), Engine::kKeywordInt);
    EXPECT_STREQ(renderId->GetDescription(), "Render ID");
    EXPECT_EQ(set.FindKeyword("renderid"), nullptr);  // the look-up hashes: case counts
    // The hash of BB equals that of the stored Aa, so a match on the hash alone would wrongly
    // return Aa.
    EXPECT_EQ(set.FindKeyword("BB"), nullptr);
    EXPECT_EQ(set.FindKeyword(nullptr), nullptr);
    EXPECT_EQ(set.SetValue(nullptr, "RenderID", "1"), 0);  // the base set knows no fields
  }
  EXPECT_EQ(Engine::GetLiveBlockCount(), blocks);
}

// A component starts after each single space, and reading a number skips blanks before it. In "1
// 2 3" the second component starts at the extra space and reads 2, the third starts at the 2
// itself and reads it again, and the fourth reads 3. A leading space repeats the first number in
// the same way.
TEST(KeywordValueTest, TextToValuesReadsSingleSpacedComponents) {
  typedef void (*Reader)(const char*, float*);
  const struct {
    const char* name;
    Reader read;
    int count;
    const char* text;
    std::vector<float> expected;
  } cases[] = {
      {"float3", Engine::StringToFloat3, 3, "1 2", {1, 2, 0}},
      {"float3 null", Engine::StringToFloat3, 3, nullptr, {0, 0, 0}},
      {"float2 extra", Engine::StringToFloat2, 2, "0.5 -3e2 7", {0.5f, -300}},
      {"float4 two spaces", Engine::StringToFloat4, 4, "1  2 3", {1, 2, 2, 3}},
      {"float4 leading space", Engine::StringToFloat4, 4, " 4 5", {4, 4, 5, 0}},
      {"matrix2 null", Engine::StringToMatrix2, 4, nullptr, {1, 0, 0, 1}},
      {"matrix2 short", Engine::StringToMatrix2, 4, "5", {5, 0, 0, 0}},
      {"matrix3 null", Engine::StringToMatrix3, 9, nullptr, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"matrix4 row", Engine::StringToMatrix4, 16, "1 2 3 4", {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"float huge", Engine::StringToFloat2, 2, "1e300 -1e300", {HUGE_VALF, -HUGE_VALF}},
  };
  for (const auto& c : cases) {
    // The prefill of 99 exposes components left unwritten: text that runs out must store zeros.
    // For a matrix, null text gives the identity, but short text such as "5" gives 5 and zeros.
    std::vector<float> out(static_cast<size_t>(c.count), 99.0f);
    c.read(c.text, out.data());
    std::vector<float> expected = c.expected;
    expected.resize(out.size(), 0.0f);
    EXPECT_EQ(out, expected) << c.name;
  }

  int ints[4] = {9, 9, 9, 9};
  Engine::StringToInt4("-7 12 99999999999", ints);
  // The third number is too large for an int and is held at INT_MAX; the absent fourth replaces
  // the 9 with 0.
  EXPECT_EQ(std::vector<int>(ints, ints + 4), (std::vector<int>{-7, 12, INT_MAX, 0}));
  EXPECT_EQ(Engine::StringToInt(nullptr), 0);
  EXPECT_EQ(Engine::StringToInt(" 42abc"), 42);
  EXPECT_FLOAT_EQ(Engine::StringToFloat("2.5"), 2.5f);
}

TEST(KeywordValueTest, ValuesToTextFitTheCallersBufferOrFail) {
  const int minusSeven = -7;
  const int four[4] = {1, -2, 3, 40};
  const float colour[4] = {1, 0.5f, 0, 1};
  const float identity[4] = {1, 0, 0, 1};
  const struct {
    const char* name;
    // Taking the value as void* lets int and float writers share one table; the lambdas capture
    // nothing, so they convert to this plain function pointer.
    char* (*write)(const void*, char*, int);
    const void* value;
    const char* expected;
  } cases[] = {
      {"int", [](const void* v, char* b, int c) { return Engine::IntToString(static_cast<const int*>(v), b, c); },
       &minusSeven, "-7"},
      {"int4", [](const void* v, char* b, int c) { return Engine::Int4ToString(static_cast<const int*>(v), b, c); },
       four, "1 -2 3 40"},
      {"float4",
       [](const void* v, char* b, int c) { return Engine::Float4ToString(static_cast<const float*>(v), b, c); },
       colour, "1.000000 0.500000 0.000000 1.000000"},
      {"matrix2",
       [](const void* v, char* b, int c) { return Engine::Matrix2ToString(static_cast<const float*>(v), b, c); },
       identity, "1.000000 0.000000 0.000000 1.000000"},
  };
  for (const auto& c : cases) {
    // The capacity counts the terminator: "-7" needs 3 bytes.
    const int exact = static_cast<int>(std::strlen(c.expected)) + 1;
    std::vector<char> buffer(64, 'x');
    EXPECT_EQ(c.write(c.value, buffer.data(), exact), buffer.data()) << c.name;
    EXPECT_STREQ(buffer.data(), c.expected) << c.name;
    // One byte short: nothing is written past the capacity and the text is refused.
    std::fill(buffer.begin(), buffer.end(), 'x');
    // For "-7" the capacity is now 2: the result is null, the buffer holds an empty string, and
    // the byte at index 2 is still x.
    EXPECT_EQ(c.write(c.value, buffer.data(), exact - 1), nullptr) << c.name;
    EXPECT_STREQ(buffer.data(), "") << c.name;
    EXPECT_EQ(buffer[static_cast<size_t>(exact - 1)], 'x') << c.name;
    EXPECT_EQ(c.write(nullptr, buffer.data(), 64), nullptr) << c.name;
    EXPECT_EQ(c.write(c.value, nullptr, 64), nullptr) << c.name;
  }

  // The longest text there is fits the advertised room.
  float extreme[16];
  // As text, -FLT_MAX takes 47 characters: a sign, 39 digits, a point and 6 decimals. Sixteen of
  // them with 15 spaces make 767, so kMaxValueText has to be 768 with the terminator.
  for (float& f : extreme) f = -FLT_MAX;
  char room[Engine::kMaxValueText];
  ASSERT_EQ(Engine::Matrix4ToString(extreme, room, Engine::kMaxValueText), room);
  EXPECT_EQ(std::strlen(room), static_cast<size_t>(Engine::kMaxValueText - 1));
}

TEST(KeywordValueTest, AWrittenValueReadsBackToSixDecimals) {
  const float values[16] = {0.1f, -2.25f, 3.333333f, 1000.5f, -0.000001f, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  char text[Engine::kMaxValueText];
  ASSERT_NE(Engine::Matrix4ToString(values, text, sizeof(text)), nullptr);
  float back[16];
  Engine::StringToMatrix4(text, back);
  // Rounding to six decimals moves a value by at most 0.0000005, which stays within the tolerance.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(back[i], values[i], 1e-6) << i;
}

}  // namespace
