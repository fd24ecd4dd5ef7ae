#pragma once
// The settings' "seed_players": named players the server makes at start
// when they are missing, so that rankings, search and the social paths have
// someone to find in a fresh server. Each has a fixed uid (never one the
// account counter hands out, nor a bot's), a nickname, a title, a level and
// the statistics its record starts with.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CArenaSettings;
struct json_object;

class CSeedSettings {
 public:
  static constexpr size_t kMaxSeeds = 50;
  // The zone the seeds play in.
  static constexpr int kSeedZone = 1;

  struct SSeed {
    int64_t uid = 0;
    std::string nickname;
    std::string userTitle;
    int32_t level = 1;
    // "stat_info" members of the record, each 0 or more.
    std::vector<std::pair<std::string, int64_t>> stats;
  };

  // Reads "seed_players" of the settings' root (absent: none). Seed uids lie
  // below `firstUid` or at least 2^32 past it, clear of the accounts the
  // counter hands out. False with a message.
  bool Parse(json_object* root, int64_t firstUid, const CArenaSettings& arena, std::string& error);

  std::vector<SSeed> seeds;

 private:
  static bool ParseSeed(json_object* entry, int64_t firstUid, const CArenaSettings& arena, SSeed& seed,
                        std::string& error);
};
