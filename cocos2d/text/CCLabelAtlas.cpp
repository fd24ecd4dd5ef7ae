/*
 * Draws a string from a texture laid out as a grid of equal cells, one quad per byte. setString
 * makes room in the texture atlas, stores the text and has updateAtlasValues compute each quad's
 * corners and texture coordinates, then sets the content size and the number of quads to draw.
 * initWithString prepares the atlas through initWithTileFile and then takes the same path.
 */
#include "cocos2d/text/CCLabelAtlas.h"

#include <algorithm>
#include <cstring>

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureAtlas.h"

namespace cocos2d {

CCLabelAtlas* CCLabelAtlas::create(const char* text, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
  CCLabelAtlas* label = new CCLabelAtlas();
  if (label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap)) {
    label->autorelease();
    return label;
  }
  delete label;
  return nullptr;
}

bool CCLabelAtlas::initWithString(const char* text, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
  if (text == nullptr) text = "";
  const unsigned int length = static_cast<unsigned int>(std::min<size_t>(std::strlen(text), CCTextureAtlas::kMaxCapacity));
  if (!initWithTileFile(charMapFile, itemWidth, itemHeight, length)) return false;
  // Must be set before setString, which computes the cells from it.
  m_uMapStartChar = startCharMap;
  setString(text);
  return true;
}

void CCLabelAtlas::setString(const char* label) {
  if (label == nullptr) label = "";
  unsigned int length = static_cast<unsigned int>(std::min<size_t>(std::strlen(label), CCTextureAtlas::kMaxCapacity));
  if (m_pTextureAtlas != nullptr && length > m_pTextureAtlas->getCapacity()) {
    m_pTextureAtlas->resizeCapacity(length);
  }
  // Never more quads than the atlas holds, should growing have failed.
  if (m_pTextureAtlas == nullptr) length = 0;
  length = std::min(length, m_pTextureAtlas != nullptr ? m_pTextureAtlas->getCapacity() : 0u);
  // The length counts bytes, so a character that takes two bytes in UTF-8 fills two cells.
  m_sString.assign(label, length);
  updateAtlasValues();
  setContentSize(CCSize(static_cast<float>(length * m_uItemWidth), static_cast<float>(m_uItemHeight)));
  m_uQuadsToDraw = length;
}

void CCLabelAtlas::updateAtlasValues() {
  CCTexture2D* texture = getTexture();
  // Without cells per row the divisions below would divide by zero.
  if (texture == nullptr || m_uItemsPerRow == 0) return;
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  const float textureWide = static_cast<float>(texture->getPixelsWide());
  const float textureHigh = static_cast<float>(texture->getPixelsHigh());
  const float itemWide = static_cast<float>(m_uItemWidth);
  const float itemHigh = static_cast<float>(m_uItemHeight);
  // The colour and opacity are copied into every vertex, so a later change shows only after the
  // quads are rebuilt.
  const ccColor4B colour = {m_tColor.r, m_tColor.g, m_tColor.b, m_cOpacity};

  for (unsigned int i = 0; i < m_sString.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(m_sString[i]);
    // With a start of 48, byte 53 gives cell 5. A byte below the start wraps round: 47 gives 255.
    const unsigned int index = (byte - m_uMapStartChar) % 256u;
    const unsigned int column = index % m_uItemsPerRow;
    const unsigned int row = index / m_uItemsPerRow;

    // The scale turns the cell size into texture pixels, and the division gives a fraction of the
    // texture: column 3, width 16, scale 2 and a 256 pixel texture give 0.375 to 0.5.
    const float left = column * itemWide * scale / textureWide;
    const float right = left + itemWide * scale / textureWide;
    const float top = row * itemHigh * scale / textureHigh;
    const float bottom = top + itemHigh * scale / textureHigh;
    const float x = static_cast<float>(i) * itemWide;

    ccV3F_C4B_T2F_Quad quad;
    quad.tl = {{x, itemHigh, 0.0f}, colour, {left, top}};
    quad.tr = {{x + itemWide, itemHigh, 0.0f}, colour, {right, top}};
    quad.bl = {{x, 0.0f, 0.0f}, colour, {left, bottom}};
    quad.br = {{x + itemWide, 0.0f, 0.0f}, colour, {right, bottom}};
    m_pTextureAtlas->updateQuad(&quad, i);
  }
}

}  // namespace cocos2d
