/*
 * Keeps one settings object, created with its defaults on first use and shared by all callers.
 */
#include "screens/rooms/SRoomCreateSettings.h"

SRoomCreateSettings& SRoomCreateSettings::Shared() {
  static SRoomCreateSettings settings;
  return settings;
}
