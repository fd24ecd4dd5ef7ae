#pragma once
// Reading the members of the server's settings ("server.json", a json-c
// tree): an integer member within its range, absent leaving the value as it
// is, anything else refused with a message that names the member and its
// range after `where` (the place, e.g. "\"shop\": "); a text member the
// same way within its byte bound (a zero byte refused); a list member of at
// most `most` entries (`what` names them in the message), absent leaving
// `list` null.
#include <cstddef>
#include <cstdint>
#include <string>

struct json_object;

namespace SettingFields {

bool ReadInt(json_object* object, const char* key, int64_t low, int64_t high, int64_t& value,
             const std::string& where, std::string& error);
bool ReadInt(json_object* object, const char* key, int64_t low, int64_t high, int32_t& value,
             const std::string& where, std::string& error);
bool ReadText(json_object* object, const char* key, size_t maxBytes, std::string& value, const std::string& where,
              std::string& error);
bool ReadList(json_object* object, const char* key, size_t most, const char* what, json_object*& list,
              const std::string& where, std::string& error);

}  // namespace SettingFields
