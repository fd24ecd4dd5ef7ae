/*
 * Draws a picture at varying sizes by cutting it into a three by three grid of sprites, where the
 * corners keep their size and the rest stretches. The init methods lead to initWithBatchNode,
 * which passes a batch node to updateWithBatchNode for cutting. Size changes only mark the layout
 * dirty, and visit() places and scales the slices before drawing. Changing the insets or the frame
 * cuts new slices, so pointers to the old ones must not be kept.
 */
#include "cocos2d/extensions/CCScale9Sprite.h"

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteBatchNode.h"
#include "cocos2d/sprites/CCSpriteFrame.h"
#include "cocos2d/sprites/CCSpriteFrameCache.h"
#include "cocos2d/textures/CCTexture2D.h"

namespace cocos2d {
namespace extension {

namespace {

constexpr unsigned int kSliceCapacity = 9;

// A new sprite showing `rect` of the batch node's texture, added to it; null
// (logged) when the sprite cannot be made.
CCSprite* AddSlice(CCSpriteBatchNode* batch, float x, float y, float width, float height, int zOrder, int tag) {
  // A batch node takes only children that use its own texture, so the slice is made from that
  // texture.
  CCSprite* sprite = CCSprite::createWithTexture(batch->getTexture(), CCRect(x, y, width, height));
  if (sprite == nullptr) {
    CCLOG("CCScale9Sprite: no sprite for slice %d", tag);
    return nullptr;
  }
  batch->addChild(sprite, zOrder, tag);
  return sprite;
}

// Scale that stretches `natural` to `wanted`; a slice with no extent on that
// axis has nothing to stretch.
float ScaleOf(float wanted, float natural) { return natural != 0.0f ? wanted / natural : 0.0f; }

}  // namespace

CCScale9Sprite::CCScale9Sprite() = default;

CCScale9Sprite::~CCScale9Sprite() = default;

// Runs no init method; the picture comes later, through one of them or setSpriteFrame.
CCScale9Sprite* CCScale9Sprite::create() {
  CCScale9Sprite* sprite = new CCScale9Sprite();
  sprite->autorelease();
  return sprite;
}

CCScale9Sprite* CCScale9Sprite::create(const char* file, const CCRect& rect, const CCRect& capInsets) {
  CCScale9Sprite* sprite = new CCScale9Sprite();
  if (sprite->initWithFile(file, rect, capInsets)) {
    sprite->autorelease();
    return sprite;
  }
  delete sprite;
  return nullptr;
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame) {
  CCScale9Sprite* sprite = new CCScale9Sprite();
  if (sprite->initWithSpriteFrame(spriteFrame)) {
    sprite->autorelease();
    return sprite;
  }
  delete sprite;
  return nullptr;
}

// Goes through the batch node's children, not the nine slice pointers, and passes over a child
// that has no colour interface. Without a picture it does nothing.
template <typename Fn>
void CCScale9Sprite::forEachSlice(Fn fn) {
  if (m_pScale9Image == nullptr) return;
  CCObject* child = nullptr;
  CCARRAY_FOREACH(m_pScale9Image->getChildren(), child) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) fn(rgba);
  }
}

bool CCScale9Sprite::init() { return initWithBatchNode(nullptr, CCRectZero, CCRectZero); }

// A null batch node is accepted and gives a sprite without slices, so the init methods return true
// even when a file or frame is not found.
bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, const CCRect& capInsets) {
  if (batchNode != nullptr) {
    updateWithBatchNode(batchNode, rect, capInsets);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
  }
  m_positionsAreDirty = true;
  return true;
}

