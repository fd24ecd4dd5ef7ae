#pragma once
// Reading one zone of the device registration's "zone_list" (a dictionary
// of texts) the same way everywhere: the store choosing a zone and the zone
// panels showing them. Anything that is not a dictionary, and any value
// that is not a text, reads as empty.
#include <cstdint>
#include <string>

namespace cocos2d {
class CCArray;
class CCDictionary;
class CCObject;
}

class CZoneEntry {
 public:
  // Status values the panels colour ("status").
  static constexpr int32_t kStatusSmooth = 1;
  static constexpr int32_t kStatusFull = 2;

  // The entry as a dictionary; null for anything else.
  static cocos2d::CCDictionary* AsZone(cocos2d::CCObject* entry);
  // The text under the key; "" when absent or not a text.
  static std::string Text(cocos2d::CCDictionary* zone, const char* key);
  // A whole decimal 32-bit number ("-" allowed); anything else, "01x", " 7"
  // or an overflow included, is 0.
  static int32_t Number(const std::string& text);

  static std::string IdText(cocos2d::CCDictionary* zone);
  static int32_t Id(cocos2d::CCDictionary* zone);
  // Only the exact text "1" marks a recommended zone: "01" and "true" do not.
  static bool IsTop(cocos2d::CCDictionary* zone);
  static int32_t Status(cocos2d::CCDictionary* zone);
  static bool IsNew(cocos2d::CCDictionary* zone);

  // The first zone of the list whose "zone_id" text equals `idText`; null
  // when none does.
  static cocos2d::CCDictionary* FindById(cocos2d::CCArray* zones, const std::string& idText);
};
