/*
 * Reads zone fields out of loosely typed dictionaries. Each field goes through Text, which turns a
 * missing zone, a missing key or a wrong type into an empty text; the numeric ones then go through
 * Number, which turns that into 0.
 */
#include "net/http/CZoneEntry.h"

#include <cerrno>
#include <cstdlib>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/wire/ApiNames.h"

cocos2d::CCDictionary* CZoneEntry::AsZone(cocos2d::CCObject* entry) {
  return dynamic_cast<cocos2d::CCDictionary*>(entry);
}

std::string CZoneEntry::Text(cocos2d::CCDictionary* zone, const char* key) {
  if (zone == nullptr) return {};
  auto* text = dynamic_cast<cocos2d::CCString*>(zone->objectForKey(key));
  // Built with the length, so a zero byte inside the text does not cut it short.
  return text ? std::string(text->getCString(), text->length()) : std::string();
}

int32_t CZoneEntry::Number(const std::string& text) {
  if (text.empty()) return 0;
  const size_t first = text[0] == '-' ? 1 : 0;
  // A lone "-" has no digits and is 0.
  if (first == text.size()) return 0;
  for (size_t i = first; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
  }
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // errno only tells of overflow in strtoll's own, wider range; 2147483648 fits there, so the
  // 32-bit bounds are what turn it into 0.
  if (errno != 0 || value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

std::string CZoneEntry::IdText(cocos2d::CCDictionary* zone) { return Text(zone, ApiNames::Bootstrap::kZoneId); }

int32_t CZoneEntry::Id(cocos2d::CCDictionary* zone) { return Number(IdText(zone)); }

bool CZoneEntry::IsTop(cocos2d::CCDictionary* zone) { return Text(zone, ApiNames::Bootstrap::kTop) == "1"; }

int32_t CZoneEntry::Status(cocos2d::CCDictionary* zone) { return Number(Text(zone, ApiNames::Bootstrap::kStatus)); }

// Compared as a number, so "01" counts as new here, unlike in IsTop.
bool CZoneEntry::IsNew(cocos2d::CCDictionary* zone) { return Number(Text(zone, ApiNames::Bootstrap::kNew)) == 1; }

cocos2d::CCDictionary* CZoneEntry::FindById(cocos2d::CCArray* zones, const std::string& idText) {
  const unsigned int count = zones ? zones->count() : 0;
  for (unsigned int i = 0; i < count; ++i) {
    cocos2d::CCDictionary* zone = AsZone(zones->objectAtIndex(i));
    // Compared as text: "01" does not find zone "1".
    if (zone != nullptr && IdText(zone) == idText) return zone;
  }
  return nullptr;
}
