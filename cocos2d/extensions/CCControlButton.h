#pragma once
// The push button: a title label over a nine-slice background, both chosen
// by the button's state from per-state tables (title text, title colour,
// label node, background) that fall back to the normal state's entries. It
// turns touches into control events, highlights while pressed and zooms to
// 1.1 on touch-down. Every label and background in the tables is also a
// child of the button (labels above backgrounds). Main thread only.
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"

namespace cocos2d {

class CCDictionary;
class CCString;
class CCSpriteFrame;

namespace extension {

class CCScale9Sprite;

// The tag of the zoom action the button runs on itself.
constexpr unsigned int kZoomActionTag = 0xCCCB0001u;

class CCControlButton : public CCControl {
 public:
  CCControlButton();
  ~CCControlButton() override;

  // Each returns an autoreleased button, or null when its init fails.
  static CCControlButton* create();
  static CCControlButton* create(CCNode* label, CCScale9Sprite* backgroundSprite);
  static CCControlButton* create(const char* title, const char* fontName, float fontSize);
  static CCControlButton* create(CCScale9Sprite* backgroundSprite);

  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

  // The button's own opacity, also set on every background of the table.
  GLubyte getOpacity() override { return m_cButtonOpacity; }
  void setOpacity(GLubyte opacity) override;
  // Each lays the button out again; highlighting also starts the zoom.
  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;
  void setHighlighted(bool highlighted) override;

  // A TTF label ("Helvetica" 12, no text) over an empty nine-slice.
  bool init() override;

  // Re-selects the state's title, colour, label and background and sizes
  // the background and the button around the title. A missing title, label
  // or background is skipped.
  virtual void needsLayout();
  virtual bool getAdjustBackgroundImage() { return m_adjustBackgroundImage; }
  virtual void setAdjustBackgroundImage(bool adjust);
  virtual bool getZoomOnTouchDown() { return m_zoomOnTouchDown; }
  virtual void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
  virtual CCSize getPreferredSize() { return m_preferredSize; }
  // (0, 0) returns to sizing by the title; anything else sizes every
  // background by it (a side <= 0 takes the title's).
  virtual void setPreferredSize(const CCSize& size);
  virtual CCPoint getLabelAnchorPoint() { return m_labelAnchorPoint; }
  virtual void setLabelAnchorPoint(const CCPoint& point);
  virtual CCString* getCurrentTitle() { return m_currentTitle; }
  virtual const ccColor3B& getCurrentTitleColor() { return m_currentTitleColor; }
  virtual bool isPushed() { return m_isPushed; }
  virtual int getVerticalMargin() { return m_marginV; }
  virtual int getHorizontalMargin() { return m_marginH; }
  virtual void setMargins(int marginH, int marginV);

  // The label must also be a CCLabelProtocol and a CCRGBAProtocol to take
  // the titles and colours; false without a label or a background.
  virtual bool initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite);
  virtual bool initWithTitleAndFontNameAndFontSize(const char* title, const char* fontName, float fontSize);
  virtual bool initWithBackgroundSprite(CCScale9Sprite* backgroundSprite);

  // Per-state look-ups fall back to the normal state's entry.
  virtual CCString* getTitleForState(int state);
  // Null removes the state's title.
  virtual void setTitleForState(CCString* title, int state);
  virtual ccColor3B getTitleColorForState(int state);
  virtual void setTitleColorForState(const ccColor3B& colour, int state);
  virtual CCNode* getTitleLabelForState(int state);
  virtual void setTitleLabelForState(CCNode* label, int state);
  // A new TTF label of size 12 with the state's title.
  virtual void setTitleTTFForState(const char* fontName, int state);
  // "" when the state's label is not a TTF label.
  virtual const char* getTitleTTFForState(int state);
  virtual void setTitleTTFSizeForState(float size, int state);
  // 0 when the state's label is not a TTF label.
  virtual float getTitleTTFSizeForState(int state);
  // A new bitmap-font label with the state's title (automatic width, left
  // aligned); a description that cannot be read leaves the state as it was.
  virtual void setTitleBMFontForState(const char* fntFile, int state);
  // "" when the state's label is not a bitmap-font label.
  virtual const char* getTitleBMFontForState(int state);
  virtual CCScale9Sprite* getBackgroundSpriteForState(int state);
  virtual void setBackgroundSpriteForState(CCScale9Sprite* sprite, int state);
  virtual void setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, int state);

  CCNode* getTitleLabel() { return m_pTitleLabel; }
  CCScale9Sprite* getBackgroundSprite() { return m_pBackgroundSprite; }

 protected:
  // The state's entry, else the normal state's, else null.
  static CCObject* lookUp(CCDictionary* table, int state);
  // Takes the state's node out of the table and the children, then puts
  // `node` (when not null) in both, hidden.
  void replaceStateNode(CCDictionary* table, CCNode* node, int state, int zOrder);

  bool m_adjustBackgroundImage = false;
  bool m_zoomOnTouchDown = false;
  CCSize m_preferredSize;
  CCPoint m_labelAnchorPoint;
  CCString* m_currentTitle = nullptr;
  ccColor3B m_currentTitleColor = {255, 255, 255};
  CCNode* m_pTitleLabel = nullptr;
  CCScale9Sprite* m_pBackgroundSprite = nullptr;
  GLubyte m_cButtonOpacity = 255;
  bool m_isPushed = false;
  CCDictionary* m_titleDispatchTable = nullptr;
  CCDictionary* m_titleColorDispatchTable = nullptr;
  CCDictionary* m_titleLabelDispatchTable = nullptr;
  CCDictionary* m_backgroundSpriteDispatchTable = nullptr;
  int m_marginV = 12;
  int m_marginH = 24;
};

}  // namespace extension
}  // namespace cocos2d
