#pragma once
// Zones as the device registration's "zone_list" holds them, for the tests
// of the zone store and the zone panels: zone N is "zone N" with its game
// server at http://gN.test and its room server at rN.test:5000.
#include <string>

#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"

// Autoreleased; a null value leaves its key out.
inline cocos2d::CCDictionary* MakeTestZone(const std::string& id, const char* top, const char* status = nullptr,
                                           const char* isNew = nullptr) {
  auto* zone = cocos2d::CCDictionary::create();
  zone->setObject(cocos2d::CCString::create(id), "zone_id");
  zone->setObject(cocos2d::CCString::create("zone " + id), "zone_name");
  zone->setObject(cocos2d::CCString::create("http://g" + id + ".test"), "game_server_url");
  zone->setObject(cocos2d::CCString::create("r" + id + ".test:5000"), "room_server_url");
  if (top) zone->setObject(cocos2d::CCString::create(top), "top");
  if (status) zone->setObject(cocos2d::CCString::create(status), "status");
  if (isNew) zone->setObject(cocos2d::CCString::create(isNew), "new");
  return zone;
}
