/*
 * Checks one settings member at a time and writes the caller's value only after it has passed, so
 * a default set beforehand survives both an absent member and a refusal. A null object counts as
 * having no members, which lets a caller pass an absent section straight in.
 */
#include "server/SettingFields.h"

#include <json-c/json.h>

namespace SettingFields {

bool ReadInt(json_object* object, const char* key, int64_t low, int64_t high, int64_t& value,
             const std::string& where, std::string& error) {
  json_object* member = nullptr;
  if (object == nullptr || !json_object_object_get_ex(object, key, &member)) return true;
  // json-c converts other types here, so the text "5" would yield 5; the type test below is what
  // refuses it. A JSON null counts as present and is refused too.
  const int64_t number = json_object_get_int64(member);
  if (!json_object_is_type(member, json_type_int) || number < low || number > high) {
    error = where + "\"" + key + "\" must be an integer from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  value = number;
  return true;
}

// `wide` starts from the current value, so an absent member writes the same number back. The
// bounds must fit 32 bits for the cast to keep the value.
bool ReadInt(json_object* object, const char* key, int64_t low, int64_t high, int32_t& value,
             const std::string& where, std::string& error) {
  int64_t wide = value;
  if (!ReadInt(object, key, low, high, wide, where, error)) return false;
  value = static_cast<int32_t>(wide);
  return true;
}

bool ReadText(json_object* object, const char* key, size_t maxBytes, std::string& value, const std::string& where,
              std::string& error) {
  json_object* member = nullptr;
  if (object == nullptr || !json_object_object_get_ex(object, key, &member)) return true;
  const size_t bytes = json_object_is_type(member, json_type_string) ? json_object_get_string_len(member) : 0;
  if (!json_object_is_type(member, json_type_string) || bytes > maxBytes ||
      std::string(json_object_get_string(member), bytes).find('\0') != std::string::npos) {
    error = where + "\"" + key + "\" must be a text of at most " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  value.assign(json_object_get_string(member), bytes);
  return true;
}

bool ReadList(json_object* object, const char* key, size_t most, const char* what, json_object*& list,
              const std::string& where, std::string& error) {
  list = nullptr;
  json_object* member = nullptr;
  if (object == nullptr || !json_object_object_get_ex(object, key, &member)) return true;
  if (!json_object_is_type(member, json_type_array) || json_object_array_length(member) > most) {
    error = where + "\"" + key + "\" must be a list of at most " + std::to_string(most) +
            (what != nullptr && what[0] != '\0' ? std::string(" ") + what : std::string());
    return false;
  }
  // The list is borrowed from the settings tree: no reference is taken, so it is valid only while
  // that tree lives.
  list = member;
  return true;
}

}  // namespace SettingFields
