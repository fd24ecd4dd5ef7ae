// The mail boxes' text functions and their rows, without GL: send times as
// the rows show them, names and subjects shortened on character
// boundaries, other players' texts cleaned of bytes that are not UTF-8, and
// a list reply's rows read into the boxes' records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/requests/mail/CGameHttp_Mail_ListGet.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/labels/PlayerTexts.h"
#include "screens/social/mail/MailRows.h"
#include "screens/social/mail/MailTexts.h"
#include "tests/support/PinnedTimeZone.h"

namespace {

// U+FFFD, which stands for every byte that starts no character.
const std::string kMailTestBad = "\xEF\xBF\xBD";

std::string MailTestRepeat(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The rows of a "mail/list" reply's JSON as the request layer hands them
// over; the dictionary lives as long as the holder.
class CMailTestReply {
 public:
  explicit CMailTestReply(const std::string& json) {
    CWireReader::JsonPtr parsed = CWireReader::Parse(json);
    EXPECT_TRUE(parsed) << json;
    m_pReply = CGameHttpBase::ToCCDictionary(parsed.get());
  }
  ~CMailTestReply() {
    if (m_pReply != nullptr) m_pReply->release();
  }
  CMailTestReply(const CMailTestReply&) = delete;
  CMailTestReply& operator=(const CMailTestReply&) = delete;
  const cocos2d::CCArray* List() const {
    return m_pReply == nullptr ? nullptr : dynamic_cast<cocos2d::CCArray*>(m_pReply->objectForKey("mail_list"));
  }

 private:
  cocos2d::CCDictionary* m_pReply = nullptr;
};

std::string MailTestRow(const std::string& members) { return "{" + members + "}"; }

}  // namespace

TEST(MailTimeTest, LocalTimeWithoutLeadingZeros) {
  const struct {
    const char* zone;
    int64_t seconds;
    const char* text;
  } cases[] = {
      {"Asia/Shanghai", 0, "1970-1-1 8:0"},
      {"Asia/Shanghai", 1367888700, "2013-5-7 9:5"},
      {"UTC", 0, "1970-1-1 0:0"},
      {"UTC", 1367888700 + 14 * 3600 + 54 * 60, "2013-5-7 15:59"},
      // Past 2^31 seconds: the time is not cut to 32 bits.
      {"UTC", 4102444800LL, "2100-1-1 0:0"},
      {"Asia/Shanghai", -1, "1970-1-1 7:59"},
  };
  for (const auto& test : cases) {
    CPinnedTimeZone zone(test.zone);
    EXPECT_EQ(FormatMailTime(test.seconds), test.text) << test.zone << " " << test.seconds;
  }
}

TEST(MailShortenTest, NineWholeCharactersThenFiveStops) {
  const std::string chinese = "\xE4\xBD\xA0";   // 3 bytes
  const std::string accented = "\xC3\xA9";      // 2 bytes
  const std::string smile = "\xF0\x9F\x99\x82";  // 4 bytes
  const struct {
    std::string text;
    std::string shortened;
  } cases[] = {
      {"abcdefghijk", "abcdefghi....."},
      {MailTestRepeat(chinese, 10), MailTestRepeat(chinese, 9) + "....."},
      {MailTestRepeat(accented, 10), MailTestRepeat(accented, 9) + "....."},
      {MailTestRepeat(smile, 10), MailTestRepeat(smile, 9) + "....."},
      {"a\tb\nc" + chinese + accented + smile + "xyz", "a\tb\nc" + chinese + accented + smile + "x....."},
      // Ending inside a character: the piece is left out, nothing past the
      // end is read.
      {"abcdefgh\xE4\xBD", "abcdefgh....."},
      {"abc" + smile.substr(0, 3), "abc....."},
      {"short", "short....."},
      {"", "....."},
  };
  for (const auto& test : cases) {
    std::string text = test.text;
    ShortenLabelText(&text);
    EXPECT_EQ(text, test.shortened) << test.text;
  }
  // The Chinese name keeps 27 of its 30 bytes.
  std::string name = MailTestRepeat(chinese, 10);
  ShortenLabelText(&name);
  EXPECT_EQ(name.size(), 27u + 5u);
  ShortenLabelText(nullptr);
}

TEST(PlayerTextTest, BadSequencesBecomeReplacementsAndTheBoundFallsOnACharacter) {
  const std::string chinese = "\xE4\xBD\xA0";
  const struct {
    std::string text;
    size_t maxBytes;
    std::string clean;
  } cases[] = {
      {"plain " + chinese + " \xC3\xA9 \xF0\x9F\x99\x82", 100, "plain " + chinese + " \xC3\xA9 \xF0\x9F\x99\x82"},
      {"a\x80" "b", 100, "a" + kMailTestBad + "b"},                   // lone continuation
      {"\xC0\xAF", 100, kMailTestBad + kMailTestBad},                  // overlong "/"
      {"\xE0\x80\xAF", 100, MailTestRepeat(kMailTestBad, 3)},          // overlong, three bytes
      {"\xED\xA0\x80", 100, MailTestRepeat(kMailTestBad, 3)},          // surrogate
      {"\xF4\x90\x80\x80", 100, MailTestRepeat(kMailTestBad, 4)},      // past U+10FFFF
      {"ab\xE4\xBD", 100, "ab" + kMailTestBad + kMailTestBad},         // truncated at the end
      {std::string("ab\0cd", 5), 100, "ab"},                           // a zero byte ends it
      {chinese + chinese, 5, chinese},                                 // bound inside a character
      {chinese + chinese, 6, chinese + chinese},
      {"a\x80", 3, "a"},                                               // no room for the replacement
      // A body is shown whole up to the server's cap, cut on a character
      // past it.
      {std::string(kMaxMailBodyBytes, 'b'), kMaxMailBodyBytes, std::string(kMaxMailBodyBytes, 'b')},
      {MailTestRepeat(chinese, 334), kMaxMailBodyBytes, MailTestRepeat(chinese, 333)},
      {"", 10, ""},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(CleanPlayerText(test.text, test.maxBytes), test.clean) << test.text << " / " << test.maxBytes;
  }
}

TEST(PlayerTextTest, CharacterLengthsStopAtTheEnd) {
  const std::string text = "a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x99\x82\x80\xE4\xBD";
  // A byte that starts no character counts one; one that would run past
  // the end, and the end itself, none.
  const std::pair<size_t, size_t> lengths[] = {{0, 1},  {1, 2},  {3, 3},  {6, 4},
                                               {10, 1}, {11, 0}, {12, 1}, {13, 0}, {100, 0}};
  for (const auto& length : lengths) EXPECT_EQ(Utf8CharLength(text, length.first), length.second) << length.first;
}

TEST(MailRowsTest, RowsAreReadWholeCleanedAndBounded) {
  const std::string longSubject = MailTestRepeat("\xE4\xBD\xA0", 60);  // 180 bytes
  CMailTestReply reply(
      "{\"mail_list\":[" +
      MailTestRow(R"("mail_id":"7","mail_type":"1","sender_nickname":"Nightjar","sender_name":"Command",)"
                  R"("sender_uid":"8589934593","subject":"Hi","read":"0","result":"2","send_time":"4102444800")") +
      "," + MailTestRow(R"("sender_nickname":"no id","subject":"x")") + "," +
      MailTestRow(R"("mail_id":"0","sender_nickname":"zero id")") + "," +
      MailTestRow(R"("mail_id":"-3","sender_nickname":"negative id")") + "," +
      MailTestRow(R"("mail_id":"x","sender_nickname":"text id")") + ",\"not a row\"," +
      MailTestRow("\"mail_id\":\"9\",\"sender_nickname\":\"bad\x80name " + std::string(80, 'n') +
                  "\",\"subject\":\"" + longSubject + "\"") +
      "]}");
  const std::vector<SMailApplication> rows = ReadMailRows(reply.List(), ApiNames::Mail::kSenderNickname);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].m_nMailId, 7);
  EXPECT_EQ(rows[0].m_nMailType, 1);
  EXPECT_EQ(rows[0].m_strSenderNickname, "Nightjar");
  EXPECT_EQ(rows[0].m_nSenderUid, 8589934593LL);
  EXPECT_EQ(rows[0].m_strSubject, "Hi");
  EXPECT_EQ(rows[0].m_nRead, 0);
  EXPECT_EQ(rows[0].m_nResult, 2);
  EXPECT_EQ(rows[0].m_nSendTime, 4102444800LL);
  EXPECT_EQ(rows[1].m_nMailId, 9);
  EXPECT_EQ(rows[1].m_strSenderNickname, ("bad" + kMailTestBad + "name " + std::string(80, 'n')).substr(0, kMaxMailNameBytes));
  // 128 bytes hold 42 whole characters.
  EXPECT_EQ(rows[1].m_strSubject, MailTestRepeat("\xE4\xBD\xA0", 42));
  EXPECT_EQ(rows[1].m_nSenderUid, 0);
  EXPECT_EQ(rows[1].m_nSendTime, 0);
}