bool CCScale9Sprite::initWithFile(const char* file, const CCRect& rect, const CCRect& capInsets) {
  CCSpriteBatchNode* batch = CCSpriteBatchNode::create(file, kSliceCapacity);
  if (batch == nullptr) CCLOG("CCScale9Sprite: cannot load the picture \"%s\"", file != nullptr ? file : "");
  return initWithBatchNode(batch, rect, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, const CCRect& rect) { return initWithFile(file, rect, CCRectZero); }

// Only the argument order tells this overload from initWithFile(file, rect): here the rectangle is
// the insets, and the zero picture rectangle selects the whole texture.
bool CCScale9Sprite::initWithFile(const CCRect& capInsets, const char* file) {
  return initWithFile(file, CCRectZero, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file) { return initWithFile(file, CCRectZero); }

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame, const CCRect& capInsets) {
  if (spriteFrame == nullptr) {
    CCLOG("CCScale9Sprite: no sprite frame");
    return initWithBatchNode(nullptr, CCRectZero, capInsets);
  }
  CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kSliceCapacity);
  return initWithBatchNode(batch, spriteFrame->getRect(), capInsets);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame) {
  return initWithSpriteFrame(spriteFrame, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName, const CCRect& capInsets) {
  CCSpriteFrame* frame =
      spriteFrameName != nullptr ? CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName)
                                 : nullptr;
  return initWithSpriteFrame(frame, capInsets);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName) {
  return initWithSpriteFrameName(spriteFrameName, CCRectZero);
}

bool CCScale9Sprite::updateWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, const CCRect& capInsets) {
  if (batchNode == nullptr || batchNode->getTexture() == nullptr) {
    CCLOG("CCScale9Sprite: nothing to slice");
    return false;
  }
  // A node can have only one parent. This sprite's own batch node is let through because
  // setCapInsets passes it back in to be cut again.
  if (batchNode->getParent() != nullptr && batchNode->getParent() != this) {
    CCLOG("CCScale9Sprite: the batch node belongs to another node");
    return false;
  }
  // Removing the children below drops the nine-slice's own hold on the
  // batch node, which may be the one being rebuilt.
  batchNode->retain();
  // This takes off all children, including ones that callers added. It also leaves the batch node
  // without a parent, as addChild below requires.
  removeAllChildrenWithCleanup(true);
  m_pScale9Image = batchNode;
  // When the same batch node is cut again it still holds the old slices, which would be drawn
  // together with the new ones.
  batchNode->removeAllChildrenWithCleanup(true);
  m_pTopLeft = m_pTop = m_pTopRight = m_pLeft = m_pCentre = m_pRight = nullptr;
  m_pBottomLeft = m_pBottom = m_pBottomRight = nullptr;

  // Keeps the insets as the caller gave them, while m_capInsetsInternal holds the rectangle really
  // used, after the zero default is filled in.
  m_capInsets = capInsets;
  CCRect spriteRect = rect;
  // A zero rectangle stands for the whole texture.
  if (spriteRect.equals(CCRectZero)) {
    const CCSize textureSize = batchNode->getTexture()->getContentSize();
    spriteRect = CCRect(0, 0, textureSize.width, textureSize.height);
  }
  m_spriteRect = spriteRect;
  m_originalSize = spriteRect.size;
  m_preferredSize = m_originalSize;
  m_capInsetsInternal = capInsets;

  const float l = spriteRect.origin.x;
  const float t = spriteRect.origin.y;
  const float w = spriteRect.size.width;
  const float h = spriteRect.size.height;
  // Zero insets mean equal thirds. A picture rectangle at (10, 20) sized 90 by 60 gets a centre at
  // (40, 40) sized 30 by 20.
  if (m_capInsetsInternal.equals(CCRectZero)) {
    m_capInsetsInternal = CCRect(l + m_originalSize.width / 3, t + m_originalSize.height / 3,
                                 m_originalSize.width / 3, m_originalSize.height / 3);
  }
  const float cx = m_capInsetsInternal.origin.x;
  const float cy = m_capInsetsInternal.origin.y;
  const float cw = m_capInsetsInternal.size.width;
  const float ch = m_capInsetsInternal.size.height;
  // The insets are the centre's rectangle in the same texture coordinates as the picture's, not
  // margins. For a picture at (10, 20) sized 90 by 60 and a centre at (30, 30) sized 40 by 20, the
  // top is 10 high, the bottom 30, the left 20 wide and the right 30.
  const float topHeight = cy - t;
  const float bottomHeight = h - (cy - t + ch);
  const float leftWidth = cx - l;
  const float rightWidth = w - (cx - l + cw);

  // Texture rectangles count downwards, so the top row starts at t and the bottom row at cy + ch.
  // The z orders put edges over the centre and corners over both.
  m_pCentre = AddSlice(batchNode, cx, cy, cw, ch, 0, kScale9Centre);
  m_pTop = AddSlice(batchNode, cx, t, cw, topHeight, 1, kScale9Top);
  m_pBottom = AddSlice(batchNode, cx, cy + ch, cw, bottomHeight, 1, kScale9Bottom);
  m_pLeft = AddSlice(batchNode, l, cy, leftWidth, ch, 1, kScale9Left);
  m_pRight = AddSlice(batchNode, cx + cw, cy, rightWidth, ch, 1, kScale9Right);
  m_pTopLeft = AddSlice(batchNode, l, t, leftWidth, topHeight, 2, kScale9TopLeft);
  m_pTopRight = AddSlice(batchNode, cx + cw, t, rightWidth, topHeight, 2, kScale9TopRight);
  m_pBottomLeft = AddSlice(batchNode, l, cy + ch, leftWidth, bottomHeight, 2, kScale9BottomLeft);
  m_pBottomRight = AddSlice(batchNode, cx + cw, cy + ch, rightWidth, bottomHeight, 2, kScale9BottomRight);

  // Takes on the picture's size and marks the layout dirty, which gets the new slices placed at
  // the next visit. A caller that wants to keep its old size has to set it again.
  setContentSize(spriteRect.size);
  addChild(batchNode, batchNode->getZOrder());
  // Balances the retain above; from here the child list keeps the batch node alive, and
  // m_pScale9Image is a plain pointer to it.
  batchNode->release();
  return true;
}

