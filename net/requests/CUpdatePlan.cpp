/*
 * Turns an update list into self-contained packages and checks the texts of each entry before a
 * transfer can use them. FromList hands every element to FromEntry, which copies the texts, parses
 * the sizes and marks the package with the first check that fails. Nothing is dropped on the way,
 * so the plan's order and count match the list's.
 */
#include "net/requests/CUpdatePlan.h"

#include <cctype>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/HttpLog.h"
#include "net/requests/CReplyValues.h"
#include "net/wire/ApiNames.h"

using cocos2d::CCArray;
using cocos2d::CCDictionary;

namespace Boot = ApiNames::Bootstrap;

CUpdatePlan CUpdatePlan::FromList(CCArray* list) {
  CUpdatePlan plan;
  const unsigned int count = list != nullptr ? list->count() : 0;
  for (unsigned int i = 0; i < count; ++i) {
    // The cast gives null for an element that is not a dictionary, and FromEntry turns that into a
    // skipped package.
    plan.m_Packages.push_back(FromEntry(dynamic_cast<CCDictionary*>(list->objectAtIndex(i))));
  }
  return plan;
}

SUpdatePackagePlan CUpdatePlan::FromEntry(CCDictionary* entry) {
  SUpdatePackagePlan package;
  if (entry == nullptr || entry->count() == 0) {
    package.skipped = true;
    return package;
  }
  package.url = CReplyValues::Text(entry, Boot::kUrl);
  package.name = CReplyValues::Text(entry, Boot::kName);
  package.md5 = CReplyValues::Text(entry, Boot::kMd5);
  package.size = ParseSize(CReplyValues::Text(entry, Boot::kSize));
  package.unzipSize = ParseSize(CReplyValues::Text(entry, Boot::kUnzipSize));
  // The order of the checks picks the code: an entry with both a bad name and a bad md5 gets 2. A
  // packed size of 0 is refused like the -1 of an unreadable one, while an unpacked size of 0
  // passes.
  if (!CReplyValues::IsPlainFileName(package.name) || !CReplyValues::IsHttpAddress(package.url) || package.size <= 0) {
    // The name is left out of this line because it may be what failed; the later lines print it,
    // having passed the check.
    HttpLog("Warning: update package refused: its name is not a plain file name, its address not http or https, "
            "or its size missing");
    package.refusal = 2;
  } else if (!IsMd5Text(package.md5)) {
    HttpLog("Warning: update package %s refused: its md5 is not 32 hexadecimal digits", package.name.c_str());
    package.refusal = 3;
  } else if (package.unzipSize < 0) {
    HttpLog("Warning: update package %s refused: no unpacked size", package.name.c_str());
    package.refusal = 4;
  }
  return package;
}

int64_t CUpdatePlan::ParseSize(const std::string& text) {
  if (text.empty() || text.size() > kMaxSizeDigits) return -1;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    // Cannot overflow: the length limit keeps the value at or below 999999999999999999. Leading
    // zeros are harmless, so "042" gives 42.
    value = value * 10 + (c - '0');
  }
  return value;
}

bool CUpdatePlan::IsMd5Text(const std::string& text) {
  if (text.size() != kMd5Digits) return false;
  // The loop variable is unsigned because isxdigit is undefined for the negative values a plain
  // char can hold.
  for (unsigned char c : text) {
    if (!std::isxdigit(c)) return false;
  }
  return true;
}
