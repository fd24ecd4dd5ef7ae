/*
 * Runs a source picture through a chain of render-to-texture passes and puts the result on screen.
 * The init makes the targets, looks up the uniform locations and sets the starting values. Each
 * draw then takes one of three ways: the bloom chain, a copy into the final target, or the source
 * drawn directly. The final target is a child of the node, so draw only fills it and sets its
 * visibility. The setters write to programs from the shared shader cache, so nodes using the same
 * program share its uniform values.
 */
#include "cocos2d/textures/CCPostProcessing.h"

#include <cstring>

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/textures/CCRenderTexture.h"

namespace cocos2d {

namespace {

// The devices fast enough for the bloom chain.
const char* const kBloomModels[] = {"iPhone 5", "iPad 3G", "iPad 4G", "iPad 5G"};

// The shader cache's program for the key, made current; null when the
// cache does not hold it.
CCGLProgram* UseProgram(const char* key) {
  CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(key);
  if (program != nullptr) program->use();
  return program;
}

// A uniform is written to the program in use, so the program is made current first; without a
// program the value is not sent.
void SetUniform(const char* key, GLint location, float value) {
  if (CCGLProgram* program = UseProgram(key)) program->setUniformLocationWith1f(location, value);
}

void SetUniform(const char* key, GLint location, const ccColor3B& colour) {
  if (CCGLProgram* program = UseProgram(key)) {
    // Channels go from 0..255 to 0..1: 128 becomes about 0.502.
    program->setUniformLocationWith3f(location, colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f);
  }
}

// Keeps the value and sends it to the program's uniform.
template <typename Value>
void Store(Value* field, const Value& value, const char* key, GLint location) {
  *field = value;
  // The value's type picks the overload, one float or three. The field is already stored, so the
  // getter answers even when no program took the value.
  SetUniform(key, location, value);
}

// A target of `width` x `height` pixels (the render texture counts in
// points), laid over the whole window. Null when it cannot be made.
CCRenderTexture* NewTarget(int width, int height, CCTexture2DPixelFormat format, GLuint depthStencilFormat) {
  CCDirector* director = CCDirector::sharedDirector();
  int scale = static_cast<int>(director->getContentScaleFactor());
  // A scale below 1 truncates to 0, which would divide by zero below.
  if (scale < 1) scale = 1;
  CCRenderTexture* target = new CCRenderTexture();
  // At scale 2, 1136 x 640 pixels are asked for as 568 x 320 points.
  if (!target->initWithWidthAndHeight(width / scale, height / scale, format, depthStencilFormat)) {
    target->release();
    return nullptr;
  }
  const CCSize window = director->getWinSize();
  const CCSize size = target->getContentSize();
  if (size.width > 0 && size.height > 0) {
    // At scale 2 with a window 568 points wide, a 284-pixel target is 142 points wide and gets a
    // scale of 4; a full-size one gets 1.
    target->setScaleX(window.width / size.width);
    target->setScaleY(window.height / size.height);
  }
  target->setAnchorPoint(CCPoint(0.5f, 0.5f));
  target->setPosition(CCPoint(window.width / 2, window.height / 2));
  // The caller owns the one reference that came from new.
  return target;
}

}  // namespace

// The final target has two references, one from new and one from the child list; only the first is
// given up here.
CCPostProcessing::~CCPostProcessing() {
  CC_SAFE_RELEASE(m_pSource);
  CC_SAFE_RELEASE(m_pBright);
  CC_SAFE_RELEASE(m_pBlurH);
  CC_SAFE_RELEASE(m_pBlurred);
  CC_SAFE_RELEASE(m_pBlend);
  CC_SAFE_RELEASE(m_pFinal);
}

CCPostProcessing* CCPostProcessing::create(int width, int height, CCTexture2DPixelFormat format,
                                           GLuint depthStencilFormat) {
  CCPostProcessing* node = new CCPostProcessing();
  // Autoreleased before the init, so a node whose init fails is left to the pool and needs no
  // delete.
  node->autorelease();
  return node->initWithWidthAndHeight(width, height, format, depthStencilFormat) ? node : nullptr;
}

bool CCPostProcessing::initWithWidthAndHeight(int width, int height, CCTexture2DPixelFormat format,
                                              GLuint depthStencilFormat) {
  if (width <= 0 || height <= 0) {
    CCLOG("CCPostProcessing: cannot process a %dx%d picture", width, height);
    return false;
  }
  setContentSize(CCSize(static_cast<float>(width), static_cast<float>(height)));
  // The size and formats must be stored before any target is made, as makeBloomTargets and
  // makeFinalTarget read them. A positive width also tells the two switches that targets may be
  // made.
  m_nWidth = width;
  m_nHeight = height;
  m_eFormat = format;
  m_uDepthStencilFormat = depthStencilFormat;
  CC_SAFE_RELEASE_NULL(m_pSource);
  m_pSource = NewTarget(width, height, format, depthStencilFormat);
  if (m_pSource == nullptr) {
    CCLOG("CCPostProcessing: no %dx%d target", width, height);
    return false;
  }
  releaseBloomTargets();
  // setEnabledForDevice may have been called before the node had a size; it then only recorded the
  // switch, and the targets are made here.
  if (m_bEnabled && !makeBloomTargets()) return false;
  if (m_bAlwaysCopyAndGrade && !makeFinalTarget()) return false;

  if (CCGLProgram* program = UseProgram(kCCShader_PostProcessingBlackWhite)) {
    // The location has to be known before the setter sends a value to it.
    m_nLuminanceLocation = program->getUniformLocationForName("luminance");
    setLuminance(0.08f);
  }
  if (CCGLProgram* program = UseProgram(kCCShader_PostProcessingColor)) {
    m_nExpandLocation = program->getUniformLocationForName("expand");
    m_nExpandScaleLocation = program->getUniformLocationForName("expandScale");
    m_nOverlayColorLocation = program->getUniformLocationForName("overlayColor");
    m_nAddColorLocation = program->getUniformLocationForName("addColor");
    m_nAddColorAlphaLocation = program->getUniformLocationForName("addColorAlpha");
    m_nGrayAlphaLocation = program->getUniformLocationForName("grayAlpha");
    setExpand(0.0f);
    setExpandScale(1.0f);
    setGrayAlpha(0.0f);
    // This overlay is not mid-grey, so isGradingNeutral stays false after the init until a caller
    // sets (128, 128, 128).
    setOverlayColor(ccColor3B{128, 0, 0});
    setAddColor(ccColor3B{0, 0, 0});
    setAddColorAlpha(0.0f);
  }
  return true;
}

// Decides afresh on each call. A force other than 1 does not switch a listed model off: "iPad 4G"
// with 0 still enables bloom. The model must match a listed name exactly.
void CCPostProcessing::setEnabledForDevice(const char* deviceModel, int force) {
  m_bEnabled = false;
  if (deviceModel != nullptr && force == 1) m_bEnabled = true;
  for (const char* model : kBloomModels) {
    if (deviceModel != nullptr && std::strcmp(deviceModel, model) == 0) m_bEnabled = true;
  }
  // The targets follow the switch once the node has its size.
  if (m_nWidth <= 0) return;
  if (!m_bEnabled) {
    releaseBloomTargets();
  } else if (m_pBright == nullptr) {
    // A null bright target stands for the whole set, because makeBloomTargets keeps all of them or
    // none. If it fails, the switch stays on and draw falls back to a path without bloom.
    makeBloomTargets();
  }
}

bool CCPostProcessing::isGradingNeutral() const {
  // Overlay 128 doubles to 256/255 of the channel: under one level.
  const bool midGrey = m_overlayColor.r == 128 && m_overlayColor.g == 128 && m_overlayColor.b == 128;
  // The colour is multiplied by its alpha, so either one being zero adds nothing.
  const bool nothingAdded =
      m_fAddColorAlpha == 0.0f || (m_addColor.r == 0 && m_addColor.g == 0 && m_addColor.b == 0);
  return m_fExpand == 0.0f && m_fExpandScale == 1.0f && midGrey && nothingAdded && m_fGrayAlpha == 0.0f;
}

void CCPostProcessing::setAlwaysCopyAndGrade(bool always) {
  m_bAlwaysCopyAndGrade = always;
  // The final target, once made for it, stays for the next switch.
  if (always && m_nWidth > 0) makeFinalTarget();
}

// Serves both the bloom chain and the copying path, so a target that already exists counts as
// success.
bool CCPostProcessing::makeFinalTarget() {
  if (m_pFinal != nullptr) return true;
  m_pFinal = NewTarget(m_nWidth, m_nHeight, m_eFormat, m_uDepthStencilFormat);
  if (m_pFinal == nullptr) {
    CCLOG("CCPostProcessing: no %dx%d target", m_nWidth, m_nHeight);
    return false;
  }
  // No pass reads from the final target, so this program stays on its sprite and grades the
  // picture when the child is drawn.
  m_pFinal->getSprite()->setShaderProgram(
      CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PostProcessingColor));
  addChild(m_pFinal);
  return true;
}

