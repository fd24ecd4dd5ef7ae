/*
 * Checks the level design writer from both sides: text parsed into waypoints, triggers and
 * scripts, and a script put together in code and written as bytes. The parsing tests go through
 * Parse and then look at the writer's lists or at the error. The tags of nested ifs get the
 * closest look, since they alone tell which block a statement belongs to.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/lib/CLevelDesignWriter.h"

namespace {

using tools::CLevelDesignWriter;

// The stream lives only for this call; what was parsed stays in the writer, the reason for a
// refusal in error.
bool Parse(const std::string& text, CLevelDesignWriter* writer, std::string* error) {
  std::istringstream in(text);
  return writer->ParseText(in, error);
}

TEST(LevelDesignWriterTest, TheTextFormNestsIfsIntoBranchTags) {
  CLevelDesignWriter writer;
  std::string error;
  ASSERT_TRUE(Parse("waypoint 2004 7 -1 1 2 3 0x8001 i:5 f:0.5 s:spawn t:3 -> 8 9\n"
                    "trigger 4 300 0 1 0 -1 2 2 2 1.5 0x0421\n"
                    "script 100\n"
                    "  20301 s:demo.bmap3d   # the map\n"
                    "  if 5\n"
                    "    10001\n"
                    "    if 6\n"
                    "      10002\n"
                    "    end\n"
                    "  else\n"
                    "    10003\n"
                    "  end\n"
                    "  call 7\n"
                    "  return 1\n"
                    "endscript\n",
                    &writer, &error))
      << error;
  ASSERT_EQ(writer.GetWaypoints().size(), 1u);
  const CLevelDesignWriter::SWaypoint& waypoint = writer.GetWaypoints()[0];
  EXPECT_EQ(waypoint.flags, 0x8001);
  // The numbers after "->" are the links.
  EXPECT_EQ(waypoint.links, (std::vector<int32_t>{8, 9}));
  ASSERT_EQ(waypoint.args.size(), 4u);
  EXPECT_EQ(waypoint.args[2].text, "spawn");
  EXPECT_EQ(waypoint.args[3].type, 3);
  ASSERT_EQ(writer.GetTriggers().size(), 1u);
  EXPECT_EQ(writer.GetTriggers()[0].flags, 0x0421);

  // (op, tag): the top level 0x10000, the then-part of depth d d|0x10000,
  // its else-part d; an if and its end carry the tag of their block.
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {20301, 0x10000}, {1, 0x10000}, {10001, 0x10001}, {1, 0x10001}, {10002, 0x10002},
      {3, 0x10001},     {10003, 1},   {3, 0x10000},     {101, 0x10000}, {100, 0x10000}};
  ASSERT_EQ(writer.GetScripts().size(), 1u);
  const auto& statements = writer.GetScripts()[0].statements;
  // Ten statements come from the text: "else" adds none of its own and shows only in the tag, as
  // in {10003, 1}. An if becomes op 1 and its end op 3, the call 101 and the return 100.
  ASSERT_EQ(statements.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(statements[i].op, expected[i].first);
    EXPECT_EQ(statements[i].tag, expected[i].second);
  }
}

TEST(LevelDesignWriterTest, BadTextIsReportedWithItsLine) {
  struct SCase {
    const char* text;
    const char* error;
  };
  const SCase cases[] = {
      {"script 1\n  if 2\nendscript\n", "line 3: script 1 ends inside an if"},
      {"script 1\n  return 1\n", "script 1 has no endscript"},
      {"script 1\n  end\nendscript\n", "line 2: bad \"end\" statement"},
      {"waypoint 1 2 3 0 0 0 1 x:4\n", "line 1: bad \"waypoint\" statement"},
      {"trigger 1 2 0 0 0 -1 1 1 1 0 0x10000\n", "line 1: bad \"trigger\" statement"},
      {"door 1\n", "line 1: unknown statement \"door\""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    CLevelDesignWriter writer;
    std::string error;
    EXPECT_FALSE(Parse(c.text, &writer, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(LevelDesignWriterTest, StringsGoIntoThePoolOnce) {
  CLevelDesignWriter writer;
  writer.AddScript(CLevelDesignWriter::CScriptBuilder(1)
                       .Action(20301, {CLevelDesignWriter::String("ab")})
                       .Action(20301, {CLevelDesignWriter::String("ab")}));
  const std::vector<uint8_t> bytes = writer.Write();
  // Pool length 4 + "ab\0".
  ASSERT_GE(bytes.size(), 7u);
  // The length counts its own four bytes: 4 + 3 = 7. A second copy of "ab" would make it 10.
  EXPECT_EQ(bytes[0], 7);
  // Building the string from a plain pointer stops at the first zero, so this also checks the
  // terminator after "ab".
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 4), "ab");
}

}  // namespace
