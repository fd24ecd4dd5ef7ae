/*
 * Makes a folder private and holds it for one server through a file lock, in steps that each stop
 * with a message. The lock lives as long as the descriptor in m_nLock, which the destructor
 * closes. That descriptor and the path are stored only once the lock is held, so a failed Open
 * changes neither.
 */
#include "server/CDataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

CDataFolder::~CDataFolder() {
  if (m_nLock >= 0) close(m_nLock);
}

bool CDataFolder::Open(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no data folder given";
    return false;
  }
  std::error_code failure;
  std::filesystem::create_directories(path, failure);
  if (failure) {
    error = "cannot make data folder \"" + path + "\": " + failure.message();
    return false;
  }
  // Players' accounts live here: nobody else reads the folder.
  if (chmod(path.c_str(), 0700) != 0) {
    error = "cannot set data folder \"" + path + "\" private: " + strerror(errno);
    return false;
  }
  std::string lockPath = path + "/" + kLockName;
  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open \"" + lockPath + "\": " + strerror(errno);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept before close and the string building, which may change errno.
    int reason = errno;
    close(fd);
    error = reason == EWOULDBLOCK ? "data folder \"" + path + "\" is in use by another zorvo-server"
                                  : "cannot lock \"" + lockPath + "\": " + strerror(reason);
    return false;
  }
  m_nLock = fd;
  m_Path = path;
  return true;
}