void CCScale9Sprite::visit() {
  // The layout has to be done before CCNode::visit() draws the children, or this frame would show
  // the old positions.
  if (m_positionsAreDirty) {
    updatePositions();
    m_positionsAreDirty = false;
  }
  CCNode::visit();
}

void CCScale9Sprite::updatePositions() {
  CCSprite* const slices[] = {m_pBottomLeft, m_pBottomRight, m_pTopLeft, m_pTopRight, m_pLeft,
                              m_pRight,      m_pTop,         m_pBottom,  m_pCentre};
  for (CCSprite* slice : slices) {
    if (slice == nullptr) return;  // empty: nothing to lay out
  }
  const CCSize size = m_obContentSize;
  const CCSize centre = m_pCentre->getContentSize();
  // The middle gets what the corners leave. At a width of 210 with corners 20 and 30 wide, 160
  // remains, so a centre 40 wide is scaled by 4. A size smaller than the corners together makes
  // the scale negative.
  const float sizableWidth = size.width - m_pTopLeft->getContentSize().width - m_pTopRight->getContentSize().width;
  const float sizableHeight =
      size.height - m_pTopLeft->getContentSize().height - m_pBottomRight->getContentSize().height;
  const float horizontalScale = ScaleOf(sizableWidth, centre.width);
  const float verticalScale = ScaleOf(sizableHeight, centre.height);
  m_pCentre->setScaleX(horizontalScale);
  m_pCentre->setScaleY(verticalScale);

  // Worked out from the scale, not taken from sizableWidth: when the centre has no width the scale
  // is 0, and the right column then sits directly against the left one.
  const float stretchedWidth = centre.width * horizontalScale;
  const float stretchedHeight = centre.height * verticalScale;
  const float leftWidth = m_pBottomLeft->getContentSize().width;
  const float bottomHeight = m_pBottomLeft->getContentSize().height;

  // With the anchor at the lower left, a position is the slice's corner and scaling grows it right
  // and up, which the sums below rely on.
  for (CCSprite* slice : slices) slice->setAnchorPoint(CCPoint(0, 0));

  // Node coordinates count upwards, unlike the texture's, so the bottom row sits at 0 and the top
  // row above the stretched middle. With a left column of 20 and a middle of 160, the right column
  // starts at 180.
  m_pBottomLeft->setPosition(CCPoint(0, 0));
  m_pBottomRight->setPosition(CCPoint(leftWidth + stretchedWidth, 0));
  m_pTopLeft->setPosition(CCPoint(0, bottomHeight + stretchedHeight));
  m_pTopRight->setPosition(CCPoint(leftWidth + stretchedWidth, bottomHeight + stretchedHeight));
  m_pLeft->setPosition(CCPoint(0, bottomHeight));
  // Side slices stretch only in height, top and bottom slices only in width, so the border keeps
  // its thickness.
  m_pLeft->setScaleY(verticalScale);
  m_pRight->setPosition(CCPoint(leftWidth + stretchedWidth, bottomHeight));
  m_pRight->setScaleY(verticalScale);
  m_pBottom->setPosition(CCPoint(leftWidth, 0));
  m_pBottom->setScaleX(horizontalScale);
  m_pTop->setPosition(CCPoint(leftWidth, bottomHeight + stretchedHeight));
  m_pTop->setScaleX(horizontalScale);
  m_pCentre->setPosition(CCPoint(leftWidth, bottomHeight));
}

