/*
 * Pairs a node's geometry with two matrices, one for each direction between node and parent space,
 * and with dirty flags that tell when those matrices no longer match the geometry. Children sit in
 * an array that starts out null; a z order, an arrival number and a reorder flag serve to keep
 * them sorted. The scheduler and the action manager are held as pointers, so schedule and action
 * calls can be made on the node itself. Subclasses take part by overriding virtual methods such as
 * init, draw and the enter and exit hooks.
 */
#pragma once
// Base of everything placed on screen in 2D: a transform relative to the
// parent, ordered children, a running state that follows the scene, and glue
// into the scheduler and the action manager.
#include <cstdint>

#include "cocos2d/core/CCAffineTransform.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCRect.h"
#include "cocos2d/core/CCSize.h"

namespace cocos2d {

// Forward declarations are enough, as the class holds and passes these types by pointer only; a
// source file that calls into one has to include its header.
class CCAction;
class CCActionManager;
class CCCamera;
class CCGLProgram;
class CCGridBase;
class CCScheduler;
class CCTouch;

enum {
  // The tag of each node until setTag is called, so many nodes can carry it at once and a lookup
  // by it singles out none.
  kCCNodeTagInvalid = -1,
};

class CCNode : public CCObject {
 public:
  CCNode();
  ~CCNode() override;

  // Static, so it cannot be overridden: a subclass declares its own create, as CCScene does, to
  // build an object of its own type.
  static CCNode* create();
  // Reports failure by returning false; CCScene::create then deletes the object and returns null.
  virtual bool init();

  virtual int getZOrder() const { return m_nZOrder; }
  // Only for the parent's bookkeeping; use the parent's reorderChild.
  void _setZOrder(int z) { m_nZOrder = z; }
  virtual float getVertexZ() const { return m_fVertexZ; }
  // Stores the value without marking the transform dirty, so the cached matrices stay as they are.
  virtual void setVertexZ(float vertexZ) { m_fVertexZ = vertexZ; }
  virtual float getRotation() const { return m_fRotation; }
  virtual void setRotation(float rotation);
  virtual float getScaleX() const { return m_fScaleX; }
  virtual void setScaleX(float scaleX);
  virtual float getScaleY() const { return m_fScaleY; }
  virtual void setScaleY(float scaleY);
  // Reports the x scale alone: with 2 in x and 3 in y this returns 2, so read both axes where they
  // may differ.
  float getScale() const { return m_fScaleX; }
  void setScale(float scale);
  // Returns a reference to the live field, so a caller that needs the old position after a move
  // must copy it first.
  virtual const CCPoint& getPosition() const { return m_obPosition; }
  virtual void setPosition(const CCPoint& position);
  void setPosition(float x, float y);
  float getPositionX() const { return m_obPosition.x; }
  float getPositionY() const { return m_obPosition.y; }
  void setPositionX(float x);
  void setPositionY(float y);
  virtual float getSkewX() const { return m_fSkewX; }
  virtual void setSkewX(float skewX);
  virtual float getSkewY() const { return m_fSkewY; }
  virtual void setSkewY(float skewY);
  // Null while no array has been made, so check before looping; getChildrenCount makes that check
  // itself and gives 0.
  virtual CCArray* getChildren() { return m_pChildren; }
  unsigned int getChildrenCount() const { return m_pChildren ? m_pChildren->count() : 0; }
  virtual CCCamera* getCamera();
  // While the grid is active the node draws through it.
  virtual CCGridBase* getGrid() { return m_pGrid; }
  virtual void setGrid(CCGridBase* grid);
  virtual bool isVisible() const { return m_bVisible; }
  // Sets this node's flag only. Children keep their own, so a child can report visible under a
  // hidden parent.
  virtual void setVisible(bool visible) { m_bVisible = visible; }
  virtual const CCPoint& getAnchorPoint() const { return m_obAnchorPoint; }
  virtual void setAnchorPoint(const CCPoint& point);
  virtual const CCPoint& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
  virtual CCSize getContentSize() const { return m_obContentSize; }
  virtual void setContentSize(const CCSize& size);
  virtual CCNode* getParent() { return m_pParent; }
  // Changes the back pointer alone: no children array is touched and no reference is taken. Use
  // addChild and removeChild to change the tree.
  virtual void setParent(CCNode* parent) { m_pParent = parent; }
  bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
  void ignoreAnchorPointForPosition(bool ignore);
  virtual int getTag() const { return m_nTag; }
  virtual void setTag(int tag) { m_nTag = tag; }
  virtual void* getUserData() { return m_pUserData; }
  // Keeps the bare pointer: no reference is taken and a replaced value is not freed, so its owner
  // must keep it alive while it is used from here.
  virtual void setUserData(void* data) { m_pUserData = data; }
  virtual CCObject* getUserObject() { return m_pUserObject; }
  virtual void setUserObject(CCObject* object);
  virtual CCGLProgram* getShaderProgram() { return m_pShaderProgram; }
  virtual void setShaderProgram(CCGLProgram* program);
  virtual int getOrderOfArrival() const { return m_nOrderOfArrival; }
  // Does not set the parent's reorder flag, so this change alone asks for no new sort.
  virtual void setOrderOfArrival(int order) { m_nOrderOfArrival = order; }
  virtual int getGLServerState() const { return m_eGLServerState; }
  virtual void setGLServerState(int state) { m_eGLServerState = state; }
  virtual CCActionManager* getActionManager() { return m_pActionManager; }
  virtual void setActionManager(CCActionManager* actionManager);
  virtual CCScheduler* getScheduler() { return m_pScheduler; }
  virtual void setScheduler(CCScheduler* scheduler);
  bool isRunning() const { return m_bRunning; }

