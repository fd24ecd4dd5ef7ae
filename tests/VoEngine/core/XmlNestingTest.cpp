/*
 * Pins the depth XmlNestingDepth reports for short texts, a null pointer and a generated text that
 * must exceed kMaxXmlNesting.
 */
#include <gtest/gtest.h>

#include <string>

#include "VoEngine/src/core/VoXmlNesting.h"

namespace {

TEST(XmlNestingTest, CountsOpenElementsAndSkipsWhatIsNoElement) {
  const struct {
    const char* text;
    // The deepest point reached, not the depth at the end: "<a><b/></a>" closes fully and still
    // gives 2. Surplus end tags do not count below zero, so "</a></a><a>" gives 1.
    int depth;
  } cases[] = {
      {"", 0},
      {"plain text", 0},
      {"<a/>", 1},
      {"<a><b/></a>", 2},
      {"<a><b></b><c><d x=\"1\"/></c></a>", 3},
      {"<?xml version=\"1.0\"?><a><!-- <b><c><d> --><![CDATA[<e><f>]]></a>", 1},
      {"<a x=\"/>\" y='>'><b>", 2},  // quoted values hide their '>' and "/>"
      {"<a><b></a></b><c>", 2},
      {"</a></a><a>", 1},
      {"<a><b", 2},  // cut off inside a tag
  };
  for (const auto& item : cases) EXPECT_EQ(Engine::XmlNestingDepth(item.text), item.depth) << item.text;
  EXPECT_EQ(Engine::XmlNestingDepth(nullptr), 0);
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "<a x='1'>";
  EXPECT_EQ(Engine::XmlNestingDepth(deep.c_str()), 1000);
  EXPECT_GT(Engine::XmlNestingDepth(deep.c_str()), Engine::kMaxXmlNesting);
}

}  // namespace
