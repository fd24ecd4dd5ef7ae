#pragma once
// Text in a bitmap font: one sprite per character, cut from the font's page
// and drawn by the label itself as a sprite batch node. The text may wrap at
// a width (at spaces, or anywhere) and its lines align left, centre or
// right. Character sprites are tagged with their character's position and
// only ever hidden, never removed, so a new text reuses them. A character
// the font lacks shows nothing. Main thread only.
#include <string>
#include <vector>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/sprites/CCRGBAProtocol.h"
#include "cocos2d/sprites/CCSpriteBatchNode.h"
#include "cocos2d/text/CCLabelProtocol.h"

namespace cocos2d {

class CCBMFontConfiguration;
class CCSprite;

enum CCTextAlignmentBM {
  kCCBMTextAlignmentLeft = 0,
  kCCBMTextAlignmentCenter = 1,
  kCCBMTextAlignmentRight = 2,
};

class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol {
 public:
  CCLabelBMFont() = default;
  ~CCLabelBMFont() override;

  // Forgets every cached font description (the director's purge).
  static void purgeCachedData();

  // Autoreleased; null when the description cannot be read or parsed, or
  // its page cannot be loaded. A width of 0 or less never wraps.
  static CCLabelBMFont* create(const char* text, const char* fntFile, float width = -1,
                               int alignment = kCCBMTextAlignmentLeft, const CCPoint& imageOffset = CCPoint());
  static CCLabelBMFont* create();

  // `fntFile` may be null: a label of no font, which shows nothing.
  bool initWithString(const char* text, const char* fntFile, float width, int alignment, const CCPoint& imageOffset);
  bool init() override;

  GLubyte getOpacity() override { return m_cOpacity; }
  void setOpacity(GLubyte opacity) override;
  const ccColor3B& getColor() override { return m_tColor; }
  void setColor(const ccColor3B& color) override;
  bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
  void setOpacityModifyRGB(bool value) override;

  void setString(const char* text) override { setString(text, false); }
  // Converts and lays the text out; unless from an update, also wraps and
  // aligns it.
  virtual void setString(const char* text, bool fromUpdate);
  virtual void updateString(bool fromUpdate);
  // The text as set, without the line feeds wrapping inserted.
  const char* getString() override { return m_sInitialString.c_str(); }
  virtual void setCString(const char* text) { setString(text); }
  // Lays the text out again, wraps it at the width and aligns its lines.
  virtual void updateLabel();
  virtual void setAlignment(int alignment);
  virtual void setWidth(float width);
  virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
  virtual void setScale(float scale);
  void setScaleX(float scaleX) override;
  void setScaleY(float scaleY) override;
  // Lays out again only when the point differs.
  void setAnchorPoint(const CCPoint& point) override;

  // One glyph-layout pass over the current characters.
  void createFontChars();

  const char* getFntFile() const { return m_sFntFile.c_str(); }
  CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }
  // The characters laid out, line feeds of wrapping included, 0-terminated.
  const std::vector<unsigned short>& getCharacters() const { return m_sString; }
  // The sprite of the character at `position`, or null (line feeds and
  // characters the font lacks have none).
  CCSprite* getCharacterSprite(unsigned int position) const;

  // Keep the sprite table in step with the children.
  void removeChild(CCNode* child, bool cleanup) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

 protected:
  // Inserts the line feeds of wrapping into the characters.
  void wrapLines();
  void alignLines();
  void setCharacters(const std::vector<unsigned short>& characters);

  GLubyte m_cOpacity = 0;
  ccColor3B m_tColor = {255, 255, 255};
  bool m_bIsOpacityModifyRGB = false;
  std::vector<unsigned short> m_sString = {0};
  std::string m_sFntFile;
  std::string m_sInitialString;
  int m_pAlignment = kCCBMTextAlignmentLeft;
  float m_fWidth = -1.0f;
  CCBMFontConfiguration* m_pConfiguration = nullptr;
  bool m_bLineBreakWithoutSpaces = false;
  CCPoint m_tImageOffset;
  // Character sprites by tag; the children array holds them.
  std::vector<CCSprite*> m_pCharSprites;
};

}  // namespace cocos2d
