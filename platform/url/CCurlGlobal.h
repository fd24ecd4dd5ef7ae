#pragma once
// libcurl's process-wide set-up and clean-up are not thread-safe against
// other transfers: set up once (at start-up, or by the first transfer) and
// cleaned up once at exit, after every transfer has stopped.
namespace platform {

class CCurlGlobal {
 public:
  // Any number of times from any thread; sets up only once. False when
  // libcurl could not be set up.
  static bool Init();
  // At exit only, with no transfer running; later Init calls set up anew.
  static void Cleanup();
};

}  // namespace platform
