#pragma once
#include <string>

// What the command line asks of a run.
struct SLaunchOptions {
  int frames = 0;  // stop after this many drawn frames; 0 runs until quit
  std::string screenshotPath;  // PNG of the last drawn frame
  std::string resourceRoot;
  std::string saveFolder;  // the default ($XDG_DATA_HOME/zorvo) when empty
  int width = 960;
  int height = 640;
  bool ok = true;
  std::string error;

  static SLaunchOptions Parse(int argc, char** argv);
  static const char* Usage();
};
