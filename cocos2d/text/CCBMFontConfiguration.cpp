/*
 * Turns the text of a bitmap-font description into two uthash tables, one of character definitions
 * by code and one of pair adjustments by packed key, plus the line height, padding and page path.
 * initWithFNTfile reads the bytes and hands them to initWithContents, which clears earlier
 * results, cuts the text into lines and sends each to the parser for its kind. The parsers fetch
 * values with the small helpers at the top and store nothing when a needed one is missing.
 * FNTConfigLoadFile sits in front and keeps successful results by name until FNTConfigRemoveCache.
 */
#include "cocos2d/text/CCBMFontConfiguration.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/platform/CCFileUtils.h"

namespace cocos2d {

namespace {

// Created on the first load and null again after FNTConfigRemoveCache; it holds successful
// configurations only.
CCDictionary* s_pConfigurations = nullptr;

// The text of a key's value: from after the key's first occurrence on the
// line to the next blank or the end of the line. False without the key.
bool FindValue(const std::string& line, const char* key, std::string* value) {
  // The key is matched as a plain substring, so callers pass it with its equals sign: for "x=" in
  // "char id=65 x=10 y=4" the value is "10".
  const size_t at = line.find(key);
  if (at == std::string::npos) return false;
  const size_t start = at + std::strlen(key);
  const size_t end = line.find(' ', start);
  *value = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return true;
}

// "%d": an optional sign and digits at the start; out-of-range values are
// clamped. False when no number begins there.
bool ReadInt(const std::string& text, long lowest, long highest, long* out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol stops at the first character that is no digit, so a trailing carriage return does no
  // harm, and it saturates on overflow, so the clamping below still picks the right end. With the
  // range of a short, 70000 becomes 32767.
  long value = std::strtol(begin, &end, 10);
  if (end == begin) return false;
  if (value < lowest) value = lowest;
  if (value > highest) value = highest;
  *out = value;
  return true;
}

bool IntValue(const std::string& line, const char* key, long lowest, long highest, long* out) {
  std::string value;
  return FindValue(line, key, &value) && ReadInt(value, lowest, highest, out);
}

// "%f"; only finite values are taken.
bool FloatValue(const std::string& line, const char* key, float* out) {
  std::string value;
  if (!FindValue(line, key, &value)) return false;
  const char* begin = value.c_str();
  char* end = nullptr;
  const float number = std::strtof(begin, &end);
  // An overflowing number comes back from strtof as infinity, and the words inf and nan parse too;
  // all are refused so that no rectangle is built from them.
  if (end == begin || !std::isfinite(number)) return false;
  *out = number;
  return true;
}

bool StartsWith(const std::string& line, const char* prefix) { return line.compare(0, std::strlen(prefix), prefix) == 0; }

}  // namespace

CCBMFontConfiguration::~CCBMFontConfiguration() {
  purgeFontDefDictionary();
  purgeKerningDictionary();
  m_sAtlasName.clear();
}

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* fntFile) {
  CCBMFontConfiguration* configuration = new CCBMFontConfiguration();
  if (configuration->initWithFNTfile(fntFile)) {
    configuration->autorelease();
    return configuration;
  }
  // On this path the object was not autoreleased, so it has to be deleted here.
  delete configuration;
  return nullptr;
}

void CCBMFontConfiguration::purgeFontDefDictionary() {
  tCCFontDefHashElement* element = nullptr;
  tCCFontDefHashElement* next = nullptr;
  // The hash links live inside the element, so it must leave the table before it is deleted.
  // HASH_ITER takes the next pointer beforehand, and removing the last element sets the head to
  // null, which leaves the table ready for reuse.
  HASH_ITER(hh, m_pFontDefDictionary, element, next) {
    HASH_DEL(m_pFontDefDictionary, element);
    delete element;
  }
}

void CCBMFontConfiguration::purgeKerningDictionary() {
  tCCKerningHashElement* element = nullptr;
  tCCKerningHashElement* next = nullptr;
  HASH_ITER(hh, m_pKerningDictionary, element, next) {
    HASH_DEL(m_pKerningDictionary, element);
    delete element;
  }
}

bool CCBMFontConfiguration::initWithFNTfile(const char* fntFile) {
  if (fntFile == nullptr || fntFile[0] == '\0') return false;
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  const char* path = files->fullPathFromRelativePath(fntFile);
  if (path[0] == '\0') return false;
  unsigned long size = 0;
  unsigned char* data = files->getFileData(path, "rb", &size);
  if (data == nullptr) return false;
  // The caller's name goes along, not the full path, since page names are resolved against it. The
  // parser copies the text, so the buffer can be freed right after.
  const bool parsed = initWithContents(reinterpret_cast<const char*>(data), size, fntFile);
  delete[] data;
  return parsed;
}