// The four pointers must be null on entry, since the loop overwrites them without a release. A
// 1136 x 640 node gets three targets of 284 x 160 and a blend target of full size.
bool CCPostProcessing::makeBloomTargets() {
  const int quarterWidth = m_nWidth / 4;
  const int quarterHeight = m_nHeight / 4;
  CCRenderTexture** const targets[] = {&m_pBright, &m_pBlurH, &m_pBlurred, &m_pBlend};
  const int sizes[][2] = {
      {quarterWidth, quarterHeight}, {quarterWidth, quarterHeight}, {quarterWidth, quarterHeight}, {m_nWidth, m_nHeight}};
  // Pointer and size are paired by index, so both arrays must keep the same order.
  for (size_t i = 0; i < sizeof(sizes) / sizeof(sizes[0]); ++i) {
    *targets[i] = NewTarget(sizes[i][0], sizes[i][1], m_eFormat, m_uDepthStencilFormat);
    if (*targets[i] == nullptr) {
      CCLOG("CCPostProcessing: no %dx%d target", sizes[i][0], sizes[i][1]);
      // Releases the targets made so far; those not reached are still null and are skipped.
      releaseBloomTargets();
      return false;
    }
  }
  if (!makeFinalTarget()) {
    releaseBloomTargets();
    return false;
  }
  return true;
}

