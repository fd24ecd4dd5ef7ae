/*
 * Turns a UTF-8 text into glyph sprites, then wraps and aligns it by moving those sprites.
 * setString stores the text and its UTF-16 characters, updateString hides the old sprites and
 * createFontChars lays the characters out from the left; updateLabel then starts over from the
 * stored text, lets wrapLines insert line feeds and lay out again, and ends with alignLines. The
 * fromUpdate flag marks these inner passes, so that they do not call updateLabel again. A
 * character's index in m_sString is also its index in m_pCharSprites, and wrapping and alignment
 * both depend on that match.
 */
#include "cocos2d/text/CCLabelBMFont.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCBMFontConfiguration.h"
#include "cocos2d/text/ccUTF8.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureAtlas.h"
#include "cocos2d/textures/CCTextureCache.h"

namespace cocos2d {

namespace {

constexpr unsigned short kLineFeed = '\n';

// The sprite's horizontal extent in the label's space, by its scale.
float LeftEdge(CCSprite* sprite, float scaleX) {
  // A centred sprite at x 10, 8 wide, at scale 2 gives 20 - 8 = 12 here and 28 in RightEdge, so
  // the wrap width is measured against the scaled text.
  return sprite->getPositionX() * scaleX -
         sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
}
float RightEdge(CCSprite* sprite, float scaleX) {
  return sprite->getPositionX() * scaleX +
         sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
}

}  // namespace

CCLabelBMFont::~CCLabelBMFont() { CC_SAFE_RELEASE(m_pConfiguration); }

void CCLabelBMFont::purgeCachedData() { FNTConfigRemoveCache(); }

CCLabelBMFont* CCLabelBMFont::create(const char* text, const char* fntFile, float width, int alignment,
                                     const CCPoint& imageOffset) {
  CCLabelBMFont* label = new CCLabelBMFont();
  if (label->initWithString(text, fntFile, width, alignment, imageOffset)) {
    label->autorelease();
    return label;
  }
  delete label;
  return nullptr;
}

CCLabelBMFont* CCLabelBMFont::create() {
  CCLabelBMFont* label = new CCLabelBMFont();
  if (label->init()) {
    label->autorelease();
    return label;
  }
  delete label;
  return nullptr;
}

bool CCLabelBMFont::init() { return initWithString(nullptr, nullptr, -1, kCCBMTextAlignmentLeft, CCPoint()); }

bool CCLabelBMFont::initWithString(const char* text, const char* fntFile, float width, int alignment,
                                   const CCPoint& imageOffset) {
  CCTexture2D* texture = nullptr;
  if (fntFile != nullptr) {
    CCBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
    if (configuration == nullptr) {
      CCLOG("CCLabelBMFont: cannot read the font description \"%s\"", fntFile);
      return false;
    }
    // Retaining before releasing matters when the label already holds this same configuration: the
    // other order could free it in between.
    configuration->retain();
    CC_SAFE_RELEASE(m_pConfiguration);
    m_pConfiguration = configuration;
    m_sFntFile = fntFile;
    texture = CCTextureCache::sharedTextureCache()->addImage(m_pConfiguration->getAtlasName().c_str());
    if (texture == nullptr) return false;
  } else {
    texture = new CCTexture2D();
    texture->autorelease();
  }
  if (text == nullptr) text = "";
  // Bytes of UTF-8 are never fewer than the UTF-16 units they make, so the byte count gives enough
  // quads for one sprite per character, up to the atlas limit.
  const size_t length = std::strlen(text);
  const unsigned int capacity = static_cast<unsigned int>(std::min<size_t>(length, CCTextureAtlas::kMaxCapacity));
  if (!CCSpriteBatchNode::initWithTexture(texture, capacity)) return false;

  m_pAlignment = alignment;
  m_tImageOffset = imageOffset;
  m_fWidth = width;
  m_cOpacity = 255;
  m_tColor = ccc3(255, 255, 255);
  // createFontChars leaves the content size alone for an empty text, so it has to start from zero
  // here.
  m_obContentSize = CCSize();
  m_bIsOpacityModifyRGB = texture->hasPremultipliedAlpha();
  setString(text);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  return true;
}

CCSprite* CCLabelBMFont::getCharacterSprite(unsigned int position) const {
  return position < m_pCharSprites.size() ? m_pCharSprites[position] : nullptr;
}

void CCLabelBMFont::removeChild(CCNode* child, bool cleanup) {
  // The table holds plain pointers, so the slot is cleared before the base class can free the
  // sprite; the next layout that needs the slot makes a new one.
  for (CCSprite*& sprite : m_pCharSprites) {
    if (sprite == child) sprite = nullptr;
  }
  CCSpriteBatchNode::removeChild(child, cleanup);
}

void CCLabelBMFont::removeAllChildrenWithCleanup(bool cleanup) {
  m_pCharSprites.clear();
  CCSpriteBatchNode::removeAllChildrenWithCleanup(cleanup);
}

void CCLabelBMFont::setCharacters(const std::vector<unsigned short>& characters) {
  m_sString = characters;
  // The terminator is last even for an empty text, so size() - 1 is the length that wrapLines
  // counts on.
  if (m_sString.empty() || m_sString.back() != 0) m_sString.push_back(0);
}

void CCLabelBMFont::setString(const char* text, bool fromUpdate) {
  if (text == nullptr) text = "";
  setCharacters(cc_utf8_to_utf16(text));
  // The text may be our own initial text (from updateLabel).
  if (text != m_sInitialString.c_str()) m_sInitialString = text;
  updateString(fromUpdate);
}

void CCLabelBMFont::updateString(bool fromUpdate) {
  // Hiding comes first, and createFontChars shows just the slots it fills, so afterwards a visible
  // character sprite is one the current characters use. A shorter text leaves its surplus sprites
  // hidden.
  if (m_pChildren != nullptr) {
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object) { static_cast<CCNode*>(object)->setVisible(false); }
  }
  createFontChars();
  if (!fromUpdate) updateLabel();
}

