/*
 * Reads and replaces single members of json-c objects for the record code. Object and List hand
 * out borrowed pointers that stay valid only while the parent keeps the member, so callers must
 * not release them.
 */
#include "server/records/RecordFields.h"

#include <json-c/json.h>

#include <string>

#include "net/wire/CWireReader.h"

namespace RecordFields {

int64_t Int(const json_object* object, const char* key, int64_t fallback) {
  int64_t value = 0;
  return CWireReader::ReadInt64(object, key, value) ? value : fallback;
}

std::string Text(const json_object* object, const char* key) {
  json_object* value = nullptr;
  if (!json_object_object_get_ex(object, key, &value) || !json_object_is_type(value, json_type_string)) return "";
  return json_object_get_string(value);
}

void SetInt(json_object* object, const char* key, int64_t value) {
  json_object* old = nullptr;
  // The old type has to be read before the add below, which releases the old value. A level stored
  // as "12" thus becomes "13" and stays text, while a number stays a number.
  bool asText = json_object_object_get_ex(object, key, &old) && json_object_is_type(old, json_type_string);
  json_object_object_add(object, key,
                         asText ? json_object_new_string(std::to_string(static_cast<long long>(value)).c_str())
                                : json_object_new_int64(value));
}

json_object* Object(json_object* object, const char* key) {
  json_object* member = nullptr;
  if (!json_object_object_get_ex(object, key, &member) || !json_object_is_type(member, json_type_object)) return nullptr;
  return member;
}

json_object* List(json_object* object, const char* key) {
  json_object* member = nullptr;
  if (!json_object_object_get_ex(object, key, &member) || !json_object_is_type(member, json_type_array)) return nullptr;
  return member;
}

// A member of another type counts as absent and is replaced by the empty list.
json_object* EnsureList(json_object* object, const char* key) {
  json_object* list = List(object, key);
  if (list == nullptr) {
    list = json_object_new_array();
    json_object_object_add(object, key, list);
  }
  return list;
}

int64_t Clamp32(int64_t value) {
  if (value > 2147483647LL) return 2147483647LL;
  if (value < -2147483648LL) return -2147483648LL;
  return value;
}

// Both inputs are clamped first so that their sum cannot overflow 64 bits; 2147483600 plus 100
// then gives 2147483647.
int64_t AddClamped(int64_t stored, int64_t amount) { return Clamp32(Clamp32(stored) + Clamp32(amount)); }

}  // namespace RecordFields
