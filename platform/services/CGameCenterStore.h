#pragma once
// Achievements and leaderboard scores of the local player, kept as files in a
// folder ("achievements.txt": the latest completion per achievement;
// "scores.txt": every reported score, one line each). The local player is
// the user of this machine: it is authenticated once the program asks.
#include <cstdint>
#include <string>

namespace platform {

class CGameCenterStore {
 public:
  explicit CGameCenterStore(std::string folder) : m_folder(std::move(folder)) {}

  // True when the store has a folder it can create.
  bool IsAvailable() const;
  void AuthenticateLocalPlayer();
  bool IsAuthenticated() const { return m_authenticated; }

  // Stores the completion (0 to 100) of an achievement. False with `error`
  // set when the identifier or value is not valid or the file cannot be
  // written; nothing happens before authentication.
  bool ReportAchievement(const std::string& identifier, double percent, std::string* error);
  // Records one score on a leaderboard, with the same rules.
  bool ReportScore(const std::string& leaderboard, int64_t value, std::string* error);

  // The stored completion of an achievement; false when none is stored.
  bool GetAchievement(const std::string& identifier, double* percent) const;
  // The highest score recorded on a leaderboard; false when none is.
  bool GetBestScore(const std::string& leaderboard, int64_t* value) const;

 private:
  static bool IsValidIdentifier(const std::string& identifier);

  std::string m_folder;
  bool m_authenticated = false;
};

}  // namespace platform
