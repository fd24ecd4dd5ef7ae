/*
 * Turns a request's JSON object into texts by name and lists of rows by name, and reads integers
 * out of those texts on demand. Parse fills both maps or leaves both empty; the getters only look
 * things up, so what they return by reference or pointer holds until the next Parse. Numbers stay
 * text until asked for: Int falls back quietly on a bad one, while IntIn, RowIntIn and
 * FirstBadNumber let the caller notice it.
 */
#include "server/http/CRequestFields.h"

#include <json-c/json.h>

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"

namespace {

struct SNumericField {
  const char* name;
  int64_t low;
  int64_t high;
};

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();

// The integer fields requests carry (all sent as text) and their ranges.
const SNumericField kNumericFields[] = {
    {ApiNames::kUid, 0, std::numeric_limits<int64_t>::max()},
    {ApiNames::kClientTime, 0, std::numeric_limits<int64_t>::max()},
    {"account_type", kInt32Min, kInt32Max},
    {"game_type", kInt32Min, kInt32Max},
    {"game_lvl", kInt32Min, kInt32Max},
    {"area_id", kInt32Min, kInt32Max},
    {"zone_id", kInt32Min, kInt32Max},
    {"avatar_id", kInt32Min, kInt32Max},
};

bool WholeInteger(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  // The longest int64_t, "-9223372036854775808", has 20 characters.
  if (text.empty() || text.size() > 20) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A minus counts only in front of a digit. Checking by hand refuses "+5", " 5" and "5x", which
    // strtoll would accept in whole or in part.
    if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-' && text.size() > 1)) return false;
  }
  // strtoll clamps a number that is too large and tells of it only through errno, which it does
  // not reset itself: "9223372036854775808" passes the length check and is caught here.
  errno = 0;
  value = strtoll(text.c_str(), nullptr, 10);
  return errno == 0 && value >= low && value <= high;
}

// Texts and numbers only; a number keeps the text it was written with.
bool ScalarText(json_object* value, std::string& text) {
  if (json_object_is_type(value, json_type_string)) {
    text.assign(json_object_get_string(value), static_cast<size_t>(json_object_get_string_len(value)));
    return true;
  }
  // 5 becomes "5" and 5.0 becomes "5.0", which WholeInteger then refuses.
  if (json_object_is_type(value, json_type_int) || json_object_is_type(value, json_type_double)) {
    text = json_object_to_json_string_ext(value, JSON_C_TO_STRING_PLAIN);
    return true;
  }
  return false;
}

}  // namespace

bool CRequestFields::Parse(const std::string& json) {
  m_Values.clear();
  m_Lists.clear();
  CWireReader::JsonPtr parsed = CWireReader::Parse(json);
  json_object* root = parsed.get();
  bool good = root != nullptr && json_object_is_type(root, json_type_object);
  if (good) {
    json_object_object_foreach(root, key, value) {
      std::string text;
      if (ScalarText(value, text)) {
        m_Values[key] = text;
        continue;
      }
      // A boolean, a null or a nested object refuses the whole request, not just its field.
      if (!json_object_is_type(value, json_type_array)) {
        good = false;
        break;
      }
      // Made before any row is read, so an empty array is a list with no rows, which List tells
      // apart from a missing one.
      std::vector<SRow>& rows = m_Lists[key];
      for (size_t i = 0; good && i < json_object_array_length(value); ++i) {
        json_object* row = json_object_array_get_idx(value, i);
        if (!json_object_is_type(row, json_type_object)) {
          good = false;
          break;
        }
        SRow fields;
        json_object_object_foreach(row, rowKey, rowValue) {
          // The break leaves only this inner loop; `good` ends the two outer ones.
          if (!ScalarText(rowValue, fields[rowKey])) {
            good = false;
            break;
          }
        }
        rows.push_back(std::move(fields));
      }
      if (!good) break;
    }
  }
  // Drops what was read before the fault, so no half-read request is left behind.
  if (!good) {
    m_Values.clear();
    m_Lists.clear();
  }
  return good;
}

const std::string& CRequestFields::Text(const std::string& name) const {
  // Static because a reference is returned. A missing field and an empty text look the same to the
  // caller.
  static const std::string empty;
  auto found = m_Values.find(name);
  return found == m_Values.end() ? empty : found->second;
}

bool CRequestFields::IntIn(const std::string& name, int64_t low, int64_t high, int64_t* value) const {
  auto found = m_Values.find(name);
  int64_t read = 0;
  // On false `*value` is left as it was, so a caller can preset it.
  if (found == m_Values.end() || !WholeInteger(found->second, low, high, read)) return false;
  *value = read;
  return true;
}

bool CRequestFields::RowIntIn(const SRow& row, const std::string& name, int64_t low, int64_t high, int64_t* value) {
  auto found = row.find(name);
  int64_t read = 0;
  if (found == row.end() || !WholeInteger(found->second, low, high, read)) return false;
  *value = read;
  return true;
}

int64_t CRequestFields::Int(const std::string& name, int64_t fallback) const {
  auto found = m_Values.find(name);
  if (found == m_Values.end()) return fallback;
  for (const SNumericField& field : kNumericFields) {
    int64_t value = 0;
    // A field in the table keeps to its own range: "3000000000" as game_lvl gives the fallback, so
    // the result fits int32_t if the fallback does. Other names may use all of int64_t.
    if (name == field.name) return WholeInteger(found->second, field.low, field.high, value) ? value : fallback;
  }
  int64_t value = 0;
  return WholeInteger(found->second, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value)
             ? value
             : fallback;
}

const std::vector<CRequestFields::SRow>* CRequestFields::List(const std::string& name) const {
  auto found = m_Lists.find(name);
  return found == m_Lists.end() ? nullptr : &found->second;
}

// Goes in table order, not request order, and returns null when nothing is wrong. A missing field
// is not bad.
const char* CRequestFields::FirstBadNumber() const {
  for (const SNumericField& field : kNumericFields) {
    auto found = m_Values.find(field.name);
    int64_t value = 0;
    if (found != m_Values.end() && !WholeInteger(found->second, field.low, field.high, value)) return field.name;
    // A numeric field sent as an array is in the other map, where Int would take it for missing;
    // here it counts as bad.
    if (m_Lists.count(field.name) != 0) return field.name;
  }
  return nullptr;
}
