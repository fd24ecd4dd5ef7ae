/*
 * Turns touches into motion of one container node and draws it through a scissored window. A drag
 * moves the container and records its last step; lifting the last finger schedules a per-frame
 * glide with that step, which hands over to the spring back and, with paging on, to the page snap
 * or the stop report. Two fingers go through the zoom instead. m_bDragging links these stages: a
 * new drag sets it, and the glide and the animated-scroll reports unschedule themselves when they
 * see it. initWithViewSize must succeed before scrolling, since those methods use the container
 * unchecked, and setContentSize supplies the drag limits through updateInset.
 */
#include "cocos2d/extensions/CCScrollView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "cocos2d/actions/CCCallFuncN.h"
#include "cocos2d/actions/CCMoveTo.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/CCAffineTransform.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/extensions/CCScrollViewDelegate.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {
namespace extension {

namespace {

// The page snap ends when the container is this close to its page edge.
constexpr float kPageEdgeTolerance = 0.01f;

// The low bound wins when the bounds cross: value 5 with low 40 and high 0 gives 40. Content
// smaller than the window produces such bounds.
float Clamp(float value, float low, float high) { return std::max(low, std::min(value, high)); }

// The page edge on the side of zero; an axis without a page stays put.
float PageEdge(float position, float page) {
  // trunc rounds towards zero, so with a page of 100 a position of -250 gives -200, not -300.
  return page > 0.0f ? page * std::trunc(position / page) : position;
}

}  // namespace

CCScrollView::CCScrollView() = default;

CCScrollView::~CCScrollView() { CC_SAFE_RELEASE(m_pTouches); }

CCScrollView* CCScrollView::create(const CCSize& viewSize, CCNode* container) {
  CCScrollView* view = new CCScrollView();
  // The new object starts with one reference, which autorelease hands to the pool. A failed init
  // never gets that far, so it is deleted directly.
  if (view->initWithViewSize(viewSize, container)) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

// Sets every default again, so settings made before this call are lost. The container is stored
// before addChild runs, because addChild compares against it to tell the container from ordinary
// content.
bool CCScrollView::initWithViewSize(const CCSize& viewSize, CCNode* container) {
  if (!CCLayer::init()) return false;
  m_pContainer = container;
  if (m_pContainer == nullptr) {
    m_pContainer = CCLayer::create();
    if (m_pContainer == nullptr) return false;
    m_pContainer->ignoreAnchorPointForPosition(false);
    m_pContainer->setAnchorPoint(CCPoint(0.0f, 0.0f));
  }
  setViewSize(viewSize);
  CCLayer::setTouchEnabled(true);
  // Releasing first keeps a second init from leaking the old array. The capacity of 1 is just a
  // starting size, as a pinch holds two touches.
  CC_SAFE_RELEASE(m_pTouches);
  m_pTouches = new CCArray(1);
  m_pDelegate = nullptr;
  m_bBounceable = true;
  m_bClippingToBounds = true;
  m_eDirection = kCCScrollViewDirectionBoth;
  m_pContainer->setPosition(CCPoint(0.0f, 0.0f));
  m_fTouchLength = 0.0f;
  addChild(m_pContainer);
  m_fMinScale = 1.0f;
  m_fMaxScale = 1.0f;
  m_bPagingEnabled = false;
  return true;
}

void CCScrollView::setViewSize(const CCSize& size) {
  m_tViewSize = size;
  // Called on CCNode by name because this class's own setContentSize would resize the container
  // instead of the window.
  CCNode::setContentSize(size);
}

CCPoint CCScrollView::getContentOffset() { return m_pContainer->getPosition(); }

void CCScrollView::setContentOffset(const CCPoint& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kBounceDuration);
    return;
  }
  // With bounce on, the offset is applied as given. Otherwise the minimum is applied last, so it
  // beats 0: a window of 100 over content of 60 has a minimum of 40, and every offset on that axis
  // ends at 40.
  CCPoint target = offset;
  if (!m_bBounceable) {
    const CCPoint minimum = minContainerOffset();
    target.x = std::max(minimum.x, std::min(0.0f, target.x));
    target.y = std::max(minimum.y, std::min(0.0f, target.y));
  }
  m_pContainer->setPosition(target);
  if (m_pDelegate != nullptr) m_pDelegate->scrollViewDidScroll(this);
}

