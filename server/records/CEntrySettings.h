#pragma once
// What "server.json" says about server entry: the new player's record, the
// values the entry reply hands the client (settings, formula values,
// prices, open instances, energy times, fatigue costs) and what the record
// clock needs (power and energy limits, the local day, unit building).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct json_object;

class CEntrySettings {
 public:
  // Defaults of the values the client falls back on when they are not sent.
  static constexpr int32_t kDefaultPowerInterval = 1200;
  static constexpr int32_t kDefaultPowerRecover = 10;
  static constexpr int32_t kDefaultPowerMax = 200;
  static constexpr int32_t kDefaultEnergyMax = 50;
  static constexpr int32_t kDefaultUpgradeFreezeTime = 900;
  static constexpr int32_t kDefaultUnitBuildSeconds = 600;
  static constexpr int32_t kDefaultRelivePrice = 20;
  static constexpr int32_t kDefaultBrokeragePrice = 100;
  static constexpr size_t kMaxWelcomeGifts = 10;

  using SPair = std::pair<int32_t, int32_t>;

  // Reads the entry keys of the settings' root object; keys that are absent
  // keep their defaults. False with a message naming the bad key.
  bool Parse(json_object* root, std::string& error);

  // "new_player": the record a player's first entry in a zone starts from,
  // as JSON text (an object with a "role_info" object); empty when the
  // settings have none.
  std::string newPlayer;
  // "welcome_gifts": the gifts a player's first entry in a zone gives and
  // announces, each a gift row's body {"title", "cnt", "type", "rid"} as
  // JSON text, in the order listed.
  std::vector<std::string> welcomeGifts;
  // "config_info" as JSON text, every default above filled in.
  std::string configInfo;
  int32_t powerInterval = kDefaultPowerInterval;
  int32_t powerRecover = kDefaultPowerRecover;
  int32_t powerMax = kDefaultPowerMax;
  int32_t energyMax = kDefaultEnergyMax;
  // "formula": name and value text of each formula value the reply carries.
  std::vector<std::pair<std::string, std::string>> formula;
  // "prices".
  int32_t relivePrice = kDefaultRelivePrice;
  int32_t brokeragePrice = kDefaultBrokeragePrice;
  // "energy_times": local times (hour, minute) of the daily energy supplies.
  std::vector<SPair> energyTimes;
  // "fatigue_deduct": the power a fight of each type costs (type, power).
  std::vector<SPair> fatigueDeduct;
  // "instance_list": the instances and whether each is open ("iid", "su").
  std::vector<SPair> instances;
  // "utc_offset_seconds": where the local day of daily resets begins.
  int32_t utcOffsetSeconds = 0;
  // "unit_build_seconds": the time one support unit takes to build.
  int32_t unitBuildSeconds = kDefaultUnitBuildSeconds;
  // Role values that each local day starts at their full amount (a record
  // without one gets it too): what is left of a daily allowance, as the
  // client shows it. Filled from the other settings' parts.
  std::vector<std::pair<std::string, int32_t>> dailyAllowances;

 private:
  bool ParseNewPlayer(json_object* root, std::string& error);
  bool ParseConfigInfo(json_object* root, std::string& error);
  bool ParseFormula(json_object* root, std::string& error);
  bool ParseLists(json_object* root, std::string& error);
  bool ParseWelcomeGifts(json_object* root, std::string& error);
};
