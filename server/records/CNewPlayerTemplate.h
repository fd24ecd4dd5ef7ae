#pragma once
// The record a player's first entry in a zone makes: the settings'
// "new_player" record (guns, armour, a bag, power and energy) with its
// clocks started. A gun or armour piece of the template with an expiry
// ("ep_t") above 0 is rented: that many seconds from the first entry. The
// entry writes the account's identity into it.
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
