/*
 * Appends one line per message that the level lets through, opening and closing the file each
 * time.
 */
#include "net/room/SocketLog.h"

#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

std::atomic<int> g_nSocketLogLevel{1};

// The relay messages are the bulk of the traffic: only at the detailed level.
bool IsRelay(uint16_t id) { return id >= 112 && id <= 114; }

}  // namespace

void SetSocketLogLevel(int level) { g_nSocketLogLevel.store(level); }

int GetSocketLogLevel() { return g_nSocketLogLevel.load(); }

void WriteSocketLog(const char* name, uint32_t length, uint16_t id) {
  const int level = g_nSocketLogLevel.load();
  // At level 1 id 111 is written and id 112 is not; at level 2 both are.
  if (level < 1 || (IsRelay(id) && level < 2)) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char stamp[32] = "";
  // localtime_r fills the caller's own struct, so threads share no buffer; on failure the line
  // goes out with an empty stamp.
  if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M", &local);
  std::FILE* file = std::fopen("Socket.log", "a+");
  if (file == nullptr) return;
  std::fprintf(file, "%s\t%s\t%u\n", stamp, name != nullptr ? name : "", static_cast<unsigned>(length));
  std::fclose(file);
}
