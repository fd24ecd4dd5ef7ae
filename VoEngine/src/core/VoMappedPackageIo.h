#pragma once
// File access for the zip reader over a read-only mapping of the package:
// the reader reads its directory one entry at a time, a seek and a read
// each, which on a package of a few thousand entries made tens of
// thousands of system calls at start-up. Here they are copies out of the
// mapping. A file that cannot be mapped (empty, not a plain file) is read
// through its descriptor as before. Safe from any thread. The packages
// the game registers (the bundle's) are never written while open: a file
// cut short under its mapping would fault where a descriptor's read comes
// back short.
#include <zzip/plugin.h>

namespace Engine {

class CMappedPackageIo {
 public:
  // The handlers for zzip_dir_open_ext_io; they live for the program.
  static zzip_plugin_io_t Handlers();
  // Descriptors opened through the handlers and mapped now (for tests).
  static int MappedCount();
};

}  // namespace Engine
