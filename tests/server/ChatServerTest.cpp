// The chat's and the news board's settings as the server reads them and
// refuses them, and the chat's check of a line's text.
#include <gtest/gtest.h>

#include <string>

#include "net/wire/CWireReader.h"
#include "server/handlers/social/CChatHandlers.h"
#include "server/rules/CChatSettings.h"
#include "server/rules/CNewsSettings.h"

namespace {

// A text that is not JSON is reported here and the empty pointer is still returned, since an
// ASSERT cannot be used in a function that returns a value. Callers may write Root(...).get()
// inside a call: the temporary owner lives until that whole expression ends.
CWireReader::JsonPtr Root(const std::string& json) {
  CWireReader::JsonPtr root = CWireReader::Parse(json);
  EXPECT_TRUE(root) << json;
  return root;
}

}  // namespace

TEST(ChatServerTest, ChatSettingsReadTheirKeysAndKeepDefaults) {
  CChatSettings settings;
  std::string error;
  ASSERT_TRUE(settings.Parse(Root("{}").get(), error)) << error;
  EXPECT_EQ(settings.freeShouts, CChatSettings::kDefaultFreeShouts);
  EXPECT_EQ(settings.shoutPrice, CChatSettings::kDefaultShoutPrice);
  ASSERT_TRUE(settings.Parse(
      Root(R"({"chat":{"free_world_shouts":0},"config_info":{"chat_global_pay_point":12}})").get(), error))
      << error;
  // Zero free shouts is a value the settings accept; the refusals below begin at -1.
  EXPECT_EQ(settings.freeShouts, 0);
  EXPECT_EQ(settings.shoutPrice, 12);
  for (const char* bad : {R"({"chat":{"free_world_shouts":-1}})", R"({"chat":{"free_world_shouts":"3"}})",
                          R"({"config_info":{"chat_global_pay_point":-5}})"}) {
    // Cleared before each case, so a message left by the case before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(settings.Parse(Root(bad).get(), error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ChatServerTest, NewsItemsAreShownByZoneAndBadItemsStopTheStart) {
  CNewsSettings news;
  std::string error;
  ASSERT_TRUE(news.Parse(Root(R"({"news":[{"news_id":4,"zone_id":0,"subject":"all"},)"
                              R"({"news_id":9,"zone_id":2,"subject":"two","body":"b","redirect":3,"img_tag":"p"}]})")
                             .get(),
                         error))
      << error;
  // Item 4 has zone 0 and is shown in every zone asked here; item 9 belongs to zone 2. Zone 1
  // therefore gets one item and zone 2 gets both, with item 9 second.
  EXPECT_EQ(news.ForZone(1).size(), 1u);
  ASSERT_EQ(news.ForZone(2).size(), 2u);
  EXPECT_EQ(news.ForZone(2)[1]->redirect, 3);
  EXPECT_EQ(news.Find(5), nullptr);
  // Parsing settings without news into the same object must empty the list that the first parse
  // filled.
  ASSERT_TRUE(news.Parse(Root("{}").get(), error));
  EXPECT_TRUE(news.items.empty());

  const std::string longSubject(512, 's');
  const std::string bad[] = {
      R"({"news":{}})",
      R"({"news":[3]})",
      R"({"news":[{"subject":"no id"}]})",
      R"({"news":[{"news_id":0}]})",
      R"({"news":[{"news_id":1},{"news_id":1}]})",
      R"({"news":[{"news_id":1,"zone_id":-1}]})",
      R"({"news":[{"news_id":1,"subject":7}]})",
      R"({"news":[{"news_id":1,"subject":")" + longSubject + R"("}]})",
  };
  for (const std::string& json : bad) {
    error.clear();
    EXPECT_FALSE(news.Parse(Root(json).get(), error)) << json;
    EXPECT_FALSE(error.empty()) << json;
  }
}

TEST(ChatServerTest, OnlyWholeUtf8WithoutZeroBytesIsALine) {
  const struct {
    // A std::string, not a char pointer, because the zero byte case needs its length of 9 given;
    // read as a C string it would end after "zero" and look like a good line.
    std::string text;
    bool clean;
  } cases[] = {
      {"plain", true},
      {"caf\xC3\xA9 \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x99\x82", true},
      {std::string("zero\0byte", 9), false},
      {"cut \xE4\xBD", false},
      {"lone \x80", false},
      {"overlong \xC0\xAF", false},
      {"overlong \xE0\x80\xAF", false},
      {"surrogate \xED\xA0\x80", false},
      {"past the last \xF4\x90\x80\x80", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CChatHandlers::IsCleanUtf8(c.text), c.clean) << c.text;
}
