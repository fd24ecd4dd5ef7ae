// The screens' text look-ups over the running game system's language
// tables, read from the demo content.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/system/GameSystemFixture.h"

namespace {

class LanguageTextFunctionsTest : public GameSystemTest {};

// The look-ups run once before the content is loaded and again after it, so the order matters: the
// first half needs a system without tables.
TEST_F(LanguageTextFunctionsTest, TextsComeFromTheCurrentLanguagesTables) {
  char text[16];
  // No tables yet: every look-up is the empty text.
  EXPECT_EQ(std::u32string(GLI_GetLanguageText(2, 0)), U"");
  GLI_GetLanguageTextUtf8(text, sizeof text, 2, 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(std::u32string(GLI_GetLabelWText("GAME_MSG_OK")), U"");

  int loaded = 0;
  Quietly([&] { loaded = m_system->LoadResourceFromPath(ZORVO_CONTENT_DIR); });
  ASSERT_EQ(loaded, 1);
  EXPECT_EQ(std::u32string(GLI_GetLanguageText(2, 0)), U"Start");
  // A negative table id gives the empty text, whereas an unknown positive one falls back to the
  // first text.
  EXPECT_EQ(std::u32string(GLI_GetLanguageText(-1, 0)), U"");
  EXPECT_EQ(std::u32string(GLI_GetLanguageText(987654, 0)), U"Zorvo") << "no row: the table's first text";
  EXPECT_EQ(std::u32string(GLI_GetLabelWText("GAME_MSG_OK")), U"OK");
  EXPECT_EQ(std::u32string(GLI_GetLabelWText("NO_SUCH_KEY")), U"");
  EXPECT_EQ(std::u32string(GLI_GetLabelWText(nullptr)), U"");
  EXPECT_EQ(std::u32string(GLI_GetHttpText(500)), U"The server had a problem.");
  EXPECT_EQ(std::u32string(GLI_GetHttpText(123456)), U"");

  GLI_GetLanguageTextUtf8(text, sizeof text, 3, 0);
  EXPECT_STREQ(text, "Options");
  // The buffer is filled with x so that a write past the limit shows. A size of 4 leaves room for
  // three letters and the terminator.
  std::memset(text, 'x', sizeof text);
  GLI_GetLanguageTextUtf8(text, 4, 3, 0);
  EXPECT_STREQ(text, "Opt") << "cut to the buffer";
  EXPECT_EQ(text[4], 'x') << "nothing past it";
  // The buffer still holds Opt at this point, so an empty result proves that the terminator is
  // written even when there is no text.
  GLI_GetLanguageTextUtf8(text, sizeof text, -1, 0);
  EXPECT_STREQ(text, "");
  GLI_GetLanguageTextUtf8(nullptr, 8, 3, 0);  // nowhere to write: nothing happens
}

}  // namespace