void CCLabelBMFont::createFontChars() {
  const size_t length = m_sString.empty() ? 0 : m_sString.size() - 1;
  if (length == 0) return;  // the content size stays as it was

  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  const int64_t lineHigh = m_pConfiguration != nullptr ? m_pConfiguration->getCommonHeight() : 0;
  int64_t lines = 1;
  // A line feed as the last character adds no line: "a\nb" counts two lines, "a\n" counts one.
  for (size_t i = 0; i + 1 < length; ++i) {
    if (m_sString[i] == kLineFeed) ++lines;
  }
  const int64_t totalHeight = lineHigh * lines;
  int64_t nextFontPositionX = 0;
  // The y axis points up, so the first line gets the highest offset: three lines of 20 start at
  // 40, then 20, then 0.
  int64_t nextFontPositionY = totalHeight - lineHigh;
  int64_t longestLine = 0;
  CCTexture2D* texture = getTexture();
  if (m_pCharSprites.size() < length) m_pCharSprites.resize(length, nullptr);

  for (size_t i = 0; i < length; ++i) {
    const unsigned short c = m_sString[i];
    if (c == kLineFeed) {
      nextFontPositionX = 0;
      nextFontPositionY -= lineHigh;
      continue;
    }
    const ccBMFontDef* definition = m_pConfiguration != nullptr ? m_pConfiguration->getFontDef(c) : nullptr;
    if (definition == nullptr) continue;  // a character the font lacks shows nothing

    CCRect rect(definition->rect.origin.x / scale + m_tImageOffset.x,
                definition->rect.origin.y / scale + m_tImageOffset.y, definition->rect.size.width / scale,
                definition->rect.size.height / scale);
    CCSprite* sprite = m_pCharSprites[i];
    if (sprite == nullptr) {
      sprite = new CCSprite();
      if (!sprite->initWithTexture(texture, rect)) {
        delete sprite;
        continue;
      }
      addChild(sprite, 0, static_cast<int>(i));
      sprite->release();
      m_pCharSprites[i] = sprite;
    } else {
      sprite->setTextureRect(rect, false, rect.size);
      sprite->setVisible(true);
      sprite->setOpacity(255);
    }

    // Pen position, offsets and glyph sizes are in pixels here and become points in the division
    // below. With a line height of 20, a y offset of 3 and a glyph 12 high, the glyph centre on
    // the last line is at 0 + 17 - 6 = 11.
    const float x = static_cast<float>(nextFontPositionX + definition->xOffset) +
                    definition->rect.size.width * 0.5f;
    const float y = static_cast<float>(nextFontPositionY + (lineHigh - definition->yOffset)) -
                    rect.size.height * 0.5f * scale;
    sprite->setPosition(CCPoint(x / scale, y / scale));
    nextFontPositionX += definition->xAdvance;

    sprite->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
    sprite->setColor(m_tColor);
    if (m_cOpacity != 255) sprite->setOpacity(m_cOpacity);
    longestLine = std::max(longestLine, nextFontPositionX);
  }
  setContentSize(CCSize(static_cast<float>(longestLine) / scale, static_cast<float>(totalHeight) / scale));
}

