#pragma once
// zorvo-server's command line.
#include <string>

class CServerOptions {
 public:
  enum EResult { RUN, HELP, BAD };

  // BAD leaves one line in `error`, quoting the value that was refused.
  EResult Parse(int argc, const char* const* argv, std::string& error);
  static const char* Usage();

  std::string dataFolder;
  int httpPort = -1;
  int roomPort = -1;  // -1: not given, no room server
  int roomMax = 64;   // rooms the room server holds at once
  std::string contentFolder;  // empty: the built content folder
};
