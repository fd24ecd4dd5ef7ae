#pragma once
// Makes the settings' seed players that are missing: the account (one that
// cannot log in) and its record in the seed zone, from the new player's
// record with the seed's name, level and statistics. Seeds already there are
// left as they are, so a restart changes nothing.
#include <cstdint>
#include <string>

class CSeedSettings;
class CServerLog;
class CStore;

class CSeedPlayers {
 public:
  // The user name of a seed's account ("seed_" and its uid).
  static std::string UserName(int64_t uid);

  CSeedPlayers(const CSeedSettings& settings, const std::string& newPlayerJson, CServerLog& log)
      : m_Settings(settings), m_NewPlayerJson(newPlayerJson), m_Log(log) {}

  // One transaction; false with a message when it failed.
  bool Plant(CStore& store, int64_t now, std::string& error);

 private:
  const CSeedSettings& m_Settings;
  const std::string& m_NewPlayerJson;
  CServerLog& m_Log;
};