void CCLabelBMFont::updateLabel() {
  // Restarting from the text as set drops the line feeds of an earlier wrap and undoes earlier
  // alignment shifts. Wrapping goes before alignment because it decides which characters share a
  // line.
  setString(m_sInitialString.c_str(), true);
  if (m_fWidth > 0) wrapLines();
  if (m_pAlignment != kCCBMTextAlignmentLeft) alignLines();
}

// Reads positions from the layout before wrapping, where each original line still runs on
// unbroken; the width used so far is a character's right edge minus startOfLine. Finished words go
// to result while the current one waits in word, so it can still move down. With unscaled glyphs
// 12 wide and a width of 50, "ab cd" crosses at d, as 60 - 0 > 50, and becomes "ab", a line feed
// and "cd".
void CCLabelBMFont::wrapLines() {
  const size_t length = m_sString.size() - 1;
  const float scaleX = getScaleX();
  std::vector<unsigned short> result;
  std::vector<unsigned short> word;
  result.reserve(length + 8);
  bool lineStarted = false;
  bool wordStarted = false;
  float startOfLine = -1;
  float startOfWord = -1;
  // Characters on the current line so far (result's last line and the word).
  size_t lineCharacters = 0;

  for (size_t i = 0; i < length;) {
    const unsigned short c = m_sString[i];
    if (c == kLineFeed) {
      cc_utf8_trim_ws(&word);
      word.push_back(kLineFeed);
      result.insert(result.end(), word.begin(), word.end());
      word.clear();
      lineStarted = wordStarted = false;
      startOfLine = startOfWord = -1;
      lineCharacters = 0;
      ++i;
      continue;
    }
    // Characters the font lacks have no sprite: they take no room.
    CCSprite* sprite = getCharacterSprite(static_cast<unsigned int>(i));
    if (sprite != nullptr && !sprite->isVisible()) sprite = nullptr;
    if (sprite != nullptr) {
      if (!wordStarted) {
        startOfWord = LeftEdge(sprite, scaleX);
        wordStarted = true;
      }
      if (!lineStarted) {
        // After a break that moved a word down, wordStarted is still true, so the new line is
        // measured from where that word began, not from this character.
        startOfLine = startOfWord;
        lineStarted = true;
      }
    }
    // White space never causes a break itself; it closes the word and may hang past the width.
    if (isspace_unicode(c)) {
      word.push_back(c);
      result.insert(result.end(), word.begin(), word.end());
      word.clear();
      wordStarted = false;
      startOfWord = -1;
      ++lineCharacters;
      ++i;
      continue;
    }
    // A character alone on its line stays there however wide it is: breaking
    // before it would only make another line that it crosses too.
    if (sprite != nullptr && lineCharacters > 0 && RightEdge(sprite, scaleX) - startOfLine > m_fWidth) {
      if (!m_bLineBreakWithoutSpaces) {
        // The word moves whole to the next line, measured from its start.
        word.push_back(c);
        // If nothing but spaces came before the word, they are dropped and no line feed is added,
        // so the text does not begin with an empty line. A first word wider than the label takes
        // this path for each further character and stays whole.
        const bool printable = std::any_of(result.begin(), result.end(), [](unsigned short r) { return r != ' '; });
        if (printable) {
          cc_utf8_trim_ws(&result);
        } else {
          result.clear();
        }
        if (!result.empty()) result.push_back(kLineFeed);
        lineStarted = false;
        startOfLine = -1;
        lineCharacters = word.size();
        ++i;
      } else {
        // The line ends before this character, which starts the next one.
        cc_utf8_trim_ws(&word);
        word.push_back(kLineFeed);
        result.insert(result.end(), word.begin(), word.end());
        word.clear();
        lineStarted = wordStarted = false;
        startOfLine = startOfWord = -1;
        // i stays where it is, so the next pass takes the same character as the first of a new
        // line, and a count of 0 stops that pass from breaking again. With glyphs 12 wide and a
        // width of 30, c ends at 36 and "abc" becomes "ab" and "c".
        lineCharacters = 0;
      }
      continue;
    }
    word.push_back(c);
    ++lineCharacters;
    ++i;
  }
  result.insert(result.end(), word.begin(), word.end());
  setCharacters(result);
  updateString(true);
}