TEST(MailRowsTest, TheBoxNamesItsSenderKey) {
  CMailTestReply reply(R"({"mail_list":[{"mail_id":"1","sender_nickname":"Vanguard","sender_name":"Command"}]})");
  const struct {
    const char* key;
    const char* name;
  } cases[] = {{ApiNames::Mail::kSenderNickname, "Vanguard"}, {ApiNames::Mail::kSenderName, "Command"}};
  for (const auto& test : cases) {
    const std::vector<SMailApplication> rows = ReadMailRows(reply.List(), test.key);
    ASSERT_EQ(rows.size(), 1u) << test.key;
    EXPECT_EQ(rows[0].m_strSenderNickname, test.name) << test.key;
  }
}

TEST(MailRowsTest, AtMostTheServersRowsAndNoneWithoutAList) {
  std::string list;
  for (int id = 1; id <= 300; ++id) {
    list += std::string(id == 1 ? "" : ",") + "{\"mail_id\":\"" + std::to_string(id) + "\"}";
  }
  CMailTestReply reply("{\"mail_list\":[" + list + "]}");
  const std::vector<SMailApplication> rows = ReadMailRows(reply.List(), ApiNames::Mail::kSenderNickname);
  ASSERT_EQ(rows.size(), ApiNames::Mail::kMaxMails);
  EXPECT_EQ(rows.back().m_nMailId, 256);
  EXPECT_TRUE(ReadMailRows(nullptr, ApiNames::Mail::kSenderName).empty());
  CMailTestReply empty(R"({"mail_list":[]})");
  EXPECT_TRUE(ReadMailRows(empty.List(), ApiNames::Mail::kSenderName).empty());
}