void CCScrollView::setContentOffsetInDuration(const CCPoint& offset, float duration) {
  // A scroll asked for wins over what is left of a release's glide, which
  // would otherwise snap the view back where the finger left it.
  unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
  CCFiniteTimeAction* scroll = CCMoveTo::create(duration, offset);
  CCFiniteTimeAction* done = CCCallFuncN::create(this, callfuncN_selector(CCScrollView::stoppedAnimatedScroll));
  // The callback runs after the move and ends the per-frame reports scheduled below, so the
  // delegate hears of the scroll for as long as the move lasts.
  m_pContainer->runAction(CCSequence::createWithTwoActions(scroll, done));
  schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

void CCScrollView::performedAnimatedScroll(float) {
  // A finger has taken over, and the drag reports its own moves through setContentOffset.
  if (m_bDragging) {
    unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
    return;
  }
  if (m_pDelegate != nullptr) m_pDelegate->scrollViewDidScroll(this);
}

void CCScrollView::stoppedAnimatedScroll(CCNode*) {
  unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

// A window of 100 over content of 300 gives -200 at scale 1 and -500 at scale 2. The result is
// positive when the scaled content is smaller than the window.
CCPoint CCScrollView::minContainerOffset() {
  const CCSize content = m_pContainer->getContentSize();
  return CCPoint(m_tViewSize.width - content.width * m_pContainer->getScaleX(),
                 m_tViewSize.height - content.height * m_pContainer->getScaleY());
}

CCPoint CCScrollView::maxContainerOffset() { return CCPoint(0.0f, 0.0f); }

void CCScrollView::relocateContainer(bool animated) {
  const CCPoint position = m_pContainer->getPosition();
  const CCPoint minimum = minContainerOffset();
  float x = position.x;
  float y = position.y;
  if (m_eDirection == kCCScrollViewDirectionHorizontal || m_eDirection == kCCScrollViewDirectionBoth) {
    x = std::max(minimum.x, std::min(position.x, 0.0f));
  }
  if (m_eDirection == kCCScrollViewDirectionVertical || m_eDirection == kCCScrollViewDirectionBoth) {
    y = std::max(minimum.y, std::min(position.y, 0.0f));
  }
  // Compared exactly so that a container already in range starts no action and sends no report.
  if (x != position.x || y != position.y) setContentOffset(CCPoint(x, y), animated);
}

// Keeps the content under the centre in place: it notes which container point lies there, scales,
// then shifts the container by the distance that point moved. With the window at the world origin,
// position 0 and centre 50, going from scale 1 to 2 sends the point to 100, so the container moves
// to -50 and the point is back at 50.
void CCScrollView::setZoomScale(float scale) {
  if (m_pContainer->getScale() == scale) return;
  const CCPoint centre = m_fTouchLength == 0.0f
                             ? convertToWorldSpace(CCPoint(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f))
                             : m_tTouchPoint;
  const CCPoint oldCentre = m_pContainer->convertToNodeSpace(centre);
  // While both limits are 1, as after init, any requested scale ends as 1.
  m_pContainer->setScale(Clamp(scale, m_fMinScale, m_fMaxScale));
  const CCPoint newCentre = m_pContainer->convertToWorldSpace(oldCentre);
  // The delegate is told before the shift, so it sees the new scale with the old offset; the
  // scroll report follows from setContentOffset.
  if (m_pDelegate != nullptr) m_pDelegate->scrollViewDidZoom(this);
  setContentOffset(ccpAdd(m_pContainer->getPosition(), ccpSub(centre, newCentre)), false);
}

float CCScrollView::getZoomScale() { return m_pContainer->getScale(); }

CCSize CCScrollView::getContentSize() const {
  return m_pContainer != nullptr ? m_pContainer->getContentSize() : CCSize(0.0f, 0.0f);
}

void CCScrollView::setContentSize(const CCSize& size) {
  // There is no container until initWithViewSize has got past CCLayer::init, so a size set earlier
  // is dropped.
  if (m_pContainer == nullptr) return;
  m_pContainer->setContentSize(size);
  updateInset();
}

// Stores the limits a drag may reach. A window of 100 over content of 300 has a give of 20, so the
// limits are 20 and -220. They are a snapshot of the window, content size and scale at this call.
void CCScrollView::updateInset() {
  if (m_pContainer == nullptr) return;
  const CCPoint give(m_tViewSize.width * kInsetRatio, m_tViewSize.height * kInsetRatio);
  m_fMaxInset = ccpAdd(maxContainerOffset(), give);
  m_fMinInset = ccpSub(minContainerOffset(), give);
}

void CCScrollView::setTouchEnabled(bool enabled) {
  CCLayer::setTouchEnabled(enabled);
  if (enabled) return;
  m_bDragging = false;
  m_bTouchMoved = false;
  // A touch left in the array would still be counted, and the next finger would start a pinch
  // instead of a drag.
  if (m_pTouches != nullptr) m_pTouches->removeAllObjects();
}

void CCScrollView::registerWithTouchDispatcher() {
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

void CCScrollView::addChild(CCNode* child, int zOrder, int tag) {
  // Makes a child's position mean its lower-left corner. The container passes through here too,
  // and the offset arithmetic depends on that.
  child->ignoreAnchorPointForPosition(false);
  child->setAnchorPoint(CCPoint(0.0f, 0.0f));
  if (m_pContainer != nullptr && child != m_pContainer) {
    m_pContainer->addChild(child, zOrder, tag);
  } else {
    CCNode::addChild(child, zOrder, tag);
  }
}

void CCScrollView::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child->getTag()); }

void CCScrollView::addChild(CCNode* child) { addChild(child, child->getZOrder(), child->getTag()); }

CCRect CCScrollView::viewFrame() {
  const CCPoint origin = convertToWorldSpace(CCPoint(0.0f, 0.0f));
  return CCRect(origin.x, origin.y, m_tViewSize.width, m_tViewSize.height);
}

void CCScrollView::beforeDraw() {
  if (!m_bClippingToBounds) return;
  CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
  if (view == nullptr) return;
  const CCPoint origin = convertToWorldSpace(CCPoint(0.0f, 0.0f));
  const float scale = getScale();
  glEnable(GL_SCISSOR_TEST);
  view->setScissorInPoints(origin.x * scale, origin.y * scale, m_tViewSize.width * scale,
                           m_tViewSize.height * scale);
}

void CCScrollView::afterDraw() {
  // Scissoring is global GL state; left on, it would clip whatever is drawn after this view.
  if (m_bClippingToBounds) glDisable(GL_SCISSOR_TEST);
}

void CCScrollView::visit() {
  // Leaving before the push keeps the matrix stack balanced.
  if (!isVisible()) return;
  kmGLPushMatrix();
  transform();
  beforeDraw();
  if (m_pChildren != nullptr && m_pChildren->count() > 0) {
    unsigned int i = 0;
    ccArray* children = m_pChildren->data;
    // Children with a negative z-order go behind the view's own draw, the rest in front. This
    // relies on the array being in z-order; i carries over, so the second loop resumes where this
    // one stopped.
    for (; i < children->num; ++i) {
      CCNode* child = static_cast<CCNode*>(children->arr[i]);
      if (child == nullptr || child->getZOrder() >= 0) break;
      child->visit();
    }
    draw();
    for (; i < m_pChildren->data->num; ++i) {
      if (CCNode* child = static_cast<CCNode*>(m_pChildren->data->arr[i])) child->visit();
    }
  } else {
    draw();
  }
  afterDraw();
  kmGLPopMatrix();
}

// Returning false means the dispatcher sends nothing more of this touch. Once a drag has moved,
// further fingers are refused, so a pinch has to begin before the first finger moves.
bool CCScrollView::ccTouchBegan(CCTouch* touch, CCEvent*) {
  if (!isVisible() || m_pTouches == nullptr) return false;
  const CCRect frame = viewFrame();
  if (m_pTouches->count() > 2 || m_bTouchMoved) return false;
  const CCPoint where = m_pContainer->convertToWorldSpace(m_pContainer->convertTouchToNodeSpace(touch));
  if (!frame.containsPoint(where)) return false;
  if (!m_pTouches->containsObject(touch)) m_pTouches->addObject(touch);

  if (m_pTouches->count() == 1) {
    // Zeroing the distance keeps a tap from reusing the speed of an earlier fling, and zeroing the
    // length makes setZoomScale use the window's centre.
    m_tTouchPoint = convertTouchToNodeSpace(touch);
    m_bTouchMoved = false;
    m_bDragging = true;
    m_tScrollDistance = CCPoint(0.0f, 0.0f);
    m_fTouchLength = 0.0f;
  } else if (m_pTouches->count() == 2) {
    CCTouch* first = static_cast<CCTouch*>(m_pTouches->objectAtIndex(0));
    CCTouch* second = static_cast<CCTouch*>(m_pTouches->objectAtIndex(1));
    const CCPoint a = convertTouchToNodeSpace(first);
    const CCPoint b = convertTouchToNodeSpace(second);
    m_tTouchPoint = CCPoint((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    // Measured in the container's own space, so the length already has the current scale divided
    // out; ccTouchMoved relies on this.
    m_fTouchLength = ccpDistance(m_pContainer->convertTouchToNodeSpace(first),
                                 m_pContainer->convertTouchToNodeSpace(second));
    // Selects the pinch branch of ccTouchMoved. When one of the two fingers lifts, this stays
    // false, so the remaining finger does not drag.
    m_bDragging = false;
  }
  return true;
}

void CCScrollView::ccTouchMoved(CCTouch* touch, CCEvent*) {
  if (!isVisible() || m_pTouches == nullptr || !m_pTouches->containsObject(touch)) return;
  if (m_pTouches->count() == 1 && m_bDragging) {
    m_bTouchMoved = true;
    const CCRect frame = viewFrame();
    const CCPoint newPoint = convertTouchToNodeSpace(static_cast<CCTouch*>(m_pTouches->objectAtIndex(0)));
    CCPoint moveDistance = ccpSub(newPoint, m_tTouchPoint);
    // Updated before the bounds test, so a finger that leaves the window and returns does not make
    // the content jump.
    m_tTouchPoint = newPoint;
    if (!frame.containsPoint(convertToWorldSpace(newPoint))) return;
    if (m_eDirection == kCCScrollViewDirectionHorizontal) moveDistance.y = 0.0f;
    if (m_eDirection == kCCScrollViewDirectionVertical) moveDistance.x = 0.0f;
    m_pContainer->setPosition(ccpAdd(m_pContainer->getPosition(), moveDistance));
    const CCPoint moved = m_pContainer->getPosition();
    const float newX = Clamp(moved.x, m_fMinInset.x, m_fMaxInset.x);
    const float newY = Clamp(moved.y, m_fMinInset.y, m_fMaxInset.y);
    // Between the insets nothing is corrected, and the distance is simply this move: the starting
    // speed of the glide, in points per frame.
    m_tScrollDistance = ccpSub(moveDistance, CCPoint(newX - moved.x, newY - moved.y));
    setContentOffset(CCPoint(newX, newY), false);
  } else if (m_pTouches->count() == 2 && !m_bDragging) {
    // A pinch that began with both fingers on one point has no length to scale.
    if (m_fTouchLength <= 0.0f) return;
    CCTouch* first = static_cast<CCTouch*>(m_pTouches->objectAtIndex(0));
    CCTouch* second = static_cast<CCTouch*>(m_pTouches->objectAtIndex(1));
    const float length = ccpDistance(m_pContainer->convertTouchToNodeSpace(first),
                                     m_pContainer->convertTouchToNodeSpace(second));
    // Multiplying by the current scale cancels the one inside the length, so repeated events do
    // not compound. Fingers going from 100 to 150 apart at scale 1 give 1.5; a further event at
    // 150 measures 100 in the scaled container and gives 1.5 again.
    setZoomScale(m_pContainer->getScale() * length / m_fTouchLength);
  }
}

void CCScrollView::ccTouchEnded(CCTouch* touch, CCEvent*) {
  if (!isVisible() || m_pTouches == nullptr) return;
  if (m_pTouches->containsObject(touch)) {
    // Tested before the removal, so it holds for the last finger alone. It runs after a plain tap
    // or a pinch too, where the first step still brings the container back in range. m_bDragging
    // is cleared below, before the glide's first frame could see it.
    if (m_pTouches->count() == 1) schedule(schedule_selector(CCScrollView::deaccelerateScrolling));
    m_pTouches->removeObject(touch);
  }
  if (m_pTouches->count() == 0) {
    m_bDragging = false;
    m_bTouchMoved = false;
  }
}

// Unlike a normal end, this starts no glide and no spring back.
void CCScrollView::ccTouchCancelled(CCTouch* touch, CCEvent*) {
  if (!isVisible() || m_pTouches == nullptr) return;
  m_pTouches->removeObject(touch);
  if (m_pTouches->count() == 0) {
    m_bDragging = false;
    m_bTouchMoved = false;
  }
}

// One frame of the glide: move by the stored distance, hold the result within the limits, then
// shrink the distance. Starting from 20 points per frame, the distance becomes 19, then 18.05, and
// drops to 1 or less after 59 frames unless an edge is met first.
void CCScrollView::deaccelerateScrolling(float) {
  if (m_bDragging) {
    unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
    return;
  }
  m_pContainer->setPosition(ccpAdd(m_pContainer->getPosition(), m_tScrollDistance));
  const CCPoint maximum = m_bBounceable ? m_fMaxInset : maxContainerOffset();
  const CCPoint minimum = m_bBounceable ? m_fMinInset : minContainerOffset();
  const CCPoint moved = m_pContainer->getPosition();
  const float newX = Clamp(moved.x, minimum.x, maximum.x);
  const float newY = Clamp(moved.y, minimum.y, maximum.y);
  m_tScrollDistance = ccpMult(ccpSub(m_tScrollDistance, CCPoint(newX - moved.x, newY - moved.y)), kDeaccelerateRate);
  setContentOffset(CCPoint(newX, newY), false);

  const bool slow = std::fabs(m_tScrollDistance.x) <= 1.0f && std::fabs(m_tScrollDistance.y) <= 1.0f;
  // Exact comparison works because Clamp returns the limit itself when it cuts.
  const bool atEdge = newX == maximum.x || newX == minimum.x || newY == maximum.y || newY == minimum.y;
  if (!slow && !atEdge) return;
  unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
  relocateContainer(true);
  // With paging off the glide ends here without a stop report.
  if (!m_bPagingEnabled) return;

  const CCPoint position = m_pContainer->getPosition();
  switch (m_eDirection) {
    case kCCScrollViewDirectionHorizontal:
      // With bounce on, the give on the two sides cancels: limits of -220 and 20 add up to -200,
      // the true minimum; without bounce the maximum is 0. A container that is being sprung back
      // still lies outside this range here, so it is not snapped as well.
      if (position.x > minimum.x + maximum.x && position.x < 0.0f) {
        startPageSnap();
      } else {
        notifyStopped();
      }
      break;
    case kCCScrollViewDirectionVertical:
      if (position.y > minimum.y + maximum.y && position.y < 0.0f) {
        startPageSnap();
      } else {
        notifyStopped();
      }
      break;
    default:
      notifyStopped();
      break;
  }
}

// Works out the distance to the page edge nearer zero, lets choosePageDirection settle which edge
// to take, and splits that distance into equal frame steps.
void CCScrollView::startPageSnap() {
  // Without a page on the scrolling axis there is nothing to snap to.
  const float page = m_eDirection == kCCScrollViewDirectionHorizontal ? m_tPageSize.width : m_tPageSize.height;
  if (!(page > 0.0f)) {
    notifyStopped();
    return;
  }
  const CCPoint position = m_pContainer->getPosition();
  const CCPoint target(PageEdge(position.x, m_tPageSize.width), PageEdge(position.y, m_tPageSize.height));
  CCPoint step(std::fabs(target.x - position.x), std::fabs(target.y - position.y));
  choosePageDirection(&step);
  m_nPageStepFramesLeft = kPageSnapFrames;
  m_tPageStep = CCPoint(step.x / kPageSnapFrames, step.y / kPageSnapFrames);
  if (std::fabs(position.x - target.x) > kPageEdgeTolerance || std::fabs(position.y - target.y) > kPageEdgeTolerance) {
    schedule(schedule_selector(CCScrollView::performedPageScroll));
  }
}

// Takes the nearer of the two page edges; delta arrives as the distance to the one nearer zero.
// With a page of 100, position -230 has a delta of 30 and moves up to -200. Position -270 has 70,
// which becomes 30 with the sign 0, and moves down to -300. Exactly half a page goes to the
// farther edge.
void CCScrollView::choosePageDirection(CCPoint* delta) {
  if (m_eDirection == kCCScrollViewDirectionHorizontal) {
    if (delta->x < m_tPageSize.width * 0.5f) {
      m_nPageStepSign = 1;
    } else {
      delta->x = m_tPageSize.width - delta->x;
      m_nPageStepSign = 0;
    }
  } else if (m_eDirection == kCCScrollViewDirectionVertical) {
    if (delta->y < m_tPageSize.height * 0.5f) {
      m_nPageStepSign = 1;
    } else {
      delta->y = m_tPageSize.height - delta->y;
      m_nPageStepSign = 0;
    }
  }
}

void CCScrollView::performedPageScroll(float) {
  // Straight to the container: the delegate hears no scroll during the snap.
  const CCPoint position = m_pContainer->getPosition();
  if (m_nPageStepSign == 0) {
    m_pContainer->setPosition(ccpSub(position, m_tPageStep));
  } else if (m_nPageStepSign == 1) {
    m_pContainer->setPosition(ccpAdd(position, m_tPageStep));
  }
  if (--m_nPageStepFramesLeft > 0) return;
  unschedule(schedule_selector(CCScrollView::performedPageScroll));
  // The chosen page edge can lie beyond the content's end. With a minimum of -280 and a page of
  // 100, a snap from -270 ends at -300 and is sprung back to -280. The stop is reported as that
  // spring starts, not when it finishes.
  relocateContainer(true);
  notifyStopped();
}

void CCScrollView::notifyStopped() {
  if (m_pDelegate != nullptr) m_pDelegate->scrollViewDidStopScrolling(this);
}

}  // namespace extension
}  // namespace cocos2d
