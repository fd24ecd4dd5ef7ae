/*
 * Forms the scene tree: a node holds its children in an array, points back at its parent, and
 * passes enter, exit, cleanup and drawing down to them. Transform setters store a value and mark
 * the matrix dirty; it is rebuilt when next asked for. Visiting a node pushes a matrix, applies
 * the node's transform, and draws the children of negative z order, the node itself and then the
 * rest. Actions and scheduled selectors live in the action manager and scheduler with the node as
 * their target, and they are paused while it is not running.
 */
#include "cocos2d/scene/CCNode.h"

#include <cmath>

#include "cocos2d/actions/CCAction.h"
#include "cocos2d/actions/CCActionManager.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/core/kmMat4.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/gl/CCGLProgram.h"
#include "cocos2d/gl/CCGridBase.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/scene/CCCamera.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScheduler.h"
#include "cocos2d/scene/CCTimer.h"

namespace cocos2d {

namespace {
// Tie-break among siblings of equal z order; bumped on every add and reorder.
int s_globalOrderOfArrival = 1;

constexpr float kDegreesToRadians = 0.0174532924f;

// Calls `fn` on each child, taking the storage and count once.
template <typename Fn>
void ForEachChild(CCArray* children, Fn fn) {
  if (children == nullptr) return;
  CCObject* child = nullptr;
  CCARRAY_FOREACH(children, child) { fn(static_cast<CCNode*>(child)); }
}
}  // namespace

// The managers are taken once, at construction, and runAction and the schedule calls need them, so
// the director must have both before such nodes are built.
CCNode::CCNode() {
  CCDirector* director = CCDirector::sharedDirector();
  m_pActionManager = director->getActionManager();
  CC_SAFE_RETAIN(m_pActionManager);
  m_pScheduler = director->getScheduler();
  CC_SAFE_RETAIN(m_pScheduler);
}

CCNode::~CCNode() {
  CC_SAFE_RELEASE(m_pActionManager);
  CC_SAFE_RELEASE(m_pScheduler);
  CC_SAFE_RELEASE(m_pCamera);
  CC_SAFE_RELEASE(m_pGrid);
  CC_SAFE_RELEASE(m_pShaderProgram);
  CC_SAFE_RELEASE(m_pUserObject);
  // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
  // array lets go of it.
  ForEachChild(m_pChildren, [](CCNode* child) { child->m_pParent = nullptr; });
  CC_SAFE_RELEASE(m_pChildren);
}

CCNode* CCNode::create() {
  CCNode* node = new CCNode();
  if (node->init()) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

bool CCNode::init() { return true; }

void CCNode::setRotation(float rotation) {
  m_fRotation = rotation;
  markTransformDirty();
}

void CCNode::setScaleX(float scaleX) {
  m_fScaleX = scaleX;
  markTransformDirty();
}

void CCNode::setScaleY(float scaleY) {
  m_fScaleY = scaleY;
  markTransformDirty();
}

void CCNode::setScale(float scale) {
  m_fScaleX = m_fScaleY = scale;
  markTransformDirty();
}

void CCNode::setPosition(const CCPoint& position) {
  m_obPosition = position;
  markTransformDirty();
}

void CCNode::setPosition(float x, float y) { setPosition(CCPoint(x, y)); }

void CCNode::setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }

void CCNode::setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }

void CCNode::setSkewX(float skewX) {
  m_fSkewX = skewX;
  markTransformDirty();
}

void CCNode::setSkewY(float skewY) {
  m_fSkewY = skewY;
  markTransformDirty();
}

CCCamera* CCNode::getCamera() {
  // Merely asking creates the camera, and from then on transform applies it to this node.
  if (m_pCamera == nullptr) m_pCamera = new CCCamera();
  return m_pCamera;
}

void CCNode::setAnchorPoint(const CCPoint& point) {
  if (point.equals(m_obAnchorPoint)) return;
  m_obAnchorPoint = point;
  // Cached product, kept in step here and in setContentSize: anchor (0.5, 0.5) on a 100 x 40 node
  // gives (50, 20).
  m_obAnchorPointInPoints.setPoint(m_obContentSize.width * point.x, m_obContentSize.height * point.y);
  markTransformDirty();
}