void CCLabelBMFont::alignLines() {
  const float contentWidth = m_obContentSize.width;
  const size_t total = m_sString.size();  // the terminating 0 included
  size_t lineStart = 0;
  for (size_t i = 0; i < total; ++i) {
    if (m_sString[i] != kLineFeed && m_sString[i] != 0) continue;
    // The line [lineStart, i): its width ends at its last drawn character.
    CCSprite* last = nullptr;
    for (size_t j = i; j > lineStart && last == nullptr; --j) {
      CCSprite* sprite = getCharacterSprite(static_cast<unsigned int>(j - 1));
      if (sprite != nullptr && sprite->isVisible()) last = sprite;
    }
    if (last != nullptr) {
      // This is the last glyph's right edge measured from 0, so the line must still be left
      // aligned. In a content width of 100, a line ending at 60 moves by 20 to the centre or 40 to
      // the right; a second centring pass without a new layout would move it again.
      const float lineWidth = last->getPositionX() + last->getContentSize().width * 0.5f;
      float shift = 0;
      if (m_pAlignment == kCCBMTextAlignmentCenter) {
        shift = contentWidth * 0.5f - lineWidth * 0.5f;
      } else if (m_pAlignment == kCCBMTextAlignmentRight) {
        shift = contentWidth - lineWidth;
      }
      if (shift != 0) {
        for (size_t j = lineStart; j < i; ++j) {
          CCSprite* sprite = getCharacterSprite(static_cast<unsigned int>(j));
          if (sprite != nullptr && sprite->isVisible()) {
            sprite->setPosition(CCPoint(sprite->getPositionX() + shift, sprite->getPositionY()));
          }
        }
      }
    }
    lineStart = i + 1;
  }
}

void CCLabelBMFont::setOpacity(GLubyte opacity) {
  m_cOpacity = opacity;
  if (m_pChildren == nullptr) return;
  CCObject* object = nullptr;
  CCARRAY_FOREACH(m_pChildren, object) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(object)) rgba->setOpacity(opacity);
  }
}

void CCLabelBMFont::setColor(const ccColor3B& color) {
  m_tColor = color;
  if (m_pChildren == nullptr) return;
  CCObject* object = nullptr;
  CCARRAY_FOREACH(m_pChildren, object) { static_cast<CCSprite*>(object)->setColor(color); }
}

void CCLabelBMFont::setOpacityModifyRGB(bool value) {
  m_bIsOpacityModifyRGB = value;
  if (m_pChildren == nullptr) return;
  CCObject* object = nullptr;
  CCARRAY_FOREACH(m_pChildren, object) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(object)) rgba->setOpacityModifyRGB(value);
  }
}

void CCLabelBMFont::setAlignment(int alignment) {
  m_pAlignment = alignment;
  updateLabel();
}

void CCLabelBMFont::setWidth(float width) {
  m_fWidth = width;
  updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
  m_bLineBreakWithoutSpaces = breakWithoutSpace;
  updateLabel();
}

void CCLabelBMFont::setScale(float scale) {
  CCNode::setScale(scale);
  updateLabel();
}

void CCLabelBMFont::setScaleX(float scaleX) {
  // The wrap compares scaled edges with the width, so a new scale can move the breaks.
  CCNode::setScaleX(scaleX);
  updateLabel();
}

void CCLabelBMFont::setScaleY(float scaleY) {
  CCNode::setScaleY(scaleY);
  updateLabel();
}

void CCLabelBMFont::setAnchorPoint(const CCPoint& point) {
  if (point.equals(m_obAnchorPoint)) return;
  CCNode::setAnchorPoint(point);
  updateLabel();
}

}  // namespace cocos2d
