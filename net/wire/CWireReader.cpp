/*
 * Parses JSON text with json-c and reads typed members out of the resulting tree. Parse refuses
 * oversized, malformed, null and non-finite input and hands back an owning pointer. The Read
 * methods borrow an object, check member types before converting, and return false when a member
 * is missing or unsuitable. They write their outputs only when they return true, so a caller's
 * earlier value survives a refusal.
 */
#include "net/wire/CWireReader.h"

#include <json-c/json.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "net/wire/ApiNames.h"

namespace {

// json-c takes NaN and Infinity even when strict; JSON has neither.
bool WireHasOnlyFiniteNumbers(json_object* value) {
  // Walks arrays and objects recursively; Parse limits nesting to kMaxDepth, which bounds the
  // recursion. A JSON null is a null pointer here, reports json_type_null and passes through the
  // default case.
  switch (json_object_get_type(value)) {
    case json_type_double: return std::isfinite(json_object_get_double(value));
    case json_type_array: {
      const size_t count = json_object_array_length(value);
      for (size_t i = 0; i < count; ++i) {
        if (!WireHasOnlyFiniteNumbers(json_object_array_get_idx(value, i))) return false;
      }
      return true;
    }
    case json_type_object: {
      json_object_object_foreach(value, key, member) {
        (void)key;
        if (!WireHasOnlyFiniteNumbers(member)) return false;
      }
      return true;
    }
    default: return true;
  }
}

}  // namespace

// Drops one reference; json-c frees the tree when that was the last one.
void CWireReader::SRelease::operator()(json_object* value) const { json_object_put(value); }

CWireReader::JsonPtr CWireReader::Parse(const std::string& json, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return JsonPtr();
  };
  if (json.size() > ApiNames::kMaxBodyBytes) return fail("too large");
  json_tokener* tokener = json_tokener_new_ex(kMaxDepth);
  if (!tokener) return fail("out of memory");
  json_tokener_set_flags(tokener, JSON_TOKENER_STRICT);
  JsonPtr value(json_tokener_parse_ex(tokener, json.data(), static_cast<int>(json.size())));
  // The error and the end position live in the tokener, so both must be read before it is freed.
  // The parsed value is owned separately, and value releases it on each early return below.
  const json_tokener_error error = json_tokener_get_error(tokener);
  const size_t end = json_tokener_get_parse_end(tokener);
  json_tokener_free(tokener);
  if (error != json_tokener_success) {
    // json_tokener_continue means the input ended inside a value, such as {"a":1 without its
    // closing brace.
    return fail(error == json_tokener_continue ? "truncated" : json_tokener_error_desc(error));
  }
  for (size_t i = end; i < json.size(); ++i) {
    const char c = json[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return fail("bytes after the value");
  }
  // A literal null parses to a null pointer too.
  if (!value) return fail("null");
  if (!WireHasOnlyFiniteNumbers(value.get())) return fail("not a number");
  return value;
}

bool CWireReader::ReadReplyHead(const json_object* reply, int32_t& code, std::string& msg) {
  if (!json_object_is_type(reply, json_type_object)) return false;
  json_object* codeValue = nullptr;
  json_object* msgValue = nullptr;
  if (!json_object_object_get_ex(reply, ApiNames::kCode, &codeValue) ||
      !json_object_object_get_ex(reply, ApiNames::kMsg, &msgValue)) {
    return false;
  }
  // A member set to null is found by the lookups but fails these type tests.
  if (!json_object_is_type(codeValue, json_type_int) || !json_object_is_type(msgValue, json_type_string)) return false;
  // Cleared first, since a stale errno from an earlier call would make a good number look out of
  // range.
  errno = 0;
  const int64_t wide = json_object_get_int64(codeValue);
  if (errno != 0 || wide < INT32_MIN || wide > INT32_MAX) return false;
  code = static_cast<int32_t>(wide);
  msg.assign(json_object_get_string(msgValue), static_cast<size_t>(json_object_get_string_len(msgValue)));
  return true;
}

// Accepts a string or an integer, so 42 and "42" both give "42"; other types are refused.
bool CWireReader::ReadText(const json_object* object, const char* key, std::string& text) {
  json_object* value = nullptr;
  if (!json_object_is_type(object, json_type_object) || !json_object_object_get_ex(object, key, &value)) return false;
  if (json_object_is_type(value, json_type_string)) {
    // The explicit length keeps text after an embedded zero byte, which a plain C-string copy
    // would cut off.
    text.assign(json_object_get_string(value), static_cast<size_t>(json_object_get_string_len(value)));
    return true;
  }
  if (json_object_is_type(value, json_type_int)) {
    text = std::to_string(static_cast<long long>(json_object_get_int64(value)));
    return true;
  }
  return false;
}

bool CWireReader::ReadInt64(const json_object* object, const char* key, int64_t& value) {
  json_object* member = nullptr;
  if (!json_object_is_type(object, json_type_object) || !json_object_object_get_ex(object, key, &member)) return false;
  if (json_object_is_type(member, json_type_int)) {
    errno = 0;
    const int64_t read = json_object_get_int64(member);
    if (errno != 0) return false;
    value = read;
    return true;
  }
  if (!json_object_is_type(member, json_type_string)) return false;
  const char* text = json_object_get_string(member);
  if (static_cast<size_t>(json_object_get_string_len(member)) != std::char_traits<char>::length(text) || !*text) {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  const long long read = std::strtoll(text, &end, 10);
  // The whole string must be consumed: "12a" leaves end at 'a' and is refused, while a value
  // beyond the long long range sets errno.
  if (errno != 0 || *end != '\0') return false;
  value = read;
  return true;
}
