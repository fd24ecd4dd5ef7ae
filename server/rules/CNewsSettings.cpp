/*
 * Fills `items` from the "news" list of the settings root and answers look-ups from it. Parse
 * starts from an empty object and hands the entries to ParseItem in list order; the first bad one
 * stops the reading, with the earlier ones still in `items`. ForZone and Find scan that vector and
 * return pointers into it, so a later Parse or a change to `items` leaves those pointers dangling.
 */
#include "server/rules/CNewsSettings.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/SettingFields.h"

bool CNewsSettings::Parse(json_object* root, std::string& error) {
  *this = CNewsSettings();
  json_object* list = nullptr;
  if (!SettingFields::ReadList(root, "news", kMaxItems, "items", list, "", error)) return false;
  if (list == nullptr) return true;
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    if (!ParseItem(json_object_array_get_idx(list, i), i, error)) return false;
  }
  return true;
}

bool CNewsSettings::ParseItem(json_object* entry, size_t index, std::string& error) {
  const std::string where = "\"news\"[" + std::to_string(index) + "]: ";
  if (!json_object_is_type(entry, json_type_object)) {
    error = where + "must be an object";
    return false;
  }
  SItem item;
  // Below the lowest id, so an entry that sets no id fails the `item.id < 1` test further down.
  item.id = -1;
  namespace News = ApiNames::News;
  if (!SettingFields::ReadInt(entry, News::kNewsId, 1, INT32_MAX, item.id, where, error) ||
      !SettingFields::ReadInt(entry, News::kZoneId, 0, INT32_MAX, item.zoneId, where, error) ||
      !SettingFields::ReadInt(entry, News::kRedirect, 0, INT32_MAX, item.redirect, where, error) ||
      !SettingFields::ReadText(entry, News::kSubject, News::kMaxSubjectBytes, item.subject, where, error) ||
      !SettingFields::ReadText(entry, News::kBody, News::kMaxBodyBytes, item.body, where, error) ||
      !SettingFields::ReadText(entry, News::kImgTag, News::kMaxImgTagBytes, item.imgTag, where, error)) {
    return false;
  }
  // Find sees just the entries accepted so far: of two items with id 7, the second is refused.
  if (item.id < 1 || Find(item.id) != nullptr) {
    error = where + "needs a \"news_id\" of its own";
    return false;
  }
  items.push_back(item);
  return true;
}

std::vector<const CNewsSettings::SItem*> CNewsSettings::ForZone(int zoneId) const {
  std::vector<const SItem*> shown;
  for (const SItem& item : items) {
    if (item.zoneId == 0 || item.zoneId == zoneId) shown.push_back(&item);
  }
  return shown;
}

const CNewsSettings::SItem* CNewsSettings::Find(int32_t id) const {
  for (const SItem& item : items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}
