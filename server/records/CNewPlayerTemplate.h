#pragma once
// The record a player's first entry in a zone makes: the settings'
// "new_player" record (a gun, armour, a bag, power and energy) with its
// clocks started. The entry writes the account's identity into it.
#include <cstdint>
#include <string>

#include "net/wire/CWireReader.h"

class CNewPlayerTemplate {
 public:
  // `recordJson` is the settings' checked "new_player" text.
  explicit CNewPlayerTemplate(const std::string& recordJson) : m_RecordJson(recordJson) {}

  // A fresh record, or null when the template does not read (it was checked
  // when the settings loaded).
  CWireReader::JsonPtr Make(int64_t now) const;

 private:
  const std::string& m_RecordJson;
};
