/*
 * Loads a tile picture into a texture atlas and draws its quads, starting at the first, tinted by
 * one uniform colour. Initialisation and setTexture both let the texture decide, through
 * applyTextureRules, how to blend and whether opacity scales the colour. Two colours are kept: the
 * one given by the caller and the one drawn, so that each opacity change starts again from the
 * unscaled value.
 */
#include "cocos2d/sprites/CCAtlasNode.h"

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureAtlas.h"

namespace cocos2d {

CCAtlasNode::~CCAtlasNode() { CC_SAFE_RELEASE(m_pTextureAtlas); }

bool CCAtlasNode::initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                   unsigned int itemsToRender) {
  m_uItemWidth = tileWidth;
  m_uItemHeight = tileHeight;
  m_cOpacity = 255;
  m_tColor = m_tColorUnmodified = ccc3(255, 255, 255);
  m_bIsOpacityModifyRGB = true;
  m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

  CCTextureAtlas* atlas = new CCTextureAtlas();
  if (!atlas->initWithFile(tile, itemsToRender)) {
    atlas->release();
    return false;
  }
  setTextureAtlas(atlas);
  // setTextureAtlas took its own reference, so the one from creation is given up here.
  atlas->release();
  if (m_pTextureAtlas == nullptr || m_pTextureAtlas->getTexture() == nullptr) return false;

  applyTextureRules();
  calculateMaxItems();
  m_uQuadsToDraw = itemsToRender;
  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor));
  m_nUniformColor = m_pShaderProgram != nullptr ? m_pShaderProgram->getUniformLocationForName(kCCUniformColor_s) : -1;
  return true;
}

void CCAtlasNode::calculateMaxItems() {
  m_uItemsPerRow = m_uItemsPerColumn = 0;
  CCTexture2D* texture = getTexture();
  if (texture == nullptr || m_uItemWidth == 0 || m_uItemHeight == 0) return;
  const CCSize size = texture->getContentSize();
  // The cast drops a partial tile: a texture 100 high with tiles of 32 holds 3 down, and the last
  // 4 are not counted. Zero tile sizes have returned above, so there is no division by zero.
  m_uItemsPerColumn = static_cast<unsigned int>(size.height / static_cast<float>(m_uItemHeight));
  m_uItemsPerRow = static_cast<unsigned int>(size.width / static_cast<float>(m_uItemWidth));
}

void CCAtlasNode::draw() {
  if (m_pShaderProgram == nullptr || m_pTextureAtlas == nullptr) return;
  ccGLEnable(m_eGLServerState);
  m_pShaderProgram->use();
  m_pShaderProgram->setUniformForModelViewProjectionMatrix();
  ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
  const GLfloat colour[4] = {m_tColor.r / 255.0f, m_tColor.g / 255.0f, m_tColor.b / 255.0f, m_cOpacity / 255.0f};
  m_pShaderProgram->setUniformLocationWith4fv(m_nUniformColor, colour, 1);
  m_pTextureAtlas->drawNumberOfQuads(m_uQuadsToDraw, 0);
}

const ccColor3B& CCAtlasNode::getColor() { return m_bIsOpacityModifyRGB ? m_tColorUnmodified : m_tColor; }

void CCAtlasNode::setColor(const ccColor3B& color) {
  m_tColor = m_tColorUnmodified = color;
  if (m_bIsOpacityModifyRGB) {
    // Integer arithmetic rounds down: a red of 200 at opacity 128 gives 25600 / 255 = 100.
    m_tColor.r = static_cast<GLubyte>(color.r * m_cOpacity / 255);
    m_tColor.g = static_cast<GLubyte>(color.g * m_cOpacity / 255);
    m_tColor.b = static_cast<GLubyte>(color.b * m_cOpacity / 255);
  }
}

void CCAtlasNode::setOpacity(GLubyte opacity) {
  m_cOpacity = opacity;
  // A copy: setColor overwrites the field it would be read from.
  if (m_bIsOpacityModifyRGB) setColor(ccColor3B(m_tColorUnmodified));
}

void CCAtlasNode::setTextureAtlas(CCTextureAtlas* atlas) {
  CC_SAFE_RETAIN(atlas);
  CC_SAFE_RELEASE(m_pTextureAtlas);
  m_pTextureAtlas = atlas;
}

CCTexture2D* CCAtlasNode::getTexture() { return m_pTextureAtlas != nullptr ? m_pTextureAtlas->getTexture() : nullptr; }

void CCAtlasNode::setTexture(CCTexture2D* texture) {
  if (m_pTextureAtlas == nullptr) return;
  m_pTextureAtlas->setTexture(texture);
  applyTextureRules();
}

void CCAtlasNode::applyTextureRules() {
  CCTexture2D* texture = getTexture();
  const bool premultiplied = texture != nullptr && texture->hasPremultipliedAlpha();
  // Texels with straight alpha are multiplied by it while blending, so the colour must not be
  // scaled by opacity as well; premultiplied texels need the colour scaled instead.
  if (!premultiplied) m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  m_bIsOpacityModifyRGB = premultiplied;
}

}  // namespace cocos2d