bool CCBMFontConfiguration::initWithContents(const char* data, size_t length, const char* fntFile) {
  // Clearing first lets one object be initialised again without characters or pairs of the earlier
  // font showing through; even a call refused for null arguments leaves it empty.
  purgeFontDefDictionary();
  purgeKerningDictionary();
  m_nCommonHeight = 0;
  m_tPadding = ccBMFontPadding();
  m_sAtlasName.clear();
  if (data == nullptr || fntFile == nullptr) return false;

  // Read as text: the contents end at the first NUL byte.
  const void* nul = std::memchr(data, 0, length);
  const size_t end = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - data) : length;
  const std::string text(data, end);

  // Stays set once a page is refused, so a later page line with a good name cannot rescue the
  // description.
  bool pageRefused = false;
  size_t at = 0;
  while (at < text.size()) {
    // Lines end at a line feed; a carriage return before it stays and is
    // harmless.
    const size_t feed = text.find('\n', at);
    const size_t stop = feed == std::string::npos ? text.size() : feed;
    const std::string line = text.substr(at, stop - at);
    at = feed == std::string::npos ? text.size() : feed + 1;

    // The order of the tests matters: "chars count=95" also begins with "char", so it must be
    // caught before the char test or it would reach parseCharacterDefinition.
    if (StartsWith(line, "info face")) {
      parseInfoArguments(line);
    } else if (StartsWith(line, "common lineHeight")) {
      parseCommonArguments(line);
    } else if (StartsWith(line, "page id")) {
      if (!parseImageFileName(line, fntFile)) pageRefused = true;
    } else if (StartsWith(line, "chars c")) {
      // The count is not needed.
    } else if (StartsWith(line, "char")) {
      parseCharacterDefinition(line);
    } else if (StartsWith(line, "kerning first")) {
      parseKerningEntry(line);
    }
  }
  // A font is drawn from its page: without one it cannot be used.
  return !pageRefused && !m_sAtlasName.empty();
}

void CCBMFontConfiguration::parseInfoArguments(const std::string& line) {
  std::string value;
  if (!FindValue(line, "padding=", &value)) return;
  // All four numbers are gathered before any is stored, so a short list such as "1,2,3" leaves the
  // padding as it was.
  long parts[4] = {0, 0, 0, 0};
  const char* cursor = value.c_str();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (*cursor != ',') return;
      ++cursor;
    }
    char* end = nullptr;
    const long number = std::strtol(cursor, &end, 10);
    if (end == cursor) return;
    parts[i] = number < INT_MIN ? INT_MIN : (number > INT_MAX ? INT_MAX : number);
    cursor = end;
  }
  // The text runs clockwise from the top, unlike the struct's fields: "1,2,3,4" gives top 1, right
  // 2, bottom 3 and left 4.
  m_tPadding.top = static_cast<int>(parts[0]);
  m_tPadding.right = static_cast<int>(parts[1]);
  m_tPadding.bottom = static_cast<int>(parts[2]);
  m_tPadding.left = static_cast<int>(parts[3]);
}

void CCBMFontConfiguration::parseCommonArguments(const std::string& line) {
  long height = 0;
  if (!IntValue(line, "lineHeight=", INT_MIN, INT_MAX, &height)) return;
  m_nCommonHeight = static_cast<int>(height);
  // scaleW, scaleH and pages are not used: a font has exactly one page.
}

bool CCBMFontConfiguration::parseImageFileName(const std::string& line, const char* fntFile) {
  const size_t open = line.find('"');
  // A page line without a quoted name is no refusal. It leaves the path unchanged, and the
  // description fails at the end if no other line sets one.
  if (open == std::string::npos) return true;
  const size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return true;
  const std::string name = line.substr(open + 1, close - open - 1);
  // The name comes from the data: the file utilities refuse one that would
  // leave the resource folders.
  const char* path = CCFileUtils::sharedFileUtils()->fullPathFromRelativeFile(name.c_str(), fntFile);
  if (path[0] == '\0') {
    m_sAtlasName.clear();
    return false;
  }
  m_sAtlasName = path;
  return true;
}

