/*
 * Answers questions about the machine from three sources: uname for the model and kernel release,
 * environment variables for the locale, and statvfs for disk space. The preferred language and the
 * country code both start from CurrentLocale and then go through a parser that works on a locale
 * name alone, without touching the environment. Nothing is kept between calls.
 */
#include "platform/services/CDeviceInfo.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <limits>

namespace platform {

std::string CDeviceInfo::GetModelName() {
  utsname name{};
  if (uname(&name) != 0) return "Linux";
  return std::string("Linux ") + name.machine;
}

std::string CDeviceInfo::GetSystemName() { return "Linux"; }

std::string CDeviceInfo::GetSystemVersion() {
  utsname name{};
  if (uname(&name) != 0) return "";
  return name.release;
}

std::string CDeviceInfo::CurrentLocale() {
  // An unset variable and an empty one are treated alike: both pass the choice on to the next
  // name.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] == '\0') continue;
    std::string locale(value);
    // LANGUAGE is a colon-separated list of preferences; the first counts.
    size_t colon = locale.find(':');
    if (colon != std::string::npos) locale.resize(colon);
    // A value that starts with a colon, such as ":en", is cut to nothing here, so the search goes
    // on to the next variable.
    if (!locale.empty()) return locale;
  }
  return "";
}

std::string CDeviceInfo::LanguageTagOfLocale(const std::string& locale) {
  // Cuts off codeset and modifier: "zh_CN.UTF-8" becomes "zh_CN". With neither present, end is
  // npos and substr keeps the whole name.
  size_t end = locale.find_first_of(".@");
  std::string base = locale.substr(0, end);
  if (base.empty() || base == "C" || base == "POSIX") return "en";
  size_t underscore = base.find('_');
  std::string language = base.substr(0, underscore);
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string country = CountryOfLocale(locale);
  return country.empty() ? language : language + "-" + country;
}

std::string CDeviceInfo::CountryOfLocale(const std::string& locale) {
  size_t end = locale.find_first_of(".@");
  std::string base = locale.substr(0, end);
  size_t underscore = base.find('_');
  // A name like "de" has no region, so its language tag is the language alone, without a hyphen.
  if (underscore == std::string::npos) return "";
  std::string country = base.substr(underscore + 1);
  for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return country;
}

std::string CDeviceInfo::GetPreferredLanguage() { return LanguageTagOfLocale(CurrentLocale()); }

std::string CDeviceInfo::GetCountryCode() { return CountryOfLocale(CurrentLocale()); }

int64_t CDeviceInfo::GetFreeDiskSpace(const std::string& path) {
  struct statvfs info {};
  if (statvfs(path.c_str(), &info) != 0) return -1;
  // f_bavail leaves out the blocks reserved for root, and f_frsize is the unit in which it is
  // counted.
  return FreeBytes(info.f_frsize, info.f_bavail);
}

int64_t CDeviceInfo::FreeBytes(uint64_t blockSize, uint64_t freeBlocks) {
  const uint64_t max = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // The division tests for overflow before multiplying, and the zero check guards the division.
  // With 4096-byte blocks the limit is 2251799813685247 blocks; one more gives the largest
  // int64_t.
  if (blockSize != 0 && freeBlocks > max / blockSize) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(blockSize * freeBlocks);
}

}  // namespace platform
