#pragma once
// The server's data folder: made private to its user (0700) and held by one
// server at a time through an exclusive lock on "zorvo.lock" inside it. The
// lock is on the open file, so a second server in the same process is
// refused too; it goes when the object does (or the process dies).
#include <string>

class CDataFolder {
 public:
  static constexpr const char* kLockName = "zorvo.lock";

  CDataFolder() = default;
  ~CDataFolder();
  CDataFolder(const CDataFolder&) = delete;
  CDataFolder& operator=(const CDataFolder&) = delete;

  // Makes the folder (and its parents) when missing, sets it to 0700 and
  // takes the lock; false with a message when any step fails or another
  // server holds the folder.
  bool Open(const std::string& path, std::string& error);
  const std::string& Path() const { return m_Path; }

 private:
  std::string m_Path;
  int m_nLock = -1;
};
