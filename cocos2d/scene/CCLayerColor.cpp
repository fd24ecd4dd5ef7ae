/*
 * Draws a rectangle of one colour as a four-vertex triangle strip. The create and init variants
 * all end in the init that takes a size, which sets colour, blending, corners and shader. Later
 * setters rewrite the corner or colour array, and draw hands both arrays to GL as they stand.
 */
#include "cocos2d/scene/CCLayerColor.h"

#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {

namespace {
// A layer whose init fails is deleted; a good one comes back autoreleased, so a caller that keeps
// it must retain it.
template <typename Layer, typename Init>
Layer* CreateWith(Init init) {
  Layer* layer = new Layer();
  if (init(layer)) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}
}  // namespace

CCLayerColor::CCLayerColor() = default;

CCLayerColor* CCLayerColor::create() {
  return CreateWith<CCLayerColor>([](CCLayerColor* layer) { return layer->init(); });
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, float width, float height) {
  return CreateWith<CCLayerColor>([&](CCLayerColor* layer) { return layer->initWithColor(color, width, height); });
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
  return CreateWith<CCLayerColor>([&](CCLayerColor* layer) { return layer->initWithColor(color); });
}

bool CCLayerColor::init() { return initWithColor(ccc4(0, 0, 0, 0)); }

bool CCLayerColor::initWithColor(const ccColor4B& color) {
  CCSize size = CCDirector::sharedDirector()->getWinSize();
  return initWithColor(color, size.width, size.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, float width, float height) {
  if (!CCLayer::init()) return false;
  m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  m_tColor = ccc3(color.r, color.g, color.b);
  m_cOpacity = color.a;
  // CCLayer::init has already moved the corners to the window size through the overridden
  // setContentSize, so they start again from zero.
  for (ccVertex2F& vertex : m_pSquareVertices) vertex = {0.0f, 0.0f};
  updateColor();
  setContentSize(CCSize(width, height));
  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor));
  return true;
}

void CCLayerColor::setContentSize(const CCSize& size) {
  // Corner 0 stays at the origin: 100 x 50 gives (0, 0), (100, 0), (0, 50), (100, 50).
  m_pSquareVertices[1].x = size.width;
  m_pSquareVertices[2].y = size.height;
  m_pSquareVertices[3] = {size.width, size.height};
  CCLayer::setContentSize(size);
}

void CCLayerColor::setOpacity(GLubyte opacity) {
  m_cOpacity = opacity;
  updateColor();
}

void CCLayerColor::setColor(const ccColor3B& color) {
  m_tColor = color;
  updateColor();
}

void CCLayerColor::updateColor() {
  for (ccColor4F& c : m_pSquareColors) {
    // Opacity goes into alpha alone and the colour is not premultiplied, which fits the
    // GL_SRC_ALPHA blending set in init.
    c = {m_tColor.r / 255.0f, m_tColor.g / 255.0f, m_tColor.b / 255.0f, m_cOpacity / 255.0f};
  }
}

void CCLayerColor::draw() {
  if (m_pShaderProgram == nullptr) return;
  ccGLEnable(m_eGLServerState);
  m_pShaderProgram->use();
  m_pShaderProgram->setUniformForModelViewProjectionMatrix();
  ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
  // GL takes the last argument as a memory address only while no array buffer is bound.
  glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_pSquareVertices);
  glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, m_pSquareColors);
  ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++g_uNumberOfDraws;
}

}  // namespace cocos2d
