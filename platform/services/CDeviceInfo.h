#pragma once
// What the device tells about itself on Linux: a model name, the system and
// its version, the user's language and country from the locale, and the
// free space of a file system.
#include <cstdint>
#include <string>

namespace platform {

class CDeviceInfo {
 public:
  // "Linux <machine>" (for example "Linux x86_64"): no phone or tablet model.
  static std::string GetModelName();
  static std::string GetSystemName();
  // The kernel release, for example "6.1.0-18-amd64".
  static std::string GetSystemVersion();

  // From LANGUAGE, LC_ALL, LC_MESSAGES, LANG (the first one set): the
  // language and region as a language tag ("zh-CN", "en-US"); "en" for the
  // C and POSIX locales or when none is set.
  static std::string GetPreferredLanguage();
  // The region of that locale ("CN", "US"), "" when it names none.
  static std::string GetCountryCode();
  // The two above for one locale name ("zh_CN.UTF-8@euro" -> "zh-CN", "CN").
  static std::string LanguageTagOfLocale(const std::string& locale);
  static std::string CountryOfLocale(const std::string& locale);

  // Bytes the user may still write on the file system holding `path`
  // (fragment size x available blocks), -1 when the query fails.
  static int64_t GetFreeDiskSpace(const std::string& path);
  // blockSize x freeBlocks, saturated at the largest int64_t.
  static int64_t FreeBytes(uint64_t blockSize, uint64_t freeBlocks);

 private:
  static std::string CurrentLocale();
};

}  // namespace platform
