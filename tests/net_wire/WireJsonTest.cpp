/*
 * Pins down how JSON is written for the wire and read back. The writer builds objects and arrays
 * by chained calls and nests them by moving one writer into another. The reader first parses a
 * whole text, then fetches typed fields from the parsed value. Integer fields may be numbers or
 * decimal text, but a reply's code must be a JSON number, so the two read paths accept different
 * input.
 */
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <string>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "net/wire/CWireWriter.h"

namespace {

TEST(WireJsonTest, WriterKeepsInsertionOrderAndWritesScalarsAsText) {
  CWireWriter task;
  task.SetInt("task_id", 7).Set("target_a", "3");
  CWireWriter list = CWireWriter::Array();
  // Child writers are handed over by move, so task and later list must not be used afterwards.
  list.AppendValue(std::move(task)).Append("x");
  CWireWriter fields;
  fields.Set("zeta", "z").SetInt(ApiNames::kUid, 9000000000LL).Set("alpha", "a\"\\/\n").SetValue("task_list",
                                                                                                 std::move(list));
  // Setting a key again keeps its place.
  fields.Set("zeta", "last");
  // The uid needs more than 32 bits, and SetInt puts it in quotes. Quote, backslash and newline
  // are escaped, the slash is not.
  EXPECT_EQ(fields.ToJson(),
            "{\"zeta\":\"last\",\"uid\":\"9000000000\",\"alpha\":\"a\\\"\\\\/\\n\","
            "\"task_list\":[{\"task_id\":\"7\",\"target_a\":\"3\"},\"x\"]}");
  CWireWriter reply;
  // SetJsonInt writes a bare number where SetInt would write text; ReadReplyHead accepts only the
  // bare form.
  reply.SetJsonInt(ApiNames::kCode, -1).Set(ApiNames::kMsg, "");
  EXPECT_EQ(reply.ToJson(), "{\"code\":-1,\"msg\":\"\"}");
}

TEST(WireJsonTest, ReaderTakesOneStrictValue) {
  const struct {
    std::string json;
    bool ok;
  } cases[] = {
      {"{\"a\":[1,2,{\"b\":null}]} \r\n", true},
      {"[]", true},
      {"", false},
      {"{\"a\":1", false},                // truncated
      {"{\"a\":1} x", false},             // bytes after the value
      {"{\"a\":1}{}", false},             // two values
      {"{\"a\":NaN}", false},
      {"null", false},
      {std::string(40, '[') + std::string(40, ']'), false},  // deeper than allowed
      {"{\"a\":\"\\u0000\"}", true},
      {std::string("{\"a\":\"\0\"}", 9), false},  // a raw control byte in a text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string why;
    const CWireReader::JsonPtr value = CWireReader::Parse(c.json, &why);
    EXPECT_EQ(value != nullptr, c.ok) << why;
    // A reason is given exactly when there is no value. json-c represents null as a null pointer,
    // so a bare null could not be told from a failure; inside an object it is accepted.
    EXPECT_EQ(why.empty(), c.ok);
  }
}

TEST(WireJsonTest, ReplyHeadNeedsIntegerCodeAndTextMsg) {
  const struct {
    const char* json;
    bool ok;
    int32_t code;
  } cases[] = {
      {"{\"code\":0,\"msg\":\"ok\"}", true, 0},
      {"{\"msg\":\"\",\"code\":-5}", true, -5},
      {"{\"code\":307401,\"msg\":\"\"}", true, 307401},
      {"{\"code\":\"0\",\"msg\":\"\"}", false, 0},
      {"{\"code\":0}", false, 0},
      {"{\"msg\":\"\"}", false, 0},
      {"{\"code\":1.5,\"msg\":\"\"}", false, 0},
      {"{\"code\":4294967296,\"msg\":\"\"}", false, 0},
      {"{\"code\":0,\"msg\":3}", false, 0},
      {"[0,\"\"]", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const CWireReader::JsonPtr value = CWireReader::Parse(c.json);
    // Each row is valid JSON, so a refusal below comes from ReadReplyHead itself. 4294967296 is 2
    // to the power 32 and would turn into code 0 if it were cut to 32 bits.
    ASSERT_TRUE(value);
    int32_t code = 99;
    std::string msg;
    EXPECT_EQ(CWireReader::ReadReplyHead(value.get(), code, msg), c.ok);
    // The code column means nothing in refused rows.
    if (c.ok) {
      EXPECT_EQ(code, c.code);
    }
  }
}

TEST(WireJsonTest, ReadsIntegersFromNumbersOrDecimalText) {
  const CWireReader::JsonPtr value =
      CWireReader::Parse("{\"a\":\"9000000000\",\"b\":-3,\"c\":\"12x\",\"d\":\"\",\"e\":true,\"f\":\"99999999999999999999\"}");
  ASSERT_TRUE(value);
  int64_t read = 0;
  EXPECT_TRUE(CWireReader::ReadInt64(value.get(), "a", read));
  EXPECT_EQ(read, 9000000000LL);
  EXPECT_TRUE(CWireReader::ReadInt64(value.get(), "b", read));
  EXPECT_EQ(read, -3);
  // In order: a trailing letter, no digits, a boolean, a value above the int64 maximum of
  // 9223372036854775807, and an absent key.
  for (const char* refused : {"c", "d", "e", "f", "missing"}) {
    EXPECT_FALSE(CWireReader::ReadInt64(value.get(), refused, read)) << refused;
  }
  std::string text;
  // Conversion works the other way too: a number reads as its decimal text, while a boolean is
  // refused.
  EXPECT_TRUE(CWireReader::ReadText(value.get(), "b", text));
  EXPECT_EQ(text, "-3");
  EXPECT_FALSE(CWireReader::ReadText(value.get(), "e", text));
}

}  // namespace
