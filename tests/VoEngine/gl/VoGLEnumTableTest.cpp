/*
 * Pins the table that pairs GL constant names with values, and the lookups that run over it in
 * both directions. The first test fixes the table's order, length and repeats, the next two fix
 * chosen answers of each lookup, and the last sends each row's value to a name and back. Both
 * names and values repeat in the table, so these tests also settle which row wins.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "VoEngine/src/gl/VoGLEnumTable.h"

using namespace Engine;

TEST(GLEnumTableTest, HoldsBothHeadersInOrder) {
  const SGLEnumName* table = GetGLEnumTable();
  EXPECT_STREQ(table[0].m_szName, "GL_DEPTH_BUFFER_BIT");
  // The name at index 0 comes up again here, where the second run of names begins. A row added or
  // removed before this point moves the index.
  EXPECT_STREQ(table[335].m_szName, "GL_DEPTH_BUFFER_BIT");
  EXPECT_STREQ(table[kGLEnumNameCount - 1].m_szName, "GL_INVALID_FRAMEBUFFER_OPERATION");
  EXPECT_EQ(table[kGLEnumNameCount - 1].m_nValue, 0x506u);
  std::set<uint32_t> values;
  std::set<std::string> names;
  int clampEntries = 0;
  for (int i = 0; i < kGLEnumNameCount; ++i) {
    values.insert(table[i].m_nValue);
    names.insert(table[i].m_szName);
    if (std::string(table[i].m_szName) == "GL_CLAMP") {
      ++clampEntries;
      // Reading i + 1 stays inside the table because the last row, checked above, holds a
      // different name.
      EXPECT_STREQ(table[i + 1].m_szName, "GL_CLAMP_TO_EDGE");
    }
  }
  EXPECT_EQ(kGLEnumNameCount, 635);
  // With 635 rows but 457 distinct names, 178 rows repeat a name. There are fewer values than
  // names, so some values have several names.
  EXPECT_EQ(values.size(), 448u);
  EXPECT_EQ(names.size(), 457u);
  EXPECT_EQ(clampEntries, 2);
}

TEST(GLEnumTableTest, NameToValue) {
  // Letter case is ignored, but the rest must match exactly: the trailing space in one case makes
  // the name unknown. Empty and null names give the same answer as an unlisted one.
  static const struct {
    const char* m_name;
    uint32_t m_value;
  } kCases[] = {
      {"GL_SRC_ALPHA", 0x302},       {"gl_src_alpha", 0x302},          {"GL_ONE_MINUS_SRC_ALPHA", 0x303},
      {"GL_FALSE", 0},               {"GL_TRUE", 1},                   {"GL_LEQUAL", 0x203},
      {"GL_BACK", 0x405},            {"GL_CCW", 0x901},                {"Gl_Smooth", 0x1D01},
      {"GL_LINEAR_MIPMAP_LINEAR", 0x2703}, {"GL_REPEAT", 0x2901},      {"GL_MODULATE", 0x2100},
      {"GL_TEXTURE0", 0x84C0},       {"GL_CLAMP", 0x812F},             {"GL_MIRRORED_REPEAT", 0x8370},
      {"GL_INVALID_FRAMEBUFFER_OPERATION", 0x506}, {"GL_LIGHT0", 0x4000},
      {"GL_NOT_A_NAME", kGLEnumUnknown}, {"", kGLEnumUnknown},          {"GL_SRC_ALPHA ", kGLEnumUnknown},
      {nullptr, kGLEnumUnknown},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(GetGLEnumValue(c.m_name), c.m_value) << (c.m_name != nullptr ? c.m_name : "(null)");
  }
}

TEST(GLEnumTableTest, ValueToFirstName) {
  // The first row with the value wins: 0x4000 is also GL_LIGHT0, yet comes back as
  // GL_COLOR_BUFFER_BIT.
  static const struct {
    uint32_t m_value;
    const char* m_name;
  } kCases[] = {
      {0, "GL_FALSE"},          {1, "GL_TRUE"},           {0x4000, "GL_COLOR_BUFFER_BIT"},
      {0x8009, "GL_BLEND_EQUATION"}, {0x812F, "GL_CLAMP"}, {0x302, "GL_SRC_ALPHA"},
      {0x84C0, "GL_TEXTURE0"},   {0x506, "GL_INVALID_FRAMEBUFFER_OPERATION"},
  };
  for (const auto& c : kCases) EXPECT_STREQ(GetGLEnumName(c.m_value), c.m_name) << std::hex << c.m_value;
  EXPECT_EQ(GetGLEnumName(0x12345), nullptr);
  EXPECT_EQ(GetGLEnumName(kGLEnumUnknown), nullptr);
}

TEST(GLEnumTableTest, EveryValueRoundTripsThroughItsFirstName) {
  const SGLEnumName* table = GetGLEnumTable();
  for (int i = 0; i < kGLEnumNameCount; ++i) {
    // Only values are compared, since the name found may belong to an earlier row. A value without
    // a name would pass null on and come back as kGLEnumUnknown, failing the check.
    EXPECT_EQ(GetGLEnumValue(GetGLEnumName(table[i].m_nValue)), table[i].m_nValue) << table[i].m_szName;
  }
}
