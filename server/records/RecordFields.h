#pragma once
// Reading and writing the values of a stored player record (a json-c tree).
// A number may have come as a JSON number or as its decimal text; a value
// written back keeps the form it had.
#include <cstdint>
#include <string>

struct json_object;

namespace RecordFields {

// The member as an integer; `fallback` when absent or not an integer.
int64_t Int(const json_object* object, const char* key, int64_t fallback = 0);
// The member as text; empty when absent or not text.
std::string Text(const json_object* object, const char* key);
// Sets the member, as text when it was text, else as a JSON number.
void SetInt(json_object* object, const char* key, int64_t value);
// The member when it has that type, else null.
json_object* Object(json_object* object, const char* key);
json_object* List(json_object* object, const char* key);
// The list member, added empty in place of anything else under its key.
json_object* EnsureList(json_object* object, const char* key);
// The value clamped to the 32-bit range the client keeps.
int64_t Clamp32(int64_t value);
// A stored count plus a bounded amount (at most 2^31 either way), clamped;
// a stored count out of range counts as its clamped value.
int64_t AddClamped(int64_t stored, int64_t amount);

}  // namespace RecordFields
