#pragma once
// The folder of update packages the server hands out: zip files named
// "lvl_<N>.zip" (level data of version N) and "res_<N>.zip" (resources of
// version N). Everything a listing says of a package, its MD5, its size and
// its unpacked size, is read from the file itself; the reading is kept
// while the file's size and time stay the same. Any thread.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CServerLog;

class CUpdatePackages {
 public:
  enum EKind { LEVEL_DATA, RESOURCES };

  struct SPackage {
    EKind kind = LEVEL_DATA;
    int32_t version = 0;
    std::string name;
    std::string md5;
    int64_t size = 0;
    int64_t unzipSize = 0;
  };

  // `folder` "" serves nothing.
  CUpdatePackages(std::string folder, CServerLog& log) : m_Folder(std::move(folder)), m_Log(log) {}

  // The packages of that kind newer than `installed`, oldest first. Files
  // that are not readable zip packages are left out with a log line.
  std::vector<SPackage> Newer(EKind kind, int32_t installed);
  // The file behind a package name the folder holds; "" for any other name
  // (not of the package form, a path, a link, missing).
  std::string PathOf(const std::string& name) const;

  // "lvl_<N>.zip" or "res_<N>.zip" with N of at most 9 digits.
  static bool ParseName(const std::string& name, EKind* kind, int32_t* version);

 private:
  struct SCached {
    int64_t size = -1;
    int64_t mtime = 0;  // nanoseconds
    bool readable = false;
    SPackage package;
  };
  bool Read(const std::string& path, SPackage& package);

  std::string m_Folder;
  CServerLog& m_Log;
  std::mutex m_Lock;
  std::map<std::string, SCached> m_Cache;
};