void CCScale9Sprite::setContentSize(const CCSize& size) {
  CCNode::setContentSize(size);
  // Several size changes between two frames cost a single layout pass.
  m_positionsAreDirty = true;
}

void CCScale9Sprite::setPreferredSize(const CCSize& size) {
  // Goes through setContentSize, which marks the layout dirty; the preferred size itself plays no
  // part in the layout.
  setContentSize(size);
  m_preferredSize = size;
}

void CCScale9Sprite::setOpacity(GLubyte opacity) {
  m_cOpacity = opacity;
  forEachSlice([opacity](CCRGBAProtocol* slice) { slice->setOpacity(opacity); });
}

void CCScale9Sprite::setColor(const ccColor3B& color) {
  m_tColor = color;
  forEachSlice([&color](CCRGBAProtocol* slice) { slice->setColor(color); });
}

void CCScale9Sprite::setOpacityModifyRGB(bool value) {
  m_bIsOpacityModifyRGB = value;
  forEachSlice([value](CCRGBAProtocol* slice) { slice->setOpacityModifyRGB(value); });
}

void CCScale9Sprite::setCapInsets(const CCRect& capInsets) {
  // Without a picture there is nothing to cut, so the insets are only stored.
  if (m_pScale9Image == nullptr) {
    m_capInsets = capInsets;
    return;
  }
  // Saved because updateWithBatchNode sets the content size back to the picture's, which would
  // undo the size the owner chose.
  const CCSize size = m_obContentSize;
  updateWithBatchNode(m_pScale9Image, m_spriteRect, capInsets);
  setContentSize(size);
}

void CCScale9Sprite::updateCapInset() {
  // All four at zero bring back the default cut in thirds.
  if (m_insetLeft == 0 && m_insetTop == 0 && m_insetRight == 0 && m_insetBottom == 0) {
    setCapInsets(CCRectZero);
    return;
  }
  setCapInsets(CCRect(m_insetLeft, m_insetTop, m_spriteRect.size.width - m_insetLeft - m_insetRight,
                      m_spriteRect.size.height - m_insetTop - m_insetBottom));
}

// Like the other three inset setters, this cuts all nine slices again at once when there is a
// picture, so setting four insets cuts four times.
void CCScale9Sprite::setInsetLeft(float inset) {
  m_insetLeft = inset;
  updateCapInset();
}

void CCScale9Sprite::setInsetTop(float inset) {
  m_insetTop = inset;
  updateCapInset();
}

void CCScale9Sprite::setInsetRight(float inset) {
  m_insetRight = inset;
  updateCapInset();
}

void CCScale9Sprite::setInsetBottom(float inset) {
  m_insetBottom = inset;
  updateCapInset();
}

void CCScale9Sprite::setSpriteFrame(CCSpriteFrame* spriteFrame) {
  if (spriteFrame == nullptr) {
    CCLOG("CCScale9Sprite: no sprite frame");
    return;
  }
  CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kSliceCapacity);
  // A refused batch node leaves the old picture and its insets in place. On success the sprite
  // takes the new frame's size, cut in thirds.
  if (!updateWithBatchNode(batch, spriteFrame->getRect(), CCRectZero)) return;
  // The margins belonged to the previous picture; left as they were, the next inset setter would
  // mix them into the new one's cut.
  m_insetLeft = m_insetTop = m_insetRight = m_insetBottom = 0;
}

}  // namespace extension
}  // namespace cocos2d