void CCNode::setContentSize(const CCSize& size) {
  if (size.equals(m_obContentSize)) return;
  m_obContentSize = size;
  m_obAnchorPointInPoints.setPoint(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
  markTransformDirty();
}

void CCNode::ignoreAnchorPointForPosition(bool ignore) {
  if (ignore == m_bIgnoreAnchorPointForPosition) return;
  m_bIgnoreAnchorPointForPosition = ignore;
  markTransformDirty();
}

void CCNode::setUserObject(CCObject* object) {
  if (object == m_pUserObject) return;
  // Retain comes before release, in case the old object holds the last reference to the new one.
  CC_SAFE_RETAIN(object);
  CC_SAFE_RELEASE(m_pUserObject);
  m_pUserObject = object;
}

void CCNode::setShaderProgram(CCGLProgram* program) {
  if (program == m_pShaderProgram) return;
  CC_SAFE_RETAIN(program);
  CC_SAFE_RELEASE(m_pShaderProgram);
  m_pShaderProgram = program;
}

void CCNode::setActionManager(CCActionManager* actionManager) {
  if (actionManager == m_pActionManager) return;
  // Running actions are registered with the old manager and do not move over, so they are removed
  // while it can still be reached.
  stopAllActions();
  CC_SAFE_RETAIN(actionManager);
  CC_SAFE_RELEASE(m_pActionManager);
  m_pActionManager = actionManager;
}

void CCNode::setScheduler(CCScheduler* scheduler) {
  if (scheduler == m_pScheduler) return;
  // Selectors are dropped for the same reason; the caller has to schedule them again.
  unscheduleAllSelectors();
  CC_SAFE_RETAIN(scheduler);
  CC_SAFE_RELEASE(m_pScheduler);
  m_pScheduler = scheduler;
}

void CCNode::onEnter() {
  // Children enter while this node still counts as not running; its own timers and actions resume
  // only after the subtree has entered.
  ForEachChild(m_pChildren, [](CCNode* child) { child->onEnter(); });
  resumeSchedulerAndActions();
  m_bRunning = true;
}

void CCNode::onEnterTransitionDidFinish() {
  ForEachChild(m_pChildren, [](CCNode* child) { child->onEnterTransitionDidFinish(); });
}

void CCNode::onExitTransitionDidStart() {
  ForEachChild(m_pChildren, [](CCNode* child) { child->onExitTransitionDidStart(); });
}

void CCNode::onExit() {
  pauseSchedulerAndActions();
  // Cleared before the children exit, so a child removed from within an onExit is not sent a
  // second one by detachChild.
  m_bRunning = false;
  ForEachChild(m_pChildren, [](CCNode* child) { child->onExit(); });
}

void CCNode::addChild(CCNode* child) {
  CCAssert(child != nullptr, "addChild needs a child");
  addChild(child, child->m_nZOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child, int zOrder) {
  CCAssert(child != nullptr, "addChild needs a child");
  addChild(child, zOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
  CCAssert(child != nullptr, "addChild needs a child");
  CCAssert(child->m_pParent == nullptr, "the child already has a parent");
  if (child == nullptr) return;
  if (m_pChildren == nullptr) m_pChildren = new CCArray(4);
  // The child is appended at the end of the array; the next visit sorts it into place.
  m_bReorderChildDirty = true;
  m_pChildren->addObject(child);
  child->m_nZOrder = zOrder;
  child->setTag(tag);
  child->setParent(this);
  child->setOrderOfArrival(s_globalOrderOfArrival++);
  // A running parent brings the child up to its own state at once; otherwise the child enters with
  // the parent. Parent, tag and order are already set, so the child's onEnter can use them.
  if (m_bRunning) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

CCNode* CCNode::getChildByTag(int tag) {
  CCNode* found = nullptr;
  if (m_pChildren == nullptr) return nullptr;
  CCObject* object = nullptr;
  CCARRAY_FOREACH(m_pChildren, object) {
    CCNode* child = static_cast<CCNode*>(object);
    // The first match in array order wins, so with duplicate tags the answer can change after a
    // sort.
    if (child->m_nTag == tag) {
      found = child;
      break;
    }
  }
  return found;
}

// Does all of a removal except taking the child out of the array, so removeAllChildrenWithCleanup
// can walk the array unchanged and empty it once at the end. The exit calls run while the child
// still has its parent.
void CCNode::detachChild(CCNode* child, bool cleanup) {
  if (m_bRunning) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without cleanup a child that was running keeps its actions and selectors, merely paused by
  // onExit, and they go on when it enters again.
  if (cleanup) child->cleanup();
  child->setParent(nullptr);
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
  if (m_pChildren == nullptr || child == nullptr || !m_pChildren->containsObject(child)) return;
  detachChild(child, cleanup);
  // Dropping the array's reference may destroy the child, so this comes after its last use.
  m_pChildren->removeObject(child);
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
  if (CCNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void CCNode::removeFromParentAndCleanup(bool cleanup) {
  if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
  if (m_pChildren == nullptr || m_pChildren->count() == 0) return;
  ForEachChild(m_pChildren, [this, cleanup](CCNode* child) { detachChild(child, cleanup); });
  m_pChildren->removeAllObjects();
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
  CCAssert(child != nullptr, "reorderChild needs a child");
  m_bReorderChildDirty = true;
  // A fresh arrival number puts the child after siblings of the same z order, and so on top of
  // them, even when its z order is unchanged.
  child->setOrderOfArrival(s_globalOrderOfArrival++);
  child->m_nZOrder = zOrder;
}

void CCNode::sortAllChildren() {
  if (!m_bReorderChildDirty || m_pChildren == nullptr) return;
  // Stable insertion sort by (z order, order of arrival); near-linear when
  // the children are already in order, as they are most frames.
  CCObject** items = m_pChildren->data->arr;
  unsigned int count = m_pChildren->data->num;
  for (unsigned int i = 1; i < count; ++i) {
    CCNode* moving = static_cast<CCNode*>(items[i]);
    int j = static_cast<int>(i) - 1;
    while (j >= 0) {
      CCNode* before = static_cast<CCNode*>(items[j]);
      // The strict comparison leaves full ties in place, which matters because visit sets arrival
      // numbers back to 0. With z orders 2, 0, 1 the 0 passes the 2, then the 1 passes the 2 and
      // stops at the 0, giving 0, 1, 2.
      bool after = moving->m_nZOrder < before->m_nZOrder ||
                   (moving->m_nZOrder == before->m_nZOrder && moving->m_nOrderOfArrival < before->m_nOrderOfArrival);
      if (!after) break;
      // Only raw pointers move; the array holds the same objects afterwards, so no retain or
      // release is needed.
      items[j + 1] = items[j];
      --j;
    }
    items[j + 1] = moving;
  }
  m_bReorderChildDirty = false;
}

void CCNode::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  ForEachChild(m_pChildren, [](CCNode* child) { child->cleanup(); });
}

void CCNode::setGrid(CCGridBase* grid) {
  // Retaining first lets the same grid be set again without its count falling to zero in between.
  CC_SAFE_RETAIN(grid);
  CC_SAFE_RELEASE(m_pGrid);
  m_pGrid = grid;
}

void CCNode::visit() {
  // A hidden node hides its whole subtree, and its children stay unsorted, with the flag still
  // set, until it is shown.
  if (!m_bVisible) return;
  kmGLPushMatrix();
  // Held for the whole visit: drawing code may replace the grid.
  CCGridBase* grid = m_pGrid != nullptr && m_pGrid->isActive() ? m_pGrid : nullptr;
  CC_SAFE_RETAIN(grid);
  if (grid != nullptr) grid->beforeDraw();
  transform();

  if (m_pChildren && m_pChildren->count() > 0) {
    sortAllChildren();
    unsigned int i = 0;
    ccArray* arr = m_pChildren->data;
    // Relies on the sort just done. With z orders -2, -1, 0, 3 this loop visits two children, the
    // node draws itself, and the second loop goes on from index 2.
    for (; i < arr->num; ++i) {
      CCNode* child = static_cast<CCNode*>(arr->arr[i]);
      if (child == nullptr || child->m_nZOrder >= 0) break;
      child->visit();
    }
    draw();
    // The count is read again: drawing code may add children.
    for (; i < m_pChildren->data->num; ++i) {
      CCNode* child = static_cast<CCNode*>(m_pChildren->data->arr[i]);
      if (child) child->visit();
    }
  } else {
    draw();
  }

  // Siblings of equal z order keep their relative order from frame to frame.
  m_nOrderOfArrival = 0;
  // Grabbing that began always ends, even should the grid have been
  // switched off meanwhile.
  if (grid != nullptr) {
    grid->afterDraw(this);
    grid->release();
  }
  kmGLPopMatrix();
}

void CCNode::transformAncestors() {
  if (m_pParent) {
    // The recursion multiplies the outermost ancestor first, the same order visit uses. The node's
    // own transform is left to the caller.
    m_pParent->transformAncestors();
    m_pParent->transform();
  }
}

void CCNode::transform() {
  kmMat4 transform4x4;
  CCAffineTransform tmp = nodeToParentTransform();
  CGAffineToGL(&tmp, transform4x4.mat);
  // Element 14 of the column-major matrix is the z translation, which the 2D transform cannot
  // carry.
  transform4x4.mat[14] = m_fVertexZ;
  kmGLMultMatrix(&transform4x4);

  // An active grid applies the camera itself, after blitting.
  if (m_pCamera && !(m_pGrid && m_pGrid->isActive())) {
    bool translate = m_obAnchorPointInPoints.x != 0.0f || m_obAnchorPointInPoints.y != 0.0f;
    // Shifts the origin to the anchor and back again, so the camera works about the anchor and not
    // the lower-left corner.
    if (translate) kmGLTranslatef(m_obAnchorPointInPoints.x, m_obAnchorPointInPoints.y, 0);
    m_pCamera->locate();
    if (translate) kmGLTranslatef(-m_obAnchorPointInPoints.x, -m_obAnchorPointInPoints.y, 0);
  }
}

CCRect CCNode::boundingBox() {
  // The result is in the parent's space and counts only the content size, not the children. A 100
  // x 40 node turned by 90 degrees gives a box 40 wide and 100 high.
  CCRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
  return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

CCAction* CCNode::runAction(CCAction* action) {
  CCAssert(action != nullptr, "runAction needs an action");
  // On a node that is not running the action is added paused, and onEnter resumes it.
  m_pActionManager->addAction(action, this, !m_bRunning);
  return action;
}

void CCNode::stopAllActions() {
  if (m_pActionManager) m_pActionManager->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action) { m_pActionManager->removeAction(action); }

void CCNode::stopActionByTag(int tag) {
  m_pActionManager->removeActionByTag(static_cast<unsigned int>(tag), this);
}

CCAction* CCNode::getActionByTag(int tag) {
  return m_pActionManager->getActionByTag(static_cast<unsigned int>(tag), this);
}

unsigned int CCNode::numberOfRunningActions() { return m_pActionManager->numberOfRunningActionsInTarget(this); }

void CCNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void CCNode::scheduleUpdateWithPriority(int priority) {
  m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() { m_pScheduler->unscheduleUpdateForTarget(this); }

void CCNode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, kCCRepeatForever, 0.0f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kCCRepeatForever, 0.0f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
  CCAssert(selector != nullptr, "schedule needs a selector");
  m_pScheduler->scheduleSelector(selector, this, interval, !m_bRunning, repeat, delay);
}

// The repeat count excludes the first call, so 0 means the selector fires once.
void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void CCNode::unschedule(SEL_SCHEDULE selector) {
  if (selector == nullptr) return;
  m_pScheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() {
  if (m_pScheduler) m_pScheduler->unscheduleAllSelectorsForTarget(this);
}

void CCNode::resumeSchedulerAndActions() {
  if (m_pScheduler) m_pScheduler->resumeTarget(this);
  if (m_pActionManager) m_pActionManager->resumeTarget(this);
}

void CCNode::pauseSchedulerAndActions() {
  if (m_pScheduler) m_pScheduler->pauseTarget(this);
  if (m_pActionManager) m_pActionManager->pauseTarget(this);
}

CCAffineTransform CCNode::nodeToParentTransform() {
  if (m_bTransformDirty) {
    float x = m_obPosition.x;
    float y = m_obPosition.y;
    const float ax = m_obAnchorPointInPoints.x;
    const float ay = m_obAnchorPointInPoints.y;
    if (m_bIgnoreAnchorPointForPosition) {
      // Makes up for the anchor shift further down, so an unscaled, unrotated node has its
      // lower-left corner at its position while still pivoting on the anchor.
      x += ax;
      y += ay;
    }

    float cosR = 1.0f, sinR = 0.0f;
    if (m_fRotation != 0.0f) {
      // Positive rotation is clockwise, while the matrix turns counter-clockwise with y up, hence
      // the minus: 90 degrees sends (1, 0) to (0, -1).
      float radians = -m_fRotation * kDegreesToRadians;
      cosR = std::cos(radians);
      sinR = std::sin(radians);
    }

    bool needsSkew = m_fSkewX != 0.0f || m_fSkewY != 0.0f;
    bool hasAnchor = ax != 0.0f || ay != 0.0f;
    if (!needsSkew && hasAnchor) {
      // Folds the anchor shift straight into the translation and saves a matrix product. Anchor
      // (50, 20), scale 2, no rotation and position (200, 100) give x = 200 - 100 = 100 and y =
      // 100 - 40 = 60.
      x += -cosR * ax * m_fScaleX + sinR * ay * m_fScaleY;
      y += -sinR * ax * m_fScaleX - cosR * ay * m_fScaleY;
    }

    m_sTransform = CCAffineTransformMake(cosR * m_fScaleX, sinR * m_fScaleX, -sinR * m_fScaleY, cosR * m_fScaleY, x, y);

    if (needsSkew) {
      CCAffineTransform skew = CCAffineTransformMake(1.0f, std::tan(m_fSkewY * kDegreesToRadians),
                                                     std::tan(m_fSkewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f);
      // Concat applies its first argument first, so a point is skewed before it is scaled and
      // rotated. The anchor shift has to come before even the skew, which is why the shortcut
      // above is left out in this case.
      m_sTransform = CCAffineTransformConcat(skew, m_sTransform);
      if (hasAnchor) m_sTransform = CCAffineTransformTranslate(m_sTransform, -ax, -ay);
    }
    m_bTransformDirty = false;
  }
  return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform() {
  // Has a flag of its own because nodeToParentTransform clears only the other one; a change to the
  // transform must set both.
  if (m_bInverseDirty) {
    m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
    m_bInverseDirty = false;
  }
  return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform() {
  CCAffineTransform t = nodeToParentTransform();
  // Applies the node's own transform first and the root's last. The product is not cached, so each
  // call walks up to the root.
  for (CCNode* p = m_pParent; p != nullptr; p = p->getParent()) {
    t = CCAffineTransformConcat(t, p->nodeToParentTransform());
  }
  return t;
}

CCAffineTransform CCNode::worldToNodeTransform() { return CCAffineTransformInvert(nodeToWorldTransform()); }

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
  return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
  return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) {
  // Measures from the anchor: on a 100 x 40 node with a centred anchor, the middle gives (0, 0)
  // where convertToNodeSpace gives (50, 20).
  return ccpSub(convertToNodeSpace(worldPoint), m_obAnchorPointInPoints);
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint) {
  return convertToWorldSpace(ccpAdd(nodePoint, m_obAnchorPointInPoints));
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) {
  // View coordinates have y running down, so the point is converted to GL's upward y before the
  // node transforms are applied.
  CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  return convertToNodeSpace(point);
}

CCPoint CCNode::convertTouchToNodeSpaceAR(CCTouch* touch) {
  CCPoint point = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  return convertToNodeSpaceAR(point);
}

// This is the number the next add or reorder will take, not the last one given out.
int CCNode::getGlobalOrderOfArrival() { return s_globalOrderOfArrival; }

}  // namespace cocos2d
