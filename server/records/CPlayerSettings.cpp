/*
 * Reads the player settings from the root object, starting from the defaults and stopping at the
 * first bad value. Member finds a section, and ReadPrice and ReadInt check a value before it
 * reaches its field. After a failure the object holds a mix of read and default values, so it is
 * fit for use only when Parse returns true.
 */
#include "server/records/CPlayerSettings.h"

#include <json-c/json.h>

#include <cmath>

#include "server/SettingFields.h"

using SettingFields::ReadInt;

namespace {

// A missing section or key is no error and keeps the default already in the field.
bool ReadPrice(json_object* object, const char* key, float* value, std::string& error) {
  json_object* member = nullptr;
  if (object == nullptr || !json_object_object_get_ex(object, key, &member)) return true;
  const double number = json_object_get_double(member);
  // The type test is needed because json-c would also convert a string to a double. The field is
  // written only after both type and range have passed.
  if ((!json_object_is_type(member, json_type_int) && !json_object_is_type(member, json_type_double)) ||
      !std::isfinite(number) || number < 0.0 || number > 1.0e6) {
    error = std::string("\"fill_power\": \"") + key + "\" must be a number from 0 to 1000000";
    return false;
  }
  *value = static_cast<float>(number);
  return true;
}

// A section that is not an object counts as missing, so its settings stay at their defaults.
json_object* Member(json_object* root, const char* key) {
  json_object* object = nullptr;
  return json_object_object_get_ex(root, key, &object) && json_object_is_type(object, json_type_object) ? object
                                                                                                        : nullptr;
}

}  // namespace

bool CPlayerSettings::Parse(json_object* root, std::string& error) {
  *this = CPlayerSettings();
  // The largest int32_t, which is the type of brokeragePriceMax.
  constexpr int64_t kMax = 2147483647;
  json_object* fill = Member(root, "fill_power");
  json_object* share = Member(root, "share_gift");
  return ReadInt(fill, "power_per_buy", 1, 100000, powerPerBuy, "\"fill_power\": ", error) &&
         ReadPrice(fill, "price_a", &staminaPriceA, error) && ReadPrice(fill, "price_b", &staminaPriceB, error) &&
         ReadPrice(fill, "price_c", &staminaPriceC, error) &&
         ReadInt(share, "daily_limit", 0, 1000, shareDailyLimit, "\"share_gift\": ", error) &&
         ReadInt(Member(root, "config_info"), "user_share_power", 0, 100000, sharePower, "\"config_info\": ", error) &&
         ReadInt(Member(root, "prices"), "brokerage_price_max", 0, kMax, brokeragePriceMax, "\"prices\": ", error);
}
