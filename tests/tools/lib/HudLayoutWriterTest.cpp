/*
 * Checks how the text form of a HUD layout becomes XML, and which texts are refused. Both tests
 * call ReadText and then MakeXml; the first compares the complete output, the second the exact
 * error and the output left after a failure. Any change to indentation, attribute order or message
 * wording therefore shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/lib/CHudLayoutWriter.h"

namespace {

TEST(HudLayoutWriterTest, WritesNestedEscapedXml) {
  tools::CHudLayoutWriter writer;
  // The text has no closing statements: "control d" ends the element, status and control before
  // it, and "scene T" ends scene S. The order of the statements alone makes the nesting.
  ASSERT_TRUE(writer.ReadText("scene S position=\"1 -2\"  # a comment\ncontrol c active_area=\"0 0 4 4\"\n"
                              "status normal\nelement e text=\"a<b & \\\"c\\\"\\nd\" text_color=\"1 0.5 0 1\"\n"
                              "control d\nscene T\n"))
      << writer.GetError();
  // The line break in the text must come out as &#x0A;, because an XML parser turns a raw one
  // inside an attribute into a space.
  EXPECT_EQ(writer.MakeXml(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UILayout>\n"
            "  <UIScene name=\"S\" position=\"1 -2\">\n"
            "    <UIControl name=\"c\" active_area=\"0 0 4 4\">\n"
            "      <UIControlStatus name=\"normal\">\n"
            "        <UIControlElement name=\"e\" text=\"a&lt;b &amp; &quot;c&quot;&#x0A;d\" text_color=\"1 0.5 0 1\">\n"
            "        </UIControlElement>\n"
            "      </UIControlStatus>\n"
            "    </UIControl>\n"
            "    <UIControl name=\"d\">\n"
            "    </UIControl>\n"
            "  </UIScene>\n"
            "  <UIScene name=\"T\">\n"
            "  </UIScene>\n"
            "</UILayout>\n");
}

TEST(HudLayoutWriterTest, RefusesWhatTheReaderWouldNotTakeWithSourceAndLine) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"scene S\ncontrol c colour=1", "hud.txt:2: unknown attribute \"colour\" of control"},
      {"scene S position=\"1\"", "hud.txt:1: \"position\" wants 2 number(s)"},
      {"scene S\ncontrol c active_area=\"0 0 4 x\"", "hud.txt:2: \"active_area\" has \"x\", not a number"},
      {"scene S\n\ncontrol c layer=1.5.2", "hud.txt:3: \"layer\" has \"1.5.2\", not a number"},
      {"scene S width=99999999999", "hud.txt:1: \"width\" has \"99999999999\", not a number"},
      {"control c", "hud.txt:1: control \"c\" outside a scene"},
      {"scene S\nelement e", "hud.txt:2: element \"e\" outside a status"},
      {"scene S\ncontrol c\nstatus s text=x", "hud.txt:3: unknown attribute \"text\" of status"},
      {"scene S text=\"open", "hud.txt:1: the text of \"text\" is not closed"},
      {"scene S loose", "hud.txt:1: \"loose\" is not name=value"},
      {"window W", "hud.txt:1: unknown statement \"window\""},
  };
  for (const auto& c : cases) {
    tools::CHudLayoutWriter writer;
    EXPECT_FALSE(writer.ReadText(c.source, "hud.txt")) << c.source;
    EXPECT_EQ(writer.GetError(), c.error) << c.source;
    EXPECT_EQ(writer.MakeXml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UILayout>\n</UILayout>\n");
  }
}

}  // namespace
