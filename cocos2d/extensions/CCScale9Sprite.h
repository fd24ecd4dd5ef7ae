#pragma once
// One rectangle of a texture stretched to any size while its corners keep
// theirs: the cap insets (the centre region) cut it into nine regions, nine
// sprites in one batch node, so the whole nine-slice is one draw call. The
// corners never scale, the top and bottom edges stretch horizontally, the
// left and right edges vertically, the centre both ways. Size changes only
// mark the layout dirty; the next visit lays the slices out once.
//
// Rectangles are in points, in texture space (y grows downwards). A zero
// rectangle stands for the whole texture, zero cap insets for the middle
// third. Main thread only.
#include "cocos2d/core/CCRect.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/sprites/CCRGBAProtocol.h"

namespace cocos2d {

class CCSprite;
class CCSpriteBatchNode;
class CCSpriteFrame;

namespace extension {

// The tags of the nine sprites in the batch node.
enum {
  kScale9Centre = 0,
  kScale9Top = 1,
  kScale9Left = 2,
  kScale9Right = 3,
  kScale9Bottom = 4,
  kScale9TopRight = 5,
  kScale9TopLeft = 6,
  kScale9BottomRight = 7,
  kScale9BottomLeft = 8,
};

class CCScale9Sprite : public CCNode, public CCRGBAProtocol {
 public:
  CCScale9Sprite();
  ~CCScale9Sprite() override;

  // Empty: no batch node until a rebuild.
  static CCScale9Sprite* create();
  // Autoreleased. A picture that cannot be loaded is logged and gives an
  // empty nine-slice, which draws nothing.
  static CCScale9Sprite* create(const char* file, const CCRect& rect, const CCRect& capInsets);
  static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);

  // Lays the slices out first when a size changed since the last visit.
  void visit() override;

  virtual CCSize getOriginalSize() { return m_originalSize; }
  virtual void setOriginalSize(const CCSize& size) { m_originalSize = size; }
  virtual CCSize getPreferredSize() { return m_preferredSize; }
  // Sets the content size too.
  virtual void setPreferredSize(const CCSize& size);

  // Passed on to the nine sprites.
  GLubyte getOpacity() override { return m_cOpacity; }
  void setOpacity(GLubyte opacity) override;
  const ccColor3B& getColor() override { return m_tColor; }
  void setColor(const ccColor3B& color) override;
  void setOpacityModifyRGB(bool value) override;
  bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }

  virtual CCRect getCapInsets() { return m_capInsets; }
  // Rebuilds with the new centre; the content size stays.
  virtual void setCapInsets(const CCRect& capInsets);
  // Each setter rebuilds with the centre cut by the four insets (all four 0:
  // the middle third).
  virtual float getInsetLeft() { return m_insetLeft; }
  virtual void setInsetLeft(float inset);
  virtual float getInsetTop() { return m_insetTop; }
  virtual void setInsetTop(float inset);
  virtual float getInsetRight() { return m_insetRight; }
  virtual void setInsetRight(float inset);
  virtual float getInsetBottom() { return m_insetBottom; }
  virtual void setInsetBottom(float inset);

  // Marks the layout dirty.
  void setContentSize(const CCSize& size) override;

  bool init() override;
  // Without a batch node nothing is built; always true.
  virtual bool initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, const CCRect& capInsets);
  virtual bool initWithFile(const char* file, const CCRect& rect, const CCRect& capInsets);
  virtual bool initWithFile(const char* file, const CCRect& rect);
  virtual bool initWithFile(const CCRect& capInsets, const char* file);
  virtual bool initWithFile(const char* file);
  virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, const CCRect& capInsets);
  virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame);
  virtual bool initWithSpriteFrameName(const char* spriteFrameName, const CCRect& capInsets);
  virtual bool initWithSpriteFrameName(const char* spriteFrameName);

  // The rebuild: nine new sprites showing the sprite defaults (the stored
  // colour and opacity are not applied again). False, changing nothing,
  // without a batch node.
  virtual bool updateWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, const CCRect& capInsets);
  // Rebuilds on the frame with the middle third; the insets go back to 0.
  virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);

  void updatePositions();
  void updateCapInset();

  CCSpriteBatchNode* getBatchNode() { return m_pScale9Image; }
  // The centre region in use, in texture space.
  const CCRect& getInternalCapInsets() const { return m_capInsetsInternal; }
  const CCRect& getSpriteRect() const { return m_spriteRect; }
  bool isPositionsDirty() const { return m_positionsAreDirty; }

 protected:
  CCSize m_originalSize;
  CCSize m_preferredSize;
  GLubyte m_cOpacity = 255;
  ccColor3B m_tColor = {255, 255, 255};
  CCRect m_capInsets;
  float m_insetLeft = 0.0f;
  float m_insetTop = 0.0f;
  float m_insetRight = 0.0f;
  float m_insetBottom = 0.0f;
  CCRect m_spriteRect;
  CCRect m_capInsetsInternal;
  bool m_positionsAreDirty = false;
  CCSpriteBatchNode* m_pScale9Image = nullptr;
  CCSprite* m_pTopLeft = nullptr;
  CCSprite* m_pTop = nullptr;
  CCSprite* m_pTopRight = nullptr;
  CCSprite* m_pLeft = nullptr;
  CCSprite* m_pCentre = nullptr;
  CCSprite* m_pRight = nullptr;
  CCSprite* m_pBottomLeft = nullptr;
  CCSprite* m_pBottom = nullptr;
  CCSprite* m_pBottomRight = nullptr;
  bool m_bIsOpacityModifyRGB = false;

 private:
  template <typename Fn>
  void forEachSlice(Fn fn);
};

}  // namespace extension
}  // namespace cocos2d
