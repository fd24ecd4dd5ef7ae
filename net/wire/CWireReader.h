#pragma once
// Reads JSON from the other side: one strict JSON value, nothing after it
// but white space, nested at most kMaxDepth deep.
#include <cstdint>
#include <memory>
#include <string>

struct json_object;

class CWireReader {
 public:
  struct SRelease {
    void operator()(json_object* value) const;
  };
  using JsonPtr = std::unique_ptr<json_object, SRelease>;
  static constexpr int kMaxDepth = 32;

  // Null (and `why` says which rule failed) when the text is not one JSON value.
  static JsonPtr Parse(const std::string& json, std::string* why = nullptr);
  // A reply's head: an object with an integer "code" that fits 32 bits and a
  // text "msg".
  static bool ReadReplyHead(const json_object* reply, int32_t& code, std::string& msg);
  // A member's text whether it came as a string or a number; false when absent
  // or of another type.
  static bool ReadText(const json_object* object, const char* key, std::string& text);
  // A member as a 64-bit integer from a JSON integer or a decimal string.
  static bool ReadInt64(const json_object* object, const char* key, int64_t& value);
};
