#pragma once
// What the benches that launch the shell share: its launch options over the
// built content, and one object for all of a process's benches.
#include <cstdlib>
#include <string>
#include <vector>

#include "ios/SLaunchOptions.h"

// As `zorvo --resources <built content> --save-folder <the benches' own>`.
inline SLaunchOptions BenchLaunchOptions() {
  std::vector<std::string> words = {"zorvo", "--resources", ZORVO_CONTENT_DIR, "--save-folder",
                                    "/tmp/zorvo-bench-save"};
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(&word[0]);
  return SLaunchOptions::Parse(static_cast<int>(args.size()), args.data());
}

// Made by `make` on the first call, the same after; deleted at exit, before
// the exit report counts the engine's objects.
template <class T, class Make>
T* MadeOncePerProcess(Make make) {
  static T* s_object = nullptr;
  if (s_object == nullptr) {
    s_object = make();
    std::atexit([] {
      delete s_object;
      s_object = nullptr;
    });
  }
  return s_object;
}
