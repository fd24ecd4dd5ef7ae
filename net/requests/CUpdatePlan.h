#pragma once
// The packages of one update list as a run applies them, copied out of the
// reply's entries on the main thread so that the download worker owns what
// it reads. Each entry is checked before anything is fetched: the "name"
// becomes a file of the temporary folder, so only a plain base name; the
// "url" must be http or https; the "md5" 32 hexadecimal digits (compared
// later, case and all); the sizes plain decimals. An entry that fails is
// kept with the result code of the step that needed the value, so the run
// stops there without a transfer.
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCDictionary;
}

struct SUpdatePackagePlan {
  // An empty object (or not an object): passed over.
  bool skipped = false;
  // 0 fit to apply; else the run's result: 2 name or address, 3 checksum,
  // 4 unpacked size.
  int32_t refusal = 0;
  std::string url;
  std::string name;
  std::string md5;
  int64_t size = 0;
  int64_t unzipSize = 0;
};

class CUpdatePlan {
 public:
  static constexpr size_t kMd5Digits = 32;
  // At most 18 decimal digits: every such value fits in 63 bits.
  static constexpr size_t kMaxSizeDigits = 18;

  // One package per element of the list, in order; null gives none.
  static CUpdatePlan FromList(cocos2d::CCArray* list);
  static SUpdatePackagePlan FromEntry(cocos2d::CCDictionary* entry);
  // A plain non-negative decimal of at most kMaxSizeDigits digits; -1 else.
  static int64_t ParseSize(const std::string& text);
  static bool IsMd5Text(const std::string& text);

  const std::vector<SUpdatePackagePlan>& Packages() const { return m_Packages; }
  int32_t Count() const { return static_cast<int32_t>(m_Packages.size()); }

 private:
  std::vector<SUpdatePackagePlan> m_Packages;
};
