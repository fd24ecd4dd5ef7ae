/*
 * Draws a text by rendering it whole into a texture and showing that texture as a sprite. The
 * inits store font, box and alignment and end in setString; it and the layout setters compare the
 * new value with the old, store it and call updateTexture, which replaces the texture and the
 * sprite's rectangle. createLike goes around this path and shares the model's texture. On a label
 * with text, each changed property costs a render of its own, so they are cheaper to set before
 * the text.
 */
#include "cocos2d/text/CCLabelTTF.h"

#include "cocos2d/core/CCRect.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/platform/CCApplication.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTexture2D.h"

namespace cocos2d {

namespace {
// The device class the texture was rendered for; without an application
// object this is a phone.
int ResolutionTypeFor(float scale) {
  CCApplication* application = CCApplication::sharedApplication();
  const bool pad = application != nullptr && application->getTargetPlatform() == kTargetIpad;
  // Only a scale of exactly 2 selects the higher type: 2 gives 4 on the pad and 2 elsewhere, while
  // 1 or 1.5 gives 3 or 1.
  if (pad) return scale == 2.0f ? 4 : 3;
  return scale == 2.0f ? 2 : 1;
}
}  // namespace

CCLabelTTF::CCLabelTTF() = default;

CCLabelTTF::~CCLabelTTF() = default;

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize) {
  return create(string, CCSizeZero, kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop, fontName, fontSize);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const CCSize& dimensions, int hAlignment, const char* fontName,
                               float fontSize) {
  return create(string, dimensions, hAlignment, kCCVerticalTextAlignmentTop, fontName, fontSize);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const CCSize& dimensions, int hAlignment, int vAlignment,
                               const char* fontName, float fontSize) {
  CCLabelTTF* label = new CCLabelTTF();
  if (label->initWithString(string, dimensions, static_cast<CCTextAlignment>(hAlignment),
                            static_cast<CCVerticalTextAlignment>(vAlignment), fontName, fontSize)) {
    label->autorelease();
    return label;
  }
  delete label;
  return nullptr;
}

CCLabelTTF* CCLabelTTF::createLike(CCLabelTTF* model) {
  if (model == nullptr) return nullptr;
  CCLabelTTF* label = new CCLabelTTF();
  // The qualified call sets up the sprite alone, and the fields are then copied directly, since
  // going through setString would render a texture.
  if (!label->CCSprite::init()) {
    delete label;
    return nullptr;
  }
  label->setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
  label->m_tDimensions = model->m_tDimensions;
  label->m_hAlignment = model->m_hAlignment;
  label->m_vAlignment = model->m_vAlignment;
  label->m_pFontName = model->m_pFontName;
  label->m_fFontSize = model->m_fFontSize;
  label->m_string = model->m_string;
  label->setTexture(model->getTexture());
  label->setTextureRect(model->getTextureRect());
  label->autorelease();
  return label;
}

bool CCLabelTTF::init() {
  return initWithString("", CCSizeZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, "Helvetica", 12.0f);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize) {
  return initWithString(string, CCSizeZero, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, fontName, fontSize);
}

bool CCLabelTTF::initWithString(const char* string, const CCSize& dimensions, CCTextAlignment hAlignment,
                                CCVerticalTextAlignment vAlignment, const char* fontName, float fontSize) {
  if (!CCSprite::init()) return false;
  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
  // These go in before the text because setString renders at once with whatever they hold.
  m_tDimensions = dimensions;
  m_hAlignment = hAlignment;
  m_vAlignment = vAlignment;
  m_pFontName = fontName != nullptr ? fontName : "";
  m_fFontSize = fontSize;
  // Virtual, so a derived label sees the first text too.
  setString(string);
  return true;
}

void CCLabelTTF::setString(const char* label) {
  const char* text = label != nullptr ? label : "";
  // A new label's text is empty, so a first text of null or "" stops here and no texture is made.
  if (m_string == text) return;
  m_string = text;
  updateTexture();
}

const char* CCLabelTTF::getString() { return m_string.c_str(); }

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment) {
  if (alignment == m_hAlignment) return;
  m_hAlignment = alignment;
  // Without text the value is just stored, and the next text set renders with it.
  if (!m_string.empty()) updateTexture();
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment alignment) {
  if (alignment == m_vAlignment) return;
  m_vAlignment = alignment;
  if (!m_string.empty()) updateTexture();
}

void CCLabelTTF::setDimensions(const CCSize& dimensions) {
  if (dimensions.width == m_tDimensions.width && dimensions.height == m_tDimensions.height) return;
  m_tDimensions = dimensions;
  if (!m_string.empty()) updateTexture();
}

void CCLabelTTF::setFontSize(float fontSize) {
  if (fontSize == m_fFontSize) return;
  m_fFontSize = fontSize;
  if (!m_string.empty()) updateTexture();
}

namespace {
unsigned long g_RenderCount = 0;
}  // namespace

unsigned long CCLabelTTF::getRenderCount() { return g_RenderCount; }

void CCLabelTTF::updateTexture() {
  // Counted before the attempt, so failed renders are included.
  ++g_RenderCount;
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  CCTexture2D* texture = new CCTexture2D();
  // Sizes are kept in points and rendered in pixels: at scale 2 a 12 point font is drawn at 24 and
  // a box 100 wide at 200, while a zero side stays zero.
  const bool rendered = texture->initWithString(
      m_string.c_str(), CCSize(m_tDimensions.width * scale, m_tDimensions.height * scale), m_hAlignment,
      m_vAlignment, m_pFontName.c_str(), m_fFontSize * scale);
  if (!rendered) {
    // No font, or a bitmap larger than a texture may be: show nothing
    // rather than keep an empty texture or the previous text.
    texture->release();
    // m_string already holds the new text, so setting the same text again does not retry; a layout
    // change does, unless the text is empty.
    setTexture(nullptr);
    setTextureRect(CCRectZero);
    return;
  }
  texture->setResolutionType(ResolutionTypeFor(scale));
  const CCSize size = texture->getContentSize();
  setTexture(texture);
  // The sprite holds its own reference by now, so this drops the one from new.
  texture->release();
  setTextureRect(CCRect(0.0f, 0.0f, size.width, size.height));
}

}  // namespace cocos2d
