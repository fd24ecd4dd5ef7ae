/*
 * Turns the command line into one SLaunchOptions record. Parse walks the arguments once, checks
 * each value before storing it and stops at the first bad one, leaving ok false and the reason in
 * error. AsksForHelp scans separately and checks nothing else, so a help request is found even
 * behind an argument that Parse refuses.
 */
#include "ios/SLaunchOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Takes a whole decimal number from 1 to 1000000000 and leaves out untouched otherwise, so the
// default survives. "12" gives 12; "12x", "0" and "-3" are refused.
bool ParsePositive(const char* text, int* out) {
  if (text == nullptr || *text == '\0') return false;
  // strtol reports overflow through errno but does not clear it on success, so an older error
  // would look like a failure here.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value <= 0 || value > 1000000000L) return false;
  *out = static_cast<int>(value);
  return true;
}

bool IsHelp(const char* arg) { return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0; }

}  // namespace

std::string SLaunchOptions::Quoted(const char* value) {
  // Control bytes would break the one error line; they show as '?'.
  std::string quoted = "\"";
  for (const char* c = value; c != nullptr && *c != '\0'; ++c) {
    // The cast keeps UTF-8 bytes from 0x80 up intact; as signed chars they would be negative and
    // count as below 0x20.
    quoted += static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F ? '?' : *c;
  }
  return quoted + "\"";
}

bool SLaunchOptions::AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (IsHelp(argv[i])) return true;
  }
  return false;
}

SLaunchOptions SLaunchOptions::Parse(int argc, char** argv) {
  SLaunchOptions options;
  for (int i = 1; i < argc && options.ok; ++i) {
    const char* arg = argv[i];
    // Null when the option is the last argument, which the checks below refuse like an empty
    // value.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // The option's need, and the value given for it when there is one.
    auto fail = [&](const char* need) {
      options.ok = false;
      options.error = std::string(arg) + " needs " + need;
      if (value != nullptr) options.error += ", not " + Quoted(value);
    };
    if (IsHelp(arg)) {
      options.help = true;
    } else if (std::strcmp(arg, "--play-new-player") == 0) {
      options.playNewPlayer = true;
    } else if (std::strcmp(arg, "--frames") == 0) {
      if (!ParsePositive(value, &options.frames)) fail("a positive number");
      ++i;
    } else if (std::strcmp(arg, "--battle-seconds") == 0) {
      if (!ParsePositive(value, &options.battleSeconds)) fail("a positive number");
      ++i;
    } else if (std::strcmp(arg, "--seed") == 0) {
      if (!ParsePositive(value, &options.seed)) fail("a positive number");
      ++i;
    } else if (std::strcmp(arg, "--screenshot") == 0) {
      if (value == nullptr || *value == '\0') fail("a path");
      else options.screenshotPath = value;
      ++i;
    } else if (std::strcmp(arg, "--resources") == 0) {
      if (value == nullptr || *value == '\0') fail("a folder");
      else options.resourceRoot = value;
      ++i;
    } else if (std::strcmp(arg, "--save-folder") == 0) {
      if (value == nullptr || *value == '\0') fail("a folder");
      else options.saveFolder = value;
      ++i;
    } else if (std::strcmp(arg, "--size") == 0) {
      // WIDTHxHEIGHT of the window in points.
      int w = 0, h = 0;
      const char* x = value ? std::strchr(value, 'x') : nullptr;
      // The width is copied out because ParsePositive wants the number to fill its text: "960x640"
      // is read as "960" and "640". Both must pass before either is stored.
      if (x == nullptr || !ParsePositive(std::string(value, x).c_str(), &w) || !ParsePositive(x + 1, &h)) {
        fail("WIDTHxHEIGHT");
      } else {
        options.width = w;
        options.height = h;
      }
      ++i;
    } else {
      options.ok = false;
      options.error = "unknown option " + Quoted(arg);
    }
  }
  // A new player's road saves its own frame at its end, however long it takes.
  if (options.ok && !options.screenshotPath.empty() && options.frames == 0 && !options.playNewPlayer) {
    // With 0 the run would go on until quit; one drawn frame is enough for the picture.
    options.frames = 1;
  }
  return options;
}

const char* SLaunchOptions::Usage() {
  return "usage: zorvo [--engine-demo [--map NAME] | --ui-demo | --level ID | --preview | "
         "--online [--play-new-player [--battle-seconds N]]]\n"
         "             [--command TEXT]... [--frames N] [--screenshot out.png] [--resources DIR]\n"
         "             [--save-folder DIR] [--size WxH] [--seed N] [--help]";
}