void CCPostProcessing::releaseBloomTargets() {
  CC_SAFE_RELEASE_NULL(m_pBright);
  CC_SAFE_RELEASE_NULL(m_pBlurH);
  CC_SAFE_RELEASE_NULL(m_pBlurred);
  CC_SAFE_RELEASE_NULL(m_pBlend);
  if (m_pFinal != nullptr && !m_bAlwaysCopyAndGrade) {
    // Removed from the children while the pointer is still valid; the node's own reference goes
    // after that. While every frame is copied, the target is kept.
    removeChild(m_pFinal, true);
    CC_SAFE_RELEASE_NULL(m_pFinal);
  }
}

// `into` and `from` must differ, as OpenGL leaves sampling a texture while rendering into it
// undefined. The program remains on `from`'s sprite afterwards, so each path sets its own before
// drawing.
void CCPostProcessing::runPass(CCRenderTexture* into, CCRenderTexture* from, const char* programKey) {
  into->begin();
  from->getSprite()->setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(programKey));
  from->visit();
  into->end();
}

void CCPostProcessing::blendPass() {
  m_pBlend->begin();
  CCSprite* sprite = m_pSource->getSprite();
  // This pass samples two textures, so they are bound by hand and the sprite's own binding is off
  // until the visit is done.
  sprite->setBindTexture(false);
  CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PostProcessingBlend);
  sprite->setShaderProgram(program);
  if (program != nullptr) {
    program->use();
    const GLint source = program->getUniformLocationForName("u_texture0");
    const GLint bloom = program->getUniformLocationForName("u_texture1");
    glActiveTexture(GL_TEXTURE0);
    ccGLBindTexture2D(m_pSource->getTextureName());
    // A sampler uniform takes the number of the texture unit, not the texture's name.
    program->setUniformLocationWith1i(source, 0);
    glActiveTexture(GL_TEXTURE1);
    // Bound with plain OpenGL, so the state cache's record is not touched by the texture on unit
    // 1.
    glBindTexture(GL_TEXTURE_2D, m_pBlurred->getTextureName());
    program->setUniformLocationWith1i(bloom, 1);
    // Later binds act on the active unit, so unit 0 has to be current again before the visit.
    glActiveTexture(GL_TEXTURE0);
  }
  m_pSource->visit();
  sprite->setBindTexture(true);
  m_pBlend->end();
  // Unit 1 keeps nothing the next draw could sample by mistake.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

