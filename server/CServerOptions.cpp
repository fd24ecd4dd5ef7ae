/*
 * Turns the command line into option fields, one name and value pair at a time. Parse checks the
 * name, then that a value follows, then the value itself, and stops at the first refusal; the two
 * required options are checked after the loop. Fields read before a refusal keep their new values,
 * so they are complete only when the result is RUN.
 */
#include "server/CServerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The whole text must be a number: "80x" stops strtol at the x and is refused. errno is cleared
// first because strtol sets it on overflow but never resets it. `port` is written only on success.
bool ParsePort(const char* text, int& port) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  long value = strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

// Built on ParsePort, so a `high` above 65535 would have no effect.
bool ParseCount(const char* text, int low, int high, int& count) {
  int value = 0;
  if (!ParsePort(text, value) || value < low || value > high) return false;
  count = value;
  return true;
}

}  // namespace

const char* CServerOptions::Usage() {
  return "usage: zorvo-server --data DIR --http-port N [--room-port M] [--room-max N] [--content DIR]\n"
         "  --data DIR       the players' data (made 0700; one server per folder)\n"
         "  --http-port N    the HTTP API's port on 127.0.0.1 (0 picks a free one)\n"
         "  --room-port M    the room server's port on 127.0.0.1 (0 picks a free one; none: no room server)\n"
         "  --room-max N     rooms the room server holds at once, 1 to 1024 (default 64)\n"
         "  --content DIR    the content folder holding server.json (default: the built content)\n"
         "Prints {\"ready\":1,\"http_port\":P,\"room_port\":R} once serving; SIGTERM or SIGINT stops it.\n";
}

CServerOptions::EResult CServerOptions::Parse(int argc, const char* const* argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const char* name = argv[i];
    if (strcmp(name, "--help") == 0 || strcmp(name, "-h") == 0) return HELP;
    bool known = strcmp(name, "--data") == 0 || strcmp(name, "--http-port") == 0 || strcmp(name, "--room-port") == 0 ||
                 strcmp(name, "--room-max") == 0 || strcmp(name, "--content") == 0;
    if (!known) {
      error = std::string("unknown option \"") + name + "\"";
      return BAD;
    }
    if (i + 1 >= argc) {
      error = std::string(name) + " needs a value";
      return BAD;
    }
    const char* value = argv[++i];
    bool good = true;
    if (strcmp(name, "--data") == 0) {
      dataFolder = value;
      good = !dataFolder.empty();
    } else if (strcmp(name, "--content") == 0) {
      contentFolder = value;
      good = !contentFolder.empty();
    } else if (strcmp(name, "--room-max") == 0) {
      good = ParseCount(value, 1, 1024, roomMax);
    } else {
      good = ParsePort(value, strcmp(name, "--http-port") == 0 ? httpPort : roomPort);
    }
    if (!good) {
      error = std::string("bad value for ") + name + ": \"" + value + "\"";
      return BAD;
    }
  }
  if (dataFolder.empty()) {
    error = "--data DIR is required";
    return BAD;
  }
  // The default of -1 means not given; 0 is a valid request for a free port, so only a negative
  // number is refused.
  if (httpPort < 0) {
    error = "--http-port N is required";
    return BAD;
  }
  return RUN;
}
