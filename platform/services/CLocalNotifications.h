#pragma once
// Scheduled local notifications and the application's badge number, kept in
// one file of a folder ("notifications.txt"). Linux has no notification
// service that survives the program, so the file is the record of what is
// scheduled; its lines are
//
//   badge TAB <number>
//   <unix fire time> TAB <badge> TAB <escaped text>      (one per notification)
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class CLocalNotifications {
 public:
  struct SNotification {
    int64_t fireTime = 0;  // unix seconds
    int badge = 0;
    std::string text;
  };

  // As many as the original platform keeps.
  static constexpr size_t kMaxScheduled = 64;

  explicit CLocalNotifications(std::string folder);

  // Adds a notification carrying the current badge number + 1 (the badge
  // itself does not change). False when the store is full or cannot be
  // written.
  bool Schedule(int64_t fireTime, const std::string& text);
  // Removes every notification and sets the badge number to 0.
  bool CancelAll();

  int GetBadgeNumber() const;
  bool SetBadgeNumber(int badge);
  std::vector<SNotification> List() const;

 private:
  struct SState {
    int badge = 0;
    std::vector<SNotification> notifications;
  };
  SState Load() const;
  bool Store(const SState& state) const;

  std::string m_path;
};

}  // namespace platform
