#include "ios/SLaunchOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool ParsePositive(const char* text, int* out) {
  if (text == nullptr || *text == '\0') return false;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value <= 0 || value > 1000000000L) return false;
  *out = static_cast<int>(value);
  return true;
}

}  // namespace

SLaunchOptions SLaunchOptions::Parse(int argc, char** argv) {
  SLaunchOptions options;
  for (int i = 1; i < argc && options.ok; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    auto fail = [&](const char* what) {
      options.ok = false;
      options.error = std::string(what) + ": " + arg;
    };
    if (std::strcmp(arg, "--frames") == 0) {
      if (!ParsePositive(value, &options.frames)) fail("--frames needs a positive number");
      ++i;
    } else if (std::strcmp(arg, "--screenshot") == 0) {
      if (value == nullptr || *value == '\0') fail("--screenshot needs a path");
      else options.screenshotPath = value;
      ++i;
    } else if (std::strcmp(arg, "--resources") == 0) {
      if (value == nullptr || *value == '\0') fail("--resources needs a folder");
      else options.resourceRoot = value;
      ++i;
    } else if (std::strcmp(arg, "--save-folder") == 0) {
      if (value == nullptr || *value == '\0') fail("--save-folder needs a folder");
      else options.saveFolder = value;
      ++i;
    } else if (std::strcmp(arg, "--size") == 0) {
      // WIDTHxHEIGHT of the window in points.
      int w = 0, h = 0;
      const char* x = value ? std::strchr(value, 'x') : nullptr;
      if (x == nullptr || !ParsePositive(std::string(value, x).c_str(), &w) || !ParsePositive(x + 1, &h)) {
        fail("--size needs WIDTHxHEIGHT");
      } else {
        options.width = w;
        options.height = h;
      }
      ++i;
    } else {
      fail("unknown option");
    }
  }
  if (options.ok && !options.screenshotPath.empty() && options.frames == 0) options.frames = 1;
  return options;
}

const char* SLaunchOptions::Usage() {
  return "usage: zorvo [--frames N] [--screenshot out.png] [--resources DIR] [--save-folder DIR] [--size WxH]";
}