void CCPostProcessing::drawSourceStraight(const char* programKey) {
  CCSprite* sprite = m_pSource->getSprite();
  sprite->setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(programKey));
  // Its blend (GL_ONE, GL_ZERO) replaces what lies below: the same pixels
  // with blending off, which spares reading the whole screen back.
  const int serverState = sprite->getGLServerState();
  // Clears the blend bit alone. The saved state is put back after the visit because runPass and
  // blendPass draw with the same sprite.
  sprite->setGLServerState(serverState & ~CC_GL_BLEND);
  m_pSource->visit();
  sprite->setGLServerState(serverState);
}

void CCPostProcessing::draw() {
  if (m_pSource == nullptr) return;
  // The switch can be on without targets, when making them failed, so the bright target is tested
  // too.
  const bool bloom = m_bEnabled && m_pBright != nullptr;
  const bool copyAndGrade = !bloom && m_bAlwaysCopyAndGrade && m_pFinal != nullptr;
  kmGLPushMatrix();
  if (bloom) {
    // Each pass reads what the one before wrote, so the order is fixed: bright parts, horizontal
    // blur, vertical blur, blend with the source, copy.
    runPass(m_pBright, m_pSource, kCCShader_PostProcessingBlackWhite);
    runPass(m_pBlurH, m_pBright, kCCShader_PostProcessingBlurH);
    runPass(m_pBlurred, m_pBlurH, kCCShader_PostProcessingBlurV);
    blendPass();
    runPass(m_pFinal, m_pBlend, kCCShader_PositionTexture);
  } else if (copyAndGrade) {
    // Copied with the plain program; the grading is applied once, when the final target itself is
    // drawn.
    runPass(m_pFinal, m_pSource, kCCShader_PositionTexture);
  } else {
    // The final target would hold an exact copy of the source: the source
    // goes on screen itself, graded only when a setting asks for it.
    drawSourceStraight(isGradingNeutral() ? kCCShader_PositionTexture : kCCShader_PostProcessingColor);
  }
  kmGLPopMatrix();
  // After a straight draw the final target may still exist with an older picture, and hiding it
  // keeps that from covering the source.
  if (m_pFinal != nullptr) m_pFinal->setVisible(bloom || copyAndGrade);
}

void CCPostProcessing::visit() {
  CCNode::visit();
  // Called after the children, so the final target is already on screen; it runs even when draw
  // had no source.
  CCDirector::sharedDirector()->render3DExtra(false, true);
}

// The init sets this and the grading values again if it finds their programs, so callers should
// set their own after it.
void CCPostProcessing::setLuminance(float luminance) {
  Store(&m_fLuminance, luminance, kCCShader_PostProcessingBlackWhite, m_nLuminanceLocation);
}
void CCPostProcessing::setExpand(float expand) {
  Store(&m_fExpand, expand, kCCShader_PostProcessingColor, m_nExpandLocation);
}
// With expand 0.1 and a scale of 1.25, a channel of 0.6 becomes 0.625.
void CCPostProcessing::setExpandScale(float expandScale) {
  Store(&m_fExpandScale, expandScale, kCCShader_PostProcessingColor, m_nExpandScaleLocation);
}
void CCPostProcessing::setOverlayColor(const ccColor3B& colour) {
  Store(&m_overlayColor, colour, kCCShader_PostProcessingColor, m_nOverlayColorLocation);
}
void CCPostProcessing::setAddColor(const ccColor3B& colour) {
  Store(&m_addColor, colour, kCCShader_PostProcessingColor, m_nAddColorLocation);
}
// An added channel of 51 is sent as 0.2; with alpha 0.5 it raises the picture's channel by 0.1.
void CCPostProcessing::setAddColorAlpha(float alpha) {
  Store(&m_fAddColorAlpha, alpha, kCCShader_PostProcessingColor, m_nAddColorAlphaLocation);
}
void CCPostProcessing::setGrayAlpha(float alpha) {
  Store(&m_fGrayAlpha, alpha, kCCShader_PostProcessingColor, m_nGrayAlphaLocation);
}

}  // namespace cocos2d