// A box's list reply as the frame's dispatch hands it over: a good reply
// without a list is an empty box, not the rows of the one before.
TEST(MailRowsTest, AReplyWithoutAListLeavesNoRowsOfTheLastReply) {
  CGameHttp_Mail_ListGet* list = CGameHttp_Mail_ListGet::GetSharedInstance();
  list->StoreReply(0, "", CWireReader::Parse("{\"mail_list\":[{\"mail_id\":\"7\"}]}"), "");
  list->Dispatch();
  ASSERT_EQ(ReadMailRows(list->GetMailList(), ApiNames::Mail::kSenderNickname).size(), 1u);
  list->StoreReply(0, "", CWireReader::Parse("{\"code\":\"0\"}"), "");
  list->Dispatch();
  EXPECT_EQ(list->GetMailList(), nullptr);
  list->ClearCache();
}

TEST(MailContentTextsTest, EveryLanguageHasTheBoxesTextsInTheirForms) {
  CTableMng tables;
  ASSERT_EQ(tables.LoadLanguageTables(ZORVO_CONTENT_DIR, 0), 1);
  const char* const keys[] = {
      "GAME_UI_MAIL_LAB_UNREAD",          "GAME_UI_MAIL_LAB_FROM",
      "GAME_UI_MAIL_LAB_DATE",            "GAME_UI_MAIL_LAB_TITLE",
      "GAME_UI_MAIL_BTN_DEL_ALL",         "GAME_UI_MAIL_BTN_DELETE",
      "GAME_UI_MAIL_BTN_REPLY",           "GAME_UI_MAIL_BTN_NEGATIVE",
      "GAME_UI_MAIL_BTN_COMFIRM",         "GAME_UI_MAIL_TAB_SYSTEM",
      "GAME_UI_MAIL_TAB_PLAYER",          "GAME_UI_MAIL_TAB_APPLY",
      "GAMEU_GAMEPAD_LAB_SWITCHOVER_EMAIL_CATEGORY", "GAMEU_GAMEPAD_LAB_CHOOSE_EMAIL_LIST",
      "GAME_UI_MAIL_MSG_FULL_TITLE",      "GAME_UI_MAIL_MSG_FULL_CONTEXT",
      "GAME_UI_MAIL_MSG_ALMOST_FULL_TITLE", "GAME_UI_MAIL_MSG_ALMOST_FULL_CONTEXT",
      "GAME_UI_MAIL_MSG_DELETE_ALL_CONTENT", "GAME_UI_MAIL_MSG_DELETE_SUCCESS",
      "GAME_UI_EMAIL_APPLY_AGREE",        "GAME_UI_EMAIL_APPLY_DISAGREE",
      "UI1stHint_EMailSystem",            "UI1stHint_EMailPlayer",
      "UI1stHint_EMailApply",             "GAME_UI_USERINFO_FRIEND_TITLE",
  };
  for (const char* code : {"en_US", "zh_CN", "zh_TW", "ja_JP", "ko_KR"}) {
    const CUITexts texts(&tables, code);
    auto text = [&](const char* key) {
      char buffer[CUITexts::kBufferSize];
      texts.GetUITextByKey(buffer, sizeof buffer, key);
      return std::string(buffer);
    };
    for (const char* key : keys) EXPECT_NE(text(key), key) << code;
    // The unread line is a format of one integer.
    std::string unread;
    EXPECT_TRUE(CheckedFormat(&unread, text("GAME_UI_MAIL_LAB_UNREAD").c_str(), {3})) << code;
    EXPECT_NE(unread.find('3'), std::string::npos) << code << ": " << unread;
    // The captions run straight into their values.
    for (const char* caption : {"GAME_UI_MAIL_LAB_FROM", "GAME_UI_MAIL_LAB_DATE", "GAME_UI_MAIL_LAB_TITLE"}) {
      const std::string shown = text(caption);
      const bool separated = (shown.size() >= 2 && shown.compare(shown.size() - 2, 2, ": ") == 0) ||
                             (shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "\xEF\xBC\x9A") == 0);
      EXPECT_TRUE(separated) << code << " " << caption << ": '" << shown << "'";
    }
    for (const char* full : {"GAME_UI_MAIL_MSG_FULL_CONTEXT", "GAME_UI_MAIL_MSG_ALMOST_FULL_CONTEXT"}) {
      EXPECT_NE(text(full).find("256"), std::string::npos) << code << " " << full;
    }
  }
}
