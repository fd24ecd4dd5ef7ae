#pragma once
// A textured rectangle: a picture, an animation frame, a label's text. On its
// own it draws one four-vertex strip; inside a sprite batch node its quad
// lives in the batch node's atlas and is refreshed lazily through the dirty
// flags when the batch node draws. Main thread only.
#include <cstdint>

#include "cocos2d/core/CCAffineTransform.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCRect.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/sprites/CCRGBAProtocol.h"
#include "cocos2d/sprites/CCTextureProtocol.h"

namespace cocos2d {

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;
class CCTextureAtlas;

// The atlas index of a sprite that has no quad slot.
constexpr unsigned int CCSpriteIndexNotInitialized = 0xFFFFFFFFu;

class CCSprite : public CCNode, public CCTextureProtocol, public CCRGBAProtocol {
 public:
  CCSprite();
  ~CCSprite() override;

  // Each returns an autoreleased sprite, or null when its init fails.
  static CCSprite* create();
  static CCSprite* create(const char* fileName);
  static CCSprite* createWithTexture(CCTexture2D* texture);
  static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
  static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);

  // Node operations; in batch mode each marks the quad for recomputing.
  void setVertexZ(float vertexZ) override;
  void setRotation(float rotation) override;
  void setScaleX(float scaleX) override;
  void setScaleY(float scaleY) override;
  using CCNode::setPosition;
  void setPosition(const CCPoint& position) override;
  void setSkewX(float skewX) override;
  void setSkewY(float skewY) override;
  void setVisible(bool visible) override;
  void setAnchorPoint(const CCPoint& point) override;

  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  void removeChild(CCNode* child, bool cleanup) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void reorderChild(CCNode* child, int zOrder) override;
  void sortAllChildren() override;
  void draw() override;

  // Colour and opacity. With opacity modifying RGB (premultiplied textures)
  // the drawn colour is the colour as set times opacity / 255.
  GLubyte getOpacity() override { return m_nOpacity; }
  void setOpacity(GLubyte opacity) override;
  const ccColor3B& getColor() override;
  void setColor(const ccColor3B& color) override;
  virtual bool isDirty() { return m_bDirty; }
  virtual void setDirty(bool dirty) { m_bDirty = dirty; }
  ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }
  void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }

  bool init() override;
  virtual void setDirtyRecursively(bool value);
  virtual void setScale(float scale);
  virtual void ignoreAnchorPointForPosition(bool ignore);
  // Stores the flag only: the drawn colour is recomputed by the next
  // setColor or setOpacity.
  void setOpacityModifyRGB(bool value) override { m_bOpacityModifyRGB = value; }
  bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }
  // Ignored in batch mode: the batch node's texture is used.
  void setTexture(CCTexture2D* texture) override;
  CCTexture2D* getTexture() override { return m_pobTexture; }
  // Cleared while someone else binds the textures the sprite draws with.
  virtual void setBindTexture(bool bind) { m_bBindTexture = bind; }
  virtual bool isBindTexture() { return m_bBindTexture; }

  // A null texture is refused.
  virtual bool initWithTexture(CCTexture2D* texture);
  virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
  // The main init; the texture may be null (a blank sprite).
  virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
  // A null frame is refused.
  virtual bool initWithSpriteFrame(CCSpriteFrame* frame);
  // False when the sprite-frame cache has no frame of that name.
  virtual bool initWithSpriteFrameName(const char* frameName);
  // False when the picture cannot be loaded.
  virtual bool initWithFile(const char* fileName);
  virtual bool initWithFile(const char* fileName, const CCRect& rect);

  // Batch mode: recomputes a dirty quad into the atlas, then the children's.
  virtual void updateTransform();
  // Rect in points; the untrimmed size becomes the content size.
  virtual void setTextureRect(const CCRect& rect);
  virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
  virtual void setVertexRect(const CCRect& rect);
  virtual void setDisplayFrame(CCSpriteFrame* frame);
  virtual bool isFrameDisplayed(CCSpriteFrame* frame);
  // A new autoreleased frame of what the sprite shows now.
  virtual CCSpriteFrame* displayFrame();
  virtual CCSpriteBatchNode* getBatchNode() { return m_pobBatchNode; }
  // Null switches the sprite back to drawing itself.
  virtual void setBatchNode(CCSpriteBatchNode* batchNode);
  // Shows the frame at `frameIndex` of the named animation of the shared
  // animation cache; an unknown name or an index out of range changes
  // nothing.
  virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);
  virtual void setTextureCoords(const CCRect& rect);
  virtual void updateBlendFunc();
  virtual void setReorderChildDirtyRecursively();

  // Mirrors the picture horizontally. There is no vertical counterpart.
  void setFlipX(bool flipX);
  bool isFlipX() const { return m_bFlipX; }
  bool isFlipY() const { return m_bFlipY; }

  const CCRect& getTextureRect() const { return m_obRect; }
  bool isTextureRectRotated() const { return m_bRectRotated; }
  const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }
  const CCPoint& getUnflippedOffsetPositionFromCenter() const { return m_obUnflippedOffsetPositionFromCenter; }
  const ccV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }
  unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
  void setAtlasIndex(unsigned int index) { m_uAtlasIndex = index; }
  CCTextureAtlas* getTextureAtlas() const { return m_pobTextureAtlas; }
  bool isRecursiveDirty() const { return m_bRecursiveDirty; }
  bool shouldBeHidden() const { return m_bShouldBeHidden; }
  const CCAffineTransform& getTransformToBatch() const { return m_transformToBatch; }

 protected:
  // Writes the vertex colours; in batch mode also the atlas's quad.
  void updateColor();
  // Batch-mode reaction to a transform or visibility change.
  void markBatchDirty();
  // The self-rendering quad positions from the offset position and rect.
  void setQuadPositionsFromRect();

  GLubyte m_nOpacity = 255;
  ccColor3B m_sColor = {255, 255, 255};
  CCTextureAtlas* m_pobTextureAtlas = nullptr;
  unsigned int m_uAtlasIndex = CCSpriteIndexNotInitialized;
  CCSpriteBatchNode* m_pobBatchNode = nullptr;
  bool m_bDirty = false;
  bool m_bRecursiveDirty = false;
  bool m_bHasChildren = false;
  bool m_bShouldBeHidden = false;
  CCAffineTransform m_transformToBatch = CCAffineTransformIdentity;
  ccBlendFunc m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  CCTexture2D* m_pobTexture = nullptr;
  CCRect m_obRect;
  bool m_bRectRotated = false;
  CCPoint m_obOffsetPosition;
  CCPoint m_obUnflippedOffsetPositionFromCenter;
  ccV3F_C4B_T2F_Quad m_sQuad = {};
  ccColor3B m_sColorUnmodified = {255, 255, 255};
  bool m_bOpacityModifyRGB = true;
  bool m_bFlipX = false;
  bool m_bFlipY = false;
  bool m_bBindTexture = true;
};

}  // namespace cocos2d