void CCBMFontConfiguration::parseCharacterDefinition(const std::string& line) {
  std::string value;
  if (!FindValue(line, "id=", &value)) return;
  const char* begin = value.c_str();
  char* end = nullptr;
  const unsigned long id = std::strtoul(begin, &end, 10);
  if (end == begin) return;

  // Everything is read into locals first, so a character is stored complete or not at all.
  float x = 0, y = 0, width = 0, height = 0;
  long xOffset = 0, yOffset = 0, xAdvance = 0;
  if (!FloatValue(line, "x=", &x) || !FloatValue(line, "y=", &y) || !FloatValue(line, "width=", &width) ||
      !FloatValue(line, "height=", &height) || !IntValue(line, "xoffset=", SHRT_MIN, SHRT_MAX, &xOffset) ||
      !IntValue(line, "yoffset=", SHRT_MIN, SHRT_MAX, &yOffset) ||
      !IntValue(line, "xadvance=", SHRT_MIN, SHRT_MAX, &xAdvance)) {
    return;
  }
  // Zero stays allowed: a space may have no picture yet still needs its xAdvance.
  if (width < 0 || height < 0) return;

  ccBMFontDef definition;
  definition.charID = static_cast<unsigned int>(id);
  definition.rect = CCRect(x, y, width, height);
  definition.xOffset = static_cast<short>(xOffset);
  definition.yOffset = static_cast<short>(yOffset);
  definition.xAdvance = static_cast<short>(xAdvance);

  unsigned int key = definition.charID;
  tCCFontDefHashElement* element = nullptr;
  HASH_FIND_INT(m_pFontDefDictionary, &key, element);
  // A repeated code reuses its element, so the table has one entry per code and a pointer from
  // getFontDef stays valid.
  if (element != nullptr) {
    element->fontDef = definition;  // the last definition wins
    return;
  }
  element = new (std::nothrow) tCCFontDefHashElement();
  if (element == nullptr) return;
  // uthash hashes the key while adding, so it must be set before HASH_ADD_INT and left alone as
  // long as the element is in the table.
  element->key = key;
  element->fontDef = definition;
  HASH_ADD_INT(m_pFontDefDictionary, key, element);
}

void CCBMFontConfiguration::parseKerningEntry(const std::string& line) {
  long first = 0, second = 0, amount = 0;
  if (!IntValue(line, "first=", INT_MIN, INT_MAX, &first) || !IntValue(line, "second=", INT_MIN, INT_MAX, &second) ||
      !IntValue(line, "amount=", INT_MIN, INT_MAX, &amount)) {
    return;
  }
  // The first code takes the upper 16 bits and the second the lower: 65 and 86 give 65 * 65536 +
  // 86 = 4259926. The unsigned casts keep the shift well defined, and the mask stops a negative or
  // large second code from spilling into the first. getKerningAmount must pack the same way.
  int key = static_cast<int>((static_cast<unsigned int>(first) << 16) | (static_cast<unsigned int>(second) & 0xFFFFu));
  tCCKerningHashElement* element = nullptr;
  HASH_FIND_INT(m_pKerningDictionary, &key, element);
  if (element == nullptr) {
    element = new (std::nothrow) tCCKerningHashElement();
    if (element == nullptr) return;
    element->key = key;
    HASH_ADD_INT(m_pKerningDictionary, key, element);
  }
  // Outside the branch above, so a repeated pair takes the newest amount.
  element->amount = static_cast<int>(amount);
}

// The pointer leads into the table, so it is good only until the next initWithContents or the
// destruction of this object.
const ccBMFontDef* CCBMFontConfiguration::getFontDef(unsigned int charID) const {
  tCCFontDefHashElement* element = nullptr;
  HASH_FIND_INT(m_pFontDefDictionary, &charID, element);
  return element != nullptr ? &element->fontDef : nullptr;
}

int CCBMFontConfiguration::getKerningAmount(int first, int second) const {
  // The pair is ordered: 65 then 86 is a different entry from 86 then 65.
  int key = static_cast<int>((static_cast<unsigned int>(first) << 16) | (static_cast<unsigned int>(second) & 0xFFFFu));
  tCCKerningHashElement* element = nullptr;
  HASH_FIND_INT(m_pKerningDictionary, &key, element);
  return element != nullptr ? element->amount : 0;
}

// HASH_COUNT gives 0 for a null head, so this also works before parsing and after a purge.
unsigned int CCBMFontConfiguration::getFontDefCount() const { return HASH_COUNT(m_pFontDefDictionary); }

unsigned int CCBMFontConfiguration::getKerningCount() const { return HASH_COUNT(m_pKerningDictionary); }

CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile) {
  if (fntFile == nullptr) return nullptr;
  if (s_pConfigurations == nullptr) s_pConfigurations = new CCDictionary();
  // The key is the name exactly as given, so two spellings of one path are parsed and kept
  // separately.
  auto* configuration = static_cast<CCBMFontConfiguration*>(s_pConfigurations->objectForKey(std::string(fntFile)));
  if (configuration != nullptr) return configuration;
  configuration = CCBMFontConfiguration::create(fntFile);
  // The new configuration is autoreleased, and the dictionary's reference keeps it alive beyond
  // that. A failure is not stored, so the next call for the name tries the file again.
  if (configuration != nullptr) s_pConfigurations->setObject(configuration, std::string(fntFile));
  return configuration;
}

void FNTConfigRemoveCache() {
  if (s_pConfigurations == nullptr) return;
  s_pConfigurations->removeAllObjects();
  CC_SAFE_RELEASE_NULL(s_pConfigurations);
}

}  // namespace cocos2d
