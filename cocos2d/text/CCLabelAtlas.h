#pragma once
// A short text over a fixed-cell character map: one texture of equal cells
// in rows, in character-code order from a first character; each byte of the
// text draws one cell. The director's statistics are three of these.
#include <string>

#include "cocos2d/sprites/CCAtlasNode.h"
#include "cocos2d/text/CCLabelProtocol.h"

namespace cocos2d {

class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
 public:
  CCLabelAtlas() = default;

  // Autoreleased; null when the map cannot be loaded.
  static CCLabelAtlas* create(const char* text, const char* charMapFile, unsigned int itemWidth,
                              unsigned int itemHeight, unsigned int startCharMap);

  bool initWithString(const char* text, const char* charMapFile, unsigned int itemWidth, unsigned int itemHeight,
                      unsigned int startCharMap);

  // Rebuilds one quad per byte; the content size is the bytes times the
  // item width by the item height. A text longer than the atlas can ever
  // hold shows its first bytes only.
  void setString(const char* label) override;
  const char* getString() override { return m_sString.c_str(); }
  void updateAtlasValues() override;

  unsigned int getMapStartChar() const { return m_uMapStartChar; }

 protected:
  std::string m_sString;
  unsigned int m_uMapStartChar = 0;
};

}  // namespace cocos2d
