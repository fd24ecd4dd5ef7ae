#pragma once
// A layer that shows a window (the view size) onto a larger node, the
// container, moved by one finger with momentum, elastic edges, an optional
// snap to whole pages and a two-finger zoom. Drawing is clipped to the
// window with the GL scissor test.
//
// The content offset is the container's position: (0, 0) shows the
// container's lower-left corner at the window's lower-left corner, and
// scrolling towards the container's far end makes it negative. Motion steps
// once per frame, not scaled by the frame time. Main thread only.
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {

class CCArray;

namespace extension {

class CCScrollViewDelegate;

enum {
  kCCScrollViewDirectionHorizontal = 0,
  kCCScrollViewDirectionVertical = 1,
  kCCScrollViewDirectionBoth = 2,
};

class CCScrollView : public CCLayer {
 public:
  // Seconds of the spring back to the nearest end.
  static constexpr float kBounceDuration = 0.15f;
  // How far past either end a drag may pull, as a share of the view size.
  static constexpr float kInsetRatio = 0.2f;
  // Momentum keeps this share of its speed each frame.
  static constexpr float kDeaccelerateRate = 0.95f;
  // The page snap takes this many frames.
  static constexpr int kPageSnapFrames = 7;

  CCScrollView();
  ~CCScrollView() override;

  // Autoreleased; null when the init fails. A null container makes a layer.
  static CCScrollView* create(const CCSize& viewSize, CCNode* container = nullptr);
  bool initWithViewSize(const CCSize& viewSize, CCNode* container);

  // The window; also the scroll view's own content size.
  void setViewSize(const CCSize& size);
  const CCSize& getViewSize() const { return m_tViewSize; }
  CCNode* getContainer() { return m_pContainer; }

  virtual void setDirection(int direction) { m_eDirection = direction; }
  int getDirection() const { return m_eDirection; }

  CCPoint getContentOffset();
  // Not animated: without bounce each axis is clamped to [minimum, 0]; the
  // delegate hears of the scroll. Animated: over kBounceDuration.
  void setContentOffset(const CCPoint& offset, bool animated);
  // Moves the container there (unclamped), reporting scrolls every frame.
  void setContentOffsetInDuration(const CCPoint& offset, float duration);
  // The window size less the container's scaled content size; the maximum
  // is (0, 0).
  CCPoint minContainerOffset();
  CCPoint maxContainerOffset();
  // Brings the container back inside [minimum, 0] on the scrolling axes.
  void relocateContainer(bool animated);

  // Clamped to [minScale, maxScale] (both 1 after init).
  void setZoomScale(float scale);
  float getZoomScale();
  void setMinScale(float scale) { m_fMinScale = scale; }
  void setMaxScale(float scale) { m_fMaxScale = scale; }

  // The container's content size; setting it recomputes the insets.
  CCSize getContentSize() const override;
  void setContentSize(const CCSize& size) override;
  void updateInset();

  // The page of the snap after a fling, when paging is on. A zero side
  // leaves that axis unsnapped; a zero side on the scrolling axis means no
  // snap at all (the stop is reported at once).
  void setPageSize(const CCSize& size) { m_tPageSize = size; }
  const CCSize& getPageSize() const { return m_tPageSize; }
  bool isPagingEnabled() const { return m_bPagingEnabled; }
  void setPagingEnabled(bool enabled) { m_bPagingEnabled = enabled; }

  CCScrollViewDelegate* getDelegate() const { return m_pDelegate; }
  // Not retained.
  void setDelegate(CCScrollViewDelegate* delegate) { m_pDelegate = delegate; }
  bool isBounceable() const { return m_bBounceable; }
  void setBounceable(bool bounceable) { m_bBounceable = bounceable; }
  bool isClippingToBounds() const { return m_bClippingToBounds; }
  void setClippingToBounds(bool clipping) { m_bClippingToBounds = clipping; }
  bool isDragging() const { return m_bDragging; }
  bool isTouchMoved() const { return m_bTouchMoved; }
  const CCPoint& getMaxInset() const { return m_fMaxInset; }
  const CCPoint& getMinInset() const { return m_fMinInset; }

  // Disabling also forgets the held touches.
  void setTouchEnabled(bool enabled);
  // Targeted at priority 0, not swallowing.
  void registerWithTouchDispatcher() override;

  // Children other than the container go into the container, anchored at
  // their lower-left corner.
  void addChild(CCNode* child, int zOrder, int tag) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child) override;

  // Clipped to the window; the children are not re-sorted.
  void visit() override;

  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

 protected:
  // The window in world space (the scroll view's own scale not applied).
  CCRect viewFrame();
  void beforeDraw();
  void afterDraw();
  // Per-frame steps.
  void deaccelerateScrolling(float dt);
  void performedAnimatedScroll(float dt);
  void stoppedAnimatedScroll(CCNode* node);
  void performedPageScroll(float dt);
  // After the momentum: the page snap, or the stop report.
  void startPageSnap();
  void choosePageDirection(CCPoint* delta);
  void notifyStopped();

  CCScrollViewDelegate* m_pDelegate = nullptr;
  int m_eDirection = kCCScrollViewDirectionBoth;
  bool m_bDragging = false;
  CCNode* m_pContainer = nullptr;  // a child; not retained here
  bool m_bTouchMoved = false;
  CCPoint m_fMaxInset;
  CCPoint m_fMinInset;
  bool m_bBounceable = false;
  bool m_bClippingToBounds = false;
  CCPoint m_tScrollDistance;
  CCPoint m_tPageStep;
  int m_nPageStepFramesLeft = 0;
  CCPoint m_tTouchPoint;
  float m_fTouchLength = 0.0f;
  CCArray* m_pTouches = nullptr;
  CCSize m_tViewSize;
  float m_fMinScale = 0.0f;
  float m_fMaxScale = 0.0f;
  CCSize m_tPageSize;
  // 0: the snap subtracts the step each frame, 1: adds it, 2: stands still.
  int m_nPageStepSign = 2;
  bool m_bPagingEnabled = false;
};

}  // namespace extension
}  // namespace cocos2d
