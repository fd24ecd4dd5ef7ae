#pragma once
// A parsed bitmap-font description: one page picture, and for each
// character code the rectangle of its picture in the page and how to place
// it. Text lines, each classified by how it begins:
//
//   info face=... padding=<top>,<right>,<bottom>,<left>
//   common lineHeight=<pixels> scaleW=.. scaleH=.. pages=1
//   page id=0 file="<picture next to the description>"
//   chars count=<n>                                  (skipped)
//   char id=<code> x= y= width= height= xoffset= yoffset= xadvance=
//   kerning first=<code> second=<code> amount=<pixels>
//
// A line that matches none, or lacks a key it needs, is skipped; of a
// character defined twice the last definition wins. A description without a
// page, or whose page lies outside the resource folders, fails. Parsed
// descriptions are shared through a cache keyed by the caller's name (see
// FNTConfigLoadFile). Main thread only.
#include <cstddef>
#include <string>

#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/CCRect.h"
#include "cocos2d/core/ccUthash.h"

namespace cocos2d {

// One character's picture, in pixels.
struct ccBMFontDef {
  unsigned int charID = 0;
  CCRect rect;
  short xOffset = 0;   // from the pen to the picture's left edge
  short yOffset = 0;   // from the line's top to the picture's top
  short xAdvance = 0;  // pen movement after the character
};

struct ccBMFontPadding {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct tCCFontDefHashElement {
  unsigned int key;
  ccBMFontDef fontDef;
  UT_hash_handle hh;
};

struct tCCKerningHashElement {
  int key;  // first << 16 | (second & 0xFFFF)
  int amount;
  UT_hash_handle hh;
};

class CCBMFontConfiguration : public CCObject {
 public:
  CCBMFontConfiguration() = default;
  ~CCBMFontConfiguration() override;

  // Autoreleased; null when the description cannot be read or parsed.
  static CCBMFontConfiguration* create(const char* fntFile);

  // Reads the description through the file utilities and parses it.
  bool initWithFNTfile(const char* fntFile);
  // Parses description text; page names resolve next to `fntFile`. The text
  // ends at its first NUL byte, as a file read as text does.
  bool initWithContents(const char* data, size_t length, const char* fntFile);

  // Null for a code the font lacks.
  const ccBMFontDef* getFontDef(unsigned int charID) const;
  // 0 when the pair has no kerning.
  int getKerningAmount(int first, int second) const;
  unsigned int getFontDefCount() const;
  unsigned int getKerningCount() const;

  int getCommonHeight() const { return m_nCommonHeight; }
  const ccBMFontPadding& getPadding() const { return m_tPadding; }
  // Full path of the page picture.
  const std::string& getAtlasName() const { return m_sAtlasName; }

 private:
  void parseInfoArguments(const std::string& line);
  void parseCommonArguments(const std::string& line);
  // False when the page lies outside the resource folders.
  bool parseImageFileName(const std::string& line, const char* fntFile);
  void parseCharacterDefinition(const std::string& line);
  void parseKerningEntry(const std::string& line);
  void purgeFontDefDictionary();
  void purgeKerningDictionary();

  tCCFontDefHashElement* m_pFontDefDictionary = nullptr;
  int m_nCommonHeight = 0;
  ccBMFontPadding m_tPadding;
  std::string m_sAtlasName;
  tCCKerningHashElement* m_pKerningDictionary = nullptr;
};

// The cached configuration of the name, or a new one parsed, cached and
// returned; null when the description cannot be read or parsed.
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
// Forgets every cached configuration (labels keep the ones they hold).
void FNTConfigRemoveCache();

}  // namespace cocos2d