  // Life cycle.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  virtual void onExitTransitionDidStart();
  // Zero stands for no handler, as unregisterScriptHandler shows, so a handler numbered 0 could
  // not be told from none.
  virtual void registerScriptHandler(int handler) { m_nScriptHandler = handler; }
  virtual void unregisterScriptHandler() { m_nScriptHandler = 0; }

  // Children.
  virtual void addChild(CCNode* child);
  virtual void addChild(CCNode* child, int zOrder);
  // Overriding one addChild overload in a subclass hides the other two from callers using the
  // subclass type, unless it adds a using declaration. The same holds for setPosition.
  virtual void addChild(CCNode* child, int zOrder, int tag);
  CCNode* getChildByTag(int tag);
  virtual void removeChild(CCNode* child, bool cleanup);
  void removeChildByTag(int tag, bool cleanup);
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(CCNode* child, int zOrder);
  virtual void sortAllChildren();
  // Stops actions and scheduled callbacks of this node and its children for good.
  virtual void cleanup();

  // Drawing.
  virtual void draw() {}
  virtual void visit();
  void transform();
  void transformAncestors();
  CCRect boundingBox();

  // Actions.
  CCAction* runAction(CCAction* action);
  void stopAllActions();
  void stopAction(CCAction* action);
  void stopActionByTag(int tag);
  CCAction* getActionByTag(int tag);
  unsigned int numberOfRunningActions();

  // Scheduling.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(SEL_SCHEDULE selector);
  void schedule(SEL_SCHEDULE selector, float interval);
  void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
  void scheduleOnce(SEL_SCHEDULE selector, float delay);
  void unschedule(SEL_SCHEDULE selector);
  void unscheduleAllSelectors();
  void resumeSchedulerAndActions();
  void pauseSchedulerAndActions();

  // Transforms and coordinate conversion.
  virtual CCAffineTransform nodeToParentTransform();
  virtual CCAffineTransform parentToNodeTransform();
  virtual CCAffineTransform nodeToWorldTransform();
  virtual CCAffineTransform worldToNodeTransform();
  CCPoint convertToNodeSpace(const CCPoint& worldPoint);
  CCPoint convertToWorldSpace(const CCPoint& nodePoint);
  CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
  CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
  CCPoint convertTouchToNodeSpace(CCTouch* touch);
  CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

  // The process-wide order-of-arrival counter (for tests of sibling order).
  static int getGlobalOrderOfArrival();

 protected:
  // Both matrices derive from the same geometry, so they go stale together. A subclass that writes
  // the position, rotation, scale, skew, anchor or size fields directly must call this itself.
  void markTransformDirty() { m_bTransformDirty = m_bInverseDirty = true; }
  void detachChild(CCNode* child, bool cleanup);

  int m_nZOrder = 0;
  float m_fVertexZ = 0.0f;
  float m_fRotation = 0.0f;
  float m_fScaleX = 1.0f;
  float m_fScaleY = 1.0f;
  CCPoint m_obPosition;
  float m_fSkewX = 0.0f;
  float m_fSkewY = 0.0f;
  CCArray* m_pChildren = nullptr;
  CCCamera* m_pCamera = nullptr;
  CCGridBase* m_pGrid = nullptr;
  bool m_bVisible = true;
  CCPoint m_obAnchorPoint;
  CCPoint m_obAnchorPointInPoints;
  CCSize m_obContentSize;
  bool m_bRunning = false;
  // Not retained by setParent: the children array holds references downwards, and one held upwards
  // as well would form a cycle that never frees.
  CCNode* m_pParent = nullptr;
  bool m_bIgnoreAnchorPointForPosition = false;
  int m_nTag = kCCNodeTagInvalid;
  void* m_pUserData = nullptr;
  CCObject* m_pUserObject = nullptr;
  CCGLProgram* m_pShaderProgram = nullptr;
  int m_nOrderOfArrival = 0;
  int m_eGLServerState = 1 << 3;  // blending on
  CCActionManager* m_pActionManager = nullptr;
  CCScheduler* m_pScheduler = nullptr;
  // Starting values only: the dirty flags below begin as true, so these identities do not yet
  // count as up to date.
  CCAffineTransform m_sTransform = CCAffineTransformIdentity;
  CCAffineTransform m_sInverse = CCAffineTransformIdentity;
  // Two flags, since one matrix can be brought up to date while the other is still stale.
  bool m_bTransformDirty = true;
  bool m_bInverseDirty = true;
  bool m_bReorderChildDirty = false;
  int m_nScriptHandler = 0;
};

}  // namespace cocos2d
