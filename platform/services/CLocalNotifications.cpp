/*
 * Each operation works on the file as a whole: Load parses it into an SState, the caller reads or
 * changes that copy, and Store writes everything back. The object keeps only the path, so two
 * calls in a row see whatever the file holds at that moment. Lines are told apart by their number
 * of fields, two for the badge and three for a notification.
 */
#include "platform/services/CLocalNotifications.h"

#include <cerrno>
#include <cstdlib>

#include "platform/app/CPlatformLog.h"
#include "platform/services/CSaveFile.h"

namespace platform {

namespace {

constexpr size_t kMaxFileBytes = 1 << 20;

bool ParseInt64(const std::string& text, int64_t* out) {
  // Without this test an empty field would count as 0, because strtoll then stops at the
  // terminator with errno still 0.
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  *out = value;
  return true;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    // For the last field tab is npos, and the count npos - start is still large enough for substr
    // to take the rest. An empty line gives one empty field.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace

CLocalNotifications::CLocalNotifications(std::string folder) : m_path(std::move(folder) + "/notifications.txt") {}

CLocalNotifications::SState CLocalNotifications::Load() const {
  SState state;
  std::string data;
  // When the file cannot be read, the state is the default one: badge 0 and no notifications.
  if (!CSaveFile::ReadAll(m_path, kMaxFileBytes, &data)) return state;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    std::vector<std::string> fields = SplitTabs(data.substr(start, end - start));
    start = end + 1;
    int64_t number = 0;
    // If several badge lines are present, the last valid one counts.
    if (fields.size() == 2 && fields[0] == "badge" && ParseInt64(fields[1], &number) && number >= 0 &&
        number < 1000000) {
      state.badge = static_cast<int>(number);
      continue;
    }
    // Declared inside the loop so that fields parsed from a damaged line do not carry over into
    // the next.
    SNotification notification;
    int64_t badge = 0;
    // A damaged line is skipped; the others stay.
    if (fields.size() != 3 || !ParseInt64(fields[0], &notification.fireTime) || !ParseInt64(fields[1], &badge) ||
        badge < 0 || badge > 1000000 || !CSaveFile::UnescapeField(fields[2], &notification.text)) {
      continue;
    }
    notification.badge = static_cast<int>(badge);
    // Notifications past the limit are dropped in file order; the load itself still succeeds.
    if (state.notifications.size() < kMaxScheduled) state.notifications.push_back(notification);
  }
  return state;
}

// The text is escaped because Load splits on newlines and tabs; a raw one would break the line
// apart.
bool CLocalNotifications::Store(const SState& state) const {
  std::string data = "badge\t" + std::to_string(state.badge) + "\n";
  for (const SNotification& notification : state.notifications) {
    data += std::to_string(notification.fireTime) + "\t" + std::to_string(notification.badge) + "\t" +
            CSaveFile::EscapeField(notification.text) + "\n";
  }
  return CSaveFile::WriteAll(m_path, data);
}

bool CLocalNotifications::Schedule(int64_t fireTime, const std::string& text) {
  SState state = Load();
  if (state.notifications.size() >= kMaxScheduled) {
    CPlatformLog::Warning("local notification dropped: %zu already scheduled", state.notifications.size());
    return false;
  }
  SNotification notification;
  notification.fireTime = fireTime;
  // The stored badge is not raised here, so with a badge of 2, three notifications scheduled in a
  // row all carry 3.
  notification.badge = state.badge + 1;
  notification.text = text;
  state.notifications.push_back(notification);
  return Store(state);
}

// Writes a default state, which leaves a file with the single line for badge 0.
bool CLocalNotifications::CancelAll() { return Store(SState()); }

int CLocalNotifications::GetBadgeNumber() const { return Load().badge; }

bool CLocalNotifications::SetBadgeNumber(int badge) {
  SState state = Load();
  // Load skips a badge line with a negative number, so negative values are stored as 0.
  state.badge = badge < 0 ? 0 : badge;
  return Store(state);
}

std::vector<CLocalNotifications::SNotification> CLocalNotifications::List() const { return Load().notifications; }

}  // namespace platform
