/*
 * Shows a rectangle of a texture as one quad, either with its own draw call or through a slot in a
 * batch node's atlas. Initialisation sets defaults, then setTextureRect derives size, offset,
 * texture coordinates and corners. Alone, the corners stay in the sprite's own space and draw
 * sends them. In a batch, the node setters only mark the sprite dirty, and updateTransform later
 * writes transformed corners to the atlas. Whether m_pobBatchNode is null decides the path, so it
 * has to be settled before the other setters run.
 */
#include "cocos2d/sprites/CCSprite.h"

#include <utility>

#include "cocos2d/actions/CCAnimation.h"
#include "cocos2d/actions/CCAnimationCache.h"
#include "cocos2d/actions/CCAnimationFrame.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSpriteBatchNode.h"
#include "cocos2d/sprites/CCSpriteFrame.h"
#include "cocos2d/sprites/CCSpriteFrameCache.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureAtlas.h"
#include "cocos2d/textures/CCTextureCache.h"

namespace cocos2d {

namespace {

// Runs the initialiser at once, so a lambda may capture its arguments by reference. A sprite whose
// init fails has no other owner and is deleted directly.
template <typename Init>
CCSprite* CreateWith(Init init) {
  CCSprite* sprite = new CCSprite();
  if (init(sprite)) {
    sprite->autorelease();
    return sprite;
  }
  delete sprite;
  return nullptr;
}

// Exact comparison is enough: an empty rectangle adds 0 to the same offset, so its corners are
// equal to the bit.
bool SamePlace(const ccVertex3F& a, const ccVertex3F& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A colour of {10, 0, 0, 0} is clear when the source is weighted by alpha, but under GL_ONE it
// would still add red, hence rgbToo.
bool Clear(const ccColor4B& colour, bool rgbToo) {
  return colour.a == 0 && (!rgbToo || (colour.r == 0 && colour.g == 0 && colour.b == 0));
}

// A quad that cannot change a pixel, so its draw call is spared: no area
// (an empty label's), or every corner fully transparent under the default
// shader (texel times colour) and a blend that then keeps the frame (a
// sprite faded out, such as an overlay waiting for its next flash).
bool DrawsNothing(const ccV3F_C4B_T2F_Quad& quad, const ccBlendFunc& blend, CCGLProgram* program) {
  const ccVertex3F& corner = quad.bl.vertices;
  if (SamePlace(corner, quad.br.vertices) && SamePlace(corner, quad.tl.vertices) &&
      SamePlace(corner, quad.tr.vertices)) {
    return true;
  }
  // At source alpha 0 both of these destination factors equal 1, so the frame keeps its colour.
  if (blend.dst != GL_ONE_MINUS_SRC_ALPHA && blend.dst != GL_ONE) return false;
  if (blend.src != GL_SRC_ALPHA && blend.src != GL_ONE) return false;
  // Under GL_ONE the colour itself must be black as well.
  const bool rgbToo = blend.src == GL_ONE;
  if (!Clear(quad.bl.colors, rgbToo) || !Clear(quad.br.colors, rgbToo) || !Clear(quad.tl.colors, rgbToo) ||
      !Clear(quad.tr.colors, rgbToo)) {
    return false;
  }
  // Another program could write pixels whatever the vertex colours are, so the shortcut holds for
  // the default one alone.
  return program == CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
}

// Children that are not sprites are skipped, and a null array, as in a node that has no children
// yet, is accepted.
template <typename Fn>
void ForEachSpriteChild(CCArray* children, Fn fn) {
  if (children == nullptr) return;
  CCObject* object = nullptr;
  CCARRAY_FOREACH(children, object) {
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(object)) fn(sprite);
  }
}

CCRect ScaledRect(const CCRect& rect, float scale) {
  return CCRect(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale, rect.size.height * scale);
}

}  // namespace

CCSprite::CCSprite() = default;

// The batch node and its atlas are held as plain pointers that setBatchNode does not retain, so
// only the texture is released.
CCSprite::~CCSprite() { CC_SAFE_RELEASE(m_pobTexture); }

CCSprite* CCSprite::create() {
  return CreateWith([](CCSprite* sprite) { return sprite->init(); });
}

CCSprite* CCSprite::create(const char* fileName) {
  return CreateWith([fileName](CCSprite* sprite) { return sprite->initWithFile(fileName); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture) {
  return CreateWith([texture](CCSprite* sprite) { return sprite->initWithTexture(texture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
  return CreateWith([texture, &rect](CCSprite* sprite) { return sprite->initWithTexture(texture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame) {
  return CreateWith([frame](CCSprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

// Goes straight to the rectangle version, which accepts a null texture; the version taking a
// texture alone would fail.
bool CCSprite::init() { return initWithTexture(nullptr, CCRectZero); }

bool CCSprite::initWithTexture(CCTexture2D* texture) {
  if (texture == nullptr) return false;
  CCSize size = texture->getContentSize();
  return initWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
  return initWithTexture(texture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated) {
  // Cleared first so that the setters below take the stand-alone path: with a batch node still
  // set, setTexture would return at once and setTextureCoords would measure the atlas's texture.
  m_pobBatchNode = nullptr;
  setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));

  m_bRecursiveDirty = false;
  setDirty(false);

  // These colour and blend defaults remain when setTexture finds the texture unchanged, because it
  // then returns before updateBlendFunc.
  m_bOpacityModifyRGB = true;
  m_nOpacity = 255;
  m_sColor = m_sColorUnmodified = ccWHITE;
  m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
  m_bFlipX = m_bFlipY = false;

  setAnchorPoint(CCPoint(0.5f, 0.5f));

  m_obOffsetPosition = CCPointZero;
  m_bHasChildren = false;

  m_sQuad = {};
  const ccColor4B white = {255, 255, 255, 255};
  m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = white;

  // The texture has to be in place before the rectangle, since the texture coordinates are
  // fractions of its size.
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size);

  setBatchNode(nullptr);
  return true;
}

bool CCSprite::initWithFile(const char* fileName) {
  CCTexture2D* texture = fileName != nullptr ? CCTextureCache::sharedTextureCache()->addImage(fileName) : nullptr;
  if (texture == nullptr) return false;
  CCSize size = texture->getContentSize();
  return initWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithFile(const char* fileName, const CCRect& rect) {
  CCTexture2D* texture = fileName != nullptr ? CCTextureCache::sharedTextureCache()->addImage(fileName) : nullptr;
  if (texture == nullptr) return false;
  return initWithTexture(texture, rect);
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame) {
  if (frame == nullptr) return false;
  // This first pass knows neither trimming nor rotation; setDisplayFrame then applies the frame's
  // offset, rotation and original size.
  bool result = initWithTexture(frame->getTexture(), frame->getRect());
  setDisplayFrame(frame);
  return result;
}

bool CCSprite::initWithSpriteFrameName(const char* frameName) {
  CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
  if (frame == nullptr) {
    CCLOG("CCSprite: no sprite frame named \"%s\"", frameName != nullptr ? frameName : "");
    return false;
  }
  return initWithSpriteFrame(frame);
}

// Texture and blending.

void CCSprite::setTexture(CCTexture2D* texture) {
  // A batched sprite is drawn with the atlas's texture, so a request to change its own is ignored.
  if (m_pobBatchNode != nullptr) return;
  if (texture == m_pobTexture) return;
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pobTexture);
  m_pobTexture = texture;
  updateBlendFunc();
}

// Runs on each change of texture and so replaces a blend function chosen earlier. Premultiplied
// texels are added as they are and need the vertex colour scaled by opacity; straight ones are
// weighted by alpha in the blend, and scaling the colour too would darken them twice.
void CCSprite::updateBlendFunc() {
  if (m_pobTexture != nullptr && m_pobTexture->hasPremultipliedAlpha()) {
    m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    setOpacityModifyRGB(true);
  } else {
    m_sBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    setOpacityModifyRGB(false);
  }
}

// Geometry.

void CCSprite::setTextureRect(const CCRect& rect) { setTextureRect(rect, false, rect.size); }

// The rectangle is the part present in the texture and untrimmedSize the full picture, transparent
// border included. The content size follows the full picture, so anchoring does not shift between
// frames trimmed differently.
void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
  m_bRectRotated = rotated;
  setContentSize(untrimmedSize);
  setVertexRect(rect);
  setTextureCoords(CCRect(rect));

  CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
  if (m_bFlipX) relativeOffset.x = -relativeOffset.x;
  if (m_bFlipY) relativeOffset.y = -relativeOffset.y;
  // Centres the trimmed part in the full size, then adds the frame's offset. For a 100 x 80
  // picture trimmed to 60 x 40 with offset (5, 0), the quad starts at (5 + 20, 0 + 20) = (25, 20);
  // flipped in x it starts at (15, 20).
  m_obOffsetPosition.setPoint(relativeOffset.x + (m_obContentSize.width - m_obRect.size.width) / 2,
                              relativeOffset.y + (m_obContentSize.height - m_obRect.size.height) / 2);

  // Batched corners also depend on the ancestors' transforms, so they are left to updateTransform;
  // stand-alone corners can be set now.
  if (m_pobBatchNode != nullptr) {
    setDirty(true);
  } else {
    setQuadPositionsFromRect();
  }
}

// The corners are in the sprite's own space, with z 0; position, rotation and scale come in
// through the model-view matrix when it is drawn.
void CCSprite::setQuadPositionsFromRect() {
  const float x1 = m_obOffsetPosition.x;
  const float y1 = m_obOffsetPosition.y;
  const float x2 = x1 + m_obRect.size.width;
  const float y2 = y1 + m_obRect.size.height;
  m_sQuad.bl.vertices = {x1, y1, 0};
  m_sQuad.br.vertices = {x2, y1, 0};
  m_sQuad.tl.vertices = {x1, y2, 0};
  m_sQuad.tr.vertices = {x2, y2, 0};
}

void CCSprite::setVertexRect(const CCRect& rect) { m_obRect = rect; }

void CCSprite::setTextureCoords(const CCRect& rectInPoints) {
  // Rectangles are in points and texture sizes in pixels. At content scale 2, a rectangle at x 64
  // and 32 wide covers pixels 128 to 192, which in a texture 512 wide is 0.25 to 0.375.
  const CCRect rect = ScaledRect(rectInPoints, CCDirector::sharedDirector()->getContentScaleFactor());
  CCTexture2D* texture = m_pobBatchNode != nullptr ? m_pobTextureAtlas->getTexture() : m_pobTexture;
  if (texture == nullptr) return;
  const float atlasWidth = static_cast<float>(texture->getPixelsWide());
  const float atlasHeight = static_cast<float>(texture->getPixelsHigh());
  // An empty texture (a label whose text could not be rendered) has nothing
  // to address; dividing by its size would give infinities.
  if (atlasWidth == 0.0f || atlasHeight == 0.0f) return;

  float left, right, top, bottom;
  // A rotated frame lies on its side in the texture while its rectangle keeps the upright size:
  // one of 30 x 50 takes 50 pixels across and 30 down at scale 1. Width and height therefore
  // change places in the sums.
  if (m_bRectRotated) {
    left = rect.origin.x / atlasWidth;
    right = (rect.origin.x + rect.size.height) / atlasWidth;
    top = rect.origin.y / atlasHeight;
    bottom = (rect.origin.y + rect.size.width) / atlasHeight;
    // The sprite's x axis runs down the texture here, so a horizontal flip swaps top and bottom,
    // and a vertical one left and right.
    if (m_bFlipX) std::swap(top, bottom);
    if (m_bFlipY) std::swap(left, right);
    m_sQuad.bl.texCoords = {left, top};
    m_sQuad.br.texCoords = {left, bottom};
    m_sQuad.tl.texCoords = {right, top};
    m_sQuad.tr.texCoords = {right, bottom};
  } else {
    left = rect.origin.x / atlasWidth;
    right = (rect.origin.x + rect.size.width) / atlasWidth;
    top = rect.origin.y / atlasHeight;
    bottom = (rect.origin.y + rect.size.height) / atlasHeight;
    if (m_bFlipX) std::swap(left, right);
    if (m_bFlipY) std::swap(top, bottom);
    // The texture's vertical coordinate grows downwards in the picture, so the lower corners take
    // the larger value.
    m_sQuad.bl.texCoords = {left, bottom};
    m_sQuad.br.texCoords = {right, bottom};
    m_sQuad.tl.texCoords = {left, top};
    m_sQuad.tr.texCoords = {right, top};
  }
}

void CCSprite::setFlipX(bool flipX) {
  if (flipX == m_bFlipX) return;
  m_bFlipX = flipX;
  // A flip changes the texture coordinates and, for a trimmed frame, the offset too, so the whole
  // rectangle is applied again with its current values.
  setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

// Frames.

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
  if (frame == nullptr) return;
  // Has to be stored before setTextureRect, which reads it to place the trimmed quad.
  m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
  CCTexture2D* texture = frame->getTexture();
  if (texture != m_pobTexture) setTexture(texture);
  m_bRectRotated = frame->isRotated();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Textures are compared by GL name, not by object, and a missing texture counts as name 0.
// Rotation and original size take no part in the comparison.
bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) {
  if (frame == nullptr) return false;
  CCTexture2D* texture = frame->getTexture();
  const GLuint frameName = texture != nullptr ? texture->getName() : 0;
  const GLuint ownName = m_pobTexture != nullptr ? m_pobTexture->getName() : 0;
  return frame->getRect().equals(m_obRect) && frameName == ownName &&
         frame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

// Builds a new frame from the current state, with points scaled back to pixels. It uses the
// unflipped offset, so the frame does not carry this sprite's flips.
CCSpriteFrame* CCSprite::displayFrame() {
  const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
  return CCSpriteFrame::createWithTexture(
      m_pobTexture, ScaledRect(m_obRect, scale), m_bRectRotated,
      CCPoint(m_obUnflippedOffsetPositionFromCenter.x * scale, m_obUnflippedOffsetPositionFromCenter.y * scale),
      CCSize(m_obContentSize.width * scale, m_obContentSize.height * scale));
}

// Valid indexes run from 0 to the frame count minus 1. A null or unknown name, or an index outside
// that range, leaves the current frame showing and writes a log line.
void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex) {
  CCAnimation* animation =
      animationName != nullptr ? CCAnimationCache::sharedAnimationCache()->animationByName(animationName) : nullptr;
  CCArray* frames = animation != nullptr ? animation->getFrames() : nullptr;
  if (frames == nullptr || frameIndex < 0 || static_cast<unsigned int>(frameIndex) >= frames->count()) {
    CCLOG("CCSprite: no frame %d in animation \"%s\"", frameIndex, animationName != nullptr ? animationName : "");
    return;
  }
  CCAnimationFrame* frame =
      static_cast<CCAnimationFrame*>(frames->objectAtIndex(static_cast<unsigned int>(frameIndex)));
  setDisplayFrame(frame->getSpriteFrame());
}

// Colour and opacity.

void CCSprite::setColor(const ccColor3B& color) {
  m_sColor = m_sColorUnmodified = color;
  if (m_bOpacityModifyRGB) {
    // A red of 100 at opacity 51 becomes 5100 / 255 = 20. The product is an int, so it does not
    // wrap at 255 before the division.
    m_sColor.r = static_cast<GLubyte>(color.r * m_nOpacity / 255);
    m_sColor.g = static_cast<GLubyte>(color.g * m_nOpacity / 255);
    m_sColor.b = static_cast<GLubyte>(color.b * m_nOpacity / 255);
  }
  updateColor();
}

void CCSprite::setOpacity(GLubyte opacity) {
  m_nOpacity = opacity;
  // Scaling starts from the unscaled colour, so rounding does not build up over many fades.
  // setColor gets this field by reference, assigns it to itself and scales only m_sColor.
  if (m_bOpacityModifyRGB) setColor(m_sColorUnmodified);
  // When opacity does not modify RGB, setColor was not called, and without this the corners would
  // keep their old alpha.
  updateColor();
}

const ccColor3B& CCSprite::getColor() { return m_bOpacityModifyRGB ? m_sColorUnmodified : m_sColor; }

void CCSprite::updateColor() {
  const ccColor4B color = {m_sColor.r, m_sColor.g, m_sColor.b, m_nOpacity};
  m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = color;
  if (m_pobBatchNode == nullptr) return;
  // Colour does not depend on the transform, so a sprite that has a slot is written at once. One
  // without a slot is marked dirty, and updateTransform uploads the colour along with the corners.
  if (m_uAtlasIndex != CCSpriteIndexNotInitialized) {
    m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
  } else {
    setDirty(true);
  }
}

// Batch mode.

void CCSprite::setBatchNode(CCSpriteBatchNode* batchNode) {
  m_pobBatchNode = batchNode;
  if (batchNode != nullptr) {
    // A placeholder until updateTransform computes the real transform.
    m_transformToBatch = CCAffineTransformIdentity;
    m_pobTextureAtlas = batchNode->getTextureAtlas();
    return;
  }
  m_pobTextureAtlas = nullptr;
  m_uAtlasIndex = CCSpriteIndexNotInitialized;
  m_bRecursiveDirty = false;
  setDirty(false);
  // The corners may still hold batch coordinates from updateTransform, so they are rebuilt in the
  // sprite's own space for draw.
  setQuadPositionsFromRect();
}

// Marks the whole subtree, because descendants build their corners on this sprite's transform.
// Once m_bRecursiveDirty is set the subtree is already marked, so further setters in the same
// frame return at once. Alone, a sprite needs no marking.
void CCSprite::markBatchDirty() {
  if (m_pobBatchNode == nullptr || m_bRecursiveDirty) return;
  m_bRecursiveDirty = true;
  setDirty(true);
  if (m_bHasChildren) setDirtyRecursively(true);
}

void CCSprite::setDirtyRecursively(bool value) {
  m_bRecursiveDirty = value;
  setDirty(value);
  if (m_bHasChildren) {
    ForEachSpriteChild(m_pChildren, [](CCSprite* child) { child->setDirtyRecursively(true); });
  }
}

// Handles a sprite before its children, since each child reads its parent's m_transformToBatch and
// m_bShouldBeHidden, which must be up to date by then.
void CCSprite::updateTransform() {
  if (isDirty()) {
    // A parent that is the batch node itself counts as none: the sprite's own transform then
    // already leads to batch space.
    CCSprite* parentSprite =
        m_pParent != nullptr && m_pParent != m_pobBatchNode ? dynamic_cast<CCSprite*>(m_pParent) : nullptr;
    if (!m_bVisible || (parentSprite != nullptr && parentSprite->m_bShouldBeHidden)) {
      // A hidden sprite keeps its atlas slot, so its corners are collapsed into one point that
      // covers no pixels. The flag passes the hiding on to its descendants.
      m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices = m_sQuad.bl.vertices = {0, 0, 0};
      m_bShouldBeHidden = true;
    } else {
      m_bShouldBeHidden = false;
      if (parentSprite == nullptr) {
        m_transformToBatch = nodeToParentTransform();
      } else {
        // The child's transform applies first, then the parent's. With no rotation or scale,
        // translations of (10, 0) and (100, 50) add up to (110, 50).
        m_transformToBatch = CCAffineTransformConcat(nodeToParentTransform(), parentSprite->m_transformToBatch);
      }
      const CCAffineTransform& t = m_transformToBatch;
      const float x1 = m_obOffsetPosition.x;
      const float y1 = m_obOffsetPosition.y;
      const float x2 = x1 + m_obRect.size.width;
      const float y2 = y1 + m_obRect.size.height;
      const float z = m_fVertexZ;
      // Each corner is (a x + c y + tx, b x + d y + ty). With a = d = 2, b = c = 0 and a
      // translation of (10, 5), the local corner (3, 4) lands at (16, 13).
      m_sQuad.bl.vertices = {t.a * x1 + t.c * y1 + t.tx, t.b * x1 + t.d * y1 + t.ty, z};
      m_sQuad.br.vertices = {t.a * x2 + t.c * y1 + t.tx, t.b * x2 + t.d * y1 + t.ty, z};
      m_sQuad.tl.vertices = {t.a * x1 + t.c * y2 + t.tx, t.b * x1 + t.d * y2 + t.ty, z};
      m_sQuad.tr.vertices = {t.a * x2 + t.c * y2 + t.tx, t.b * x2 + t.d * y2 + t.ty, z};
    }
    // Writes into the sprite's own slot, so the batch node must have assigned m_uAtlasIndex before
    // this runs.
    if (m_pobTextureAtlas != nullptr) m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
    m_bRecursiveDirty = false;
    setDirty(false);
  }
  // Children are visited even when this sprite was not dirty, because a child can have been
  // changed on its own.
  if (m_bHasChildren) {
    ForEachSpriteChild(m_pChildren, [](CCSprite* child) { child->updateTransform(); });
  }
}

// Node operations that move the quad.

void CCSprite::setPosition(const CCPoint& position) {
  CCNode::setPosition(position);
  markBatchDirty();
}

void CCSprite::setRotation(float rotation) {
  CCNode::setRotation(rotation);
  markBatchDirty();
}

void CCSprite::setScaleX(float scaleX) {
  CCNode::setScaleX(scaleX);
  markBatchDirty();
}

void CCSprite::setScaleY(float scaleY) {
  CCNode::setScaleY(scaleY);
  markBatchDirty();
}

void CCSprite::setScale(float scale) {
  CCNode::setScale(scale);
  markBatchDirty();
}

void CCSprite::setSkewX(float skewX) {
  CCNode::setSkewX(skewX);
  markBatchDirty();
}

void CCSprite::setSkewY(float skewY) {
  CCNode::setSkewY(skewY);
  markBatchDirty();
}

void CCSprite::setVertexZ(float vertexZ) {
  CCNode::setVertexZ(vertexZ);
  markBatchDirty();
}

void CCSprite::setAnchorPoint(const CCPoint& point) {
  CCNode::setAnchorPoint(point);
  markBatchDirty();
}

void CCSprite::setVisible(bool visible) {
  // In a batch, visibility takes effect through the corners, so a change has to mark the sprite
  // dirty just as a move does.
  CCNode::setVisible(visible);
  markBatchDirty();
}

void CCSprite::ignoreAnchorPointForPosition(bool ignore) { CCNode::ignoreAnchorPointForPosition(ignore); }

// Children.

void CCSprite::addChild(CCNode* child) {
  CCAssert(child != nullptr, "addChild needs a child");
  if (child == nullptr) return;
  addChild(child, child->getZOrder(), child->getTag());
}

void CCSprite::addChild(CCNode* child, int zOrder) {
  CCAssert(child != nullptr, "addChild needs a child");
  if (child == nullptr) return;
  addChild(child, zOrder, child->getTag());
}

void CCSprite::addChild(CCNode* child, int zOrder, int tag) {
  CCAssert(child != nullptr, "addChild needs a child");
  if (child == nullptr) return;
  if (m_pobBatchNode != nullptr) {
    CCSprite* sprite = dynamic_cast<CCSprite*>(child);
    CCAssert(sprite != nullptr, "children of a batched sprite must be sprites");
    // Returns before anything has changed, so a refused child is in neither the atlas nor the
    // child list.
    if (sprite == nullptr) return;
    m_pobBatchNode->appendChild(sprite);
    if (!m_bReorderChildDirty) setReorderChildDirtyRecursively();
  }
  CCNode::addChild(child, zOrder, tag);
  // Dirty marking and updateTransform descend only when this flag is set; without it a batched
  // child would not follow its parent.
  m_bHasChildren = true;
}

void CCSprite::reorderChild(CCNode* child, int zOrder) {
  CCAssert(child != nullptr, "reorderChild needs a child");
  if (child == nullptr || zOrder == child->getZOrder()) return;
  // If the flag is already set, the ancestors have been flagged too, and the climb is not
  // repeated.
  if (m_pobBatchNode != nullptr && !m_bReorderChildDirty) {
    setReorderChildDirtyRecursively();
    m_pobBatchNode->reorderBatch(true);
  }
  CCNode::reorderChild(child, zOrder);
}

void CCSprite::removeChild(CCNode* child, bool cleanup) {
  // Only our own children: another node's sprite has its slot in some other
  // place of the atlas, or in another atlas.
  if (child == nullptr || child->getParent() != this) return;
  if (m_pobBatchNode != nullptr) {
    // The slot is given up while this sprite still holds the child, because the base removal may
    // drop the last reference to it.
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(child)) m_pobBatchNode->removeSpriteFromAtlas(sprite);
  }
  CCNode::removeChild(child, cleanup);
}

void CCSprite::removeAllChildrenWithCleanup(bool cleanup) {
  if (m_pobBatchNode != nullptr) {
    CCSpriteBatchNode* batch = m_pobBatchNode;
    // The slots are freed before the base call empties the child list that is walked here.
    ForEachSpriteChild(m_pChildren, [batch](CCSprite* child) { batch->removeSpriteFromAtlas(child); });
  }
  CCNode::removeAllChildrenWithCleanup(cleanup);
  // removeChild leaves this flag set even when the last child goes; the recursive methods then
  // merely walk an empty list.
  m_bHasChildren = false;
}

void CCSprite::sortAllChildren() {
  if (!m_bReorderChildDirty) return;
  CCNode::sortAllChildren();
  if (m_pobBatchNode != nullptr && m_pChildren != nullptr) {
    CCObject* object = nullptr;
    // Batched children are not visited for drawing by themselves, so their own sorting is started
    // from here.
    CCARRAY_FOREACH(m_pChildren, object) { static_cast<CCNode*>(object)->sortAllChildren(); }
  }
  m_bReorderChildDirty = false;
}

void CCSprite::setReorderChildDirtyRecursively() {
  if (m_bReorderChildDirty) return;
  m_bReorderChildDirty = true;
  // Climbs as far as the batch node, flagging each sprite on the way. The call on the nearest
  // sprite already flags those above it, so for them the later steps of the loop return at once.
  for (CCNode* node = m_pParent; node != nullptr && node != m_pobBatchNode; node = node->getParent()) {
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(node)) sprite->setReorderChildDirtyRecursively();
  }
}

// Drawing on its own.

void CCSprite::draw() {
  if (m_pShaderProgram == nullptr || DrawsNothing(m_sQuad, m_sBlendFunc, m_pShaderProgram)) return;
  ccGLEnable(m_eGLServerState);
  m_pShaderProgram->use();
  m_pShaderProgram->setUniformForModelViewProjectionMatrix();
  ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
  // Without a texture, name 0 is bound, so the sprite does not pick up the texture of whatever was
  // drawn before it.
  if (m_bBindTexture) ccGLBindTexture2D(m_pobTexture != nullptr ? m_pobTexture->getName() : 0);

  ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
  // Position, colour and texture coordinates are interleaved, so each attribute steps by the size
  // of one whole corner and starts at its own offset within it.
  const GLsizei stride = sizeof(ccV3F_C4B_T2F);
  const char* start = reinterpret_cast<const char*>(&m_sQuad);
  glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                        start + offsetof(ccV3F_C4B_T2F, vertices));
  glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                        start + offsetof(ccV3F_C4B_T2F, texCoords));
  // Normalised, so a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        start + offsetof(ccV3F_C4B_T2F, colors));
  // The strip takes the four corners in the order they lie in the quad and makes two triangles of
  // them, without an index buffer.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++g_uNumberOfDraws;
}

}  // namespace cocos2d
