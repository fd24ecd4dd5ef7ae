/*
 * Resets to the defaults, then reads one number from each of two separate sections; the shout
 * price is read only once the free shouts were accepted.
 */
#include "server/rules/CChatSettings.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/SettingFields.h"

namespace {

// A missing section and one that is not an object both become null, so ReadInt meets them as one
// case.
json_object* ChatSettingsObject(json_object* root, const char* key) {
  json_object* object = nullptr;
  return json_object_object_get_ex(root, key, &object) && json_object_is_type(object, json_type_object) ? object
                                                                                                        : nullptr;
}

}  // namespace

bool CChatSettings::Parse(json_object* root, std::string& error) {
  *this = CChatSettings();
  return SettingFields::ReadInt(ChatSettingsObject(root, "chat"), "free_world_shouts", 0, 1000, freeShouts,
                                "\"chat\": ", error) &&
         SettingFields::ReadInt(ChatSettingsObject(root, "config_info"), ApiNames::Chat::kGlobalPayPoint, 0, 100000,
                                shoutPrice, "\"config_info\": ", error);
}
