#pragma once
// Base of every touchable widget: a layer with a state, enabled, selected
// and highlighted flags, colour and opacity passed on to its children, and a
// dispatch table from each control event to the target-action records
// called when the event is sent. Subclasses decide when events happen.
// Targets are not retained: screens remove their controls before their
// targets go (debug builds log a target that dies while a control names it).
// Main thread only.
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/extensions/CCInvocation.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCRGBAProtocol.h"

namespace cocos2d {

class CCArray;
class CCDictionary;

namespace extension {

// Control events, single bits; dispatch walks them from the lowest up and
// ignores any bit above the last.
enum {
  CCControlEventTouchDown = 1 << 0,
  CCControlEventTouchDragInside = 1 << 1,
  CCControlEventTouchDragOutside = 1 << 2,
  CCControlEventTouchDragEnter = 1 << 3,
  CCControlEventTouchDragExit = 1 << 4,
  CCControlEventTouchUpInside = 1 << 5,
  CCControlEventTouchUpOutside = 1 << 6,
  CCControlEventTouchCancel = 1 << 7,
  CCControlEventValueChanged = 1 << 8,
};
constexpr int kControlEventTotalNumber = 9;

// Control states; normal is the fallback key of every per-state table.
enum {
  CCControlStateNormal = 1 << 0,
  CCControlStateHighlighted = 1 << 1,
  CCControlStateDisabled = 1 << 2,
  CCControlStateSelected = 1 << 3,
};

// Controls take touches before the game's own layers.
constexpr int kCCControlTouchPriority = -128;

class CCControl : public CCLayer, public CCRGBAProtocol {
 public:
  CCControl();
  ~CCControl() override;

  static CCControl* create();

  // Registration follows the layer's touch flag.
  void onEnter() override;
  void onExit() override;
  // Targeted at -128, swallowing.
  void registerWithTouchDispatcher() override;

  // Passed on to every child that has colour and opacity.
  GLubyte getOpacity() override { return m_cOpacity; }
  void setOpacity(GLubyte opacity) override;
  const ccColor3B& getColor() override { return m_tColor; }
  void setColor(const ccColor3B& color) override;
  bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
  void setOpacityModifyRGB(bool value) override;

  virtual int getDefaultTouchPriority() { return m_nDefaultTouchPriority; }
  virtual void setDefaultTouchPriority(int priority) { m_nDefaultTouchPriority = priority; }
  virtual int getState() { return m_eState; }

  // The base only stores the flags; subclasses react.
  virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
  virtual bool isEnabled() { return m_bEnabled; }
  virtual void setSelected(bool selected) { m_bSelected = selected; }
  virtual bool isSelected() { return m_bSelected; }
  virtual void setHighlighted(bool highlighted) { m_bHighlighted = highlighted; }
  virtual bool isHighlighted() { return m_bHighlighted; }

  // False when the layer's init fails.
  bool init() override;

  // Calls the records of each event in the set, lowest bit first, each list
  // in registration order. Handlers may add or remove records or release
  // the control: the control lives to the end of the dispatch, and each
  // event's list is walked as it stood when that event began.
  virtual void sendActionsForControlEvents(CCControlEvent controlEvents);
  // Every bit of the set on its own; no test for duplicates.
  virtual void addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                   CCControlEvent controlEvents);
  // Null target: any target; null action: any action; both null: all.
  virtual void removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                      CCControlEvent controlEvents);
  // The touch in the parent's node space.
  virtual CCPoint getTouchLocation(CCTouch* touch);
  // The bounding box holds the touch, edges included.
  virtual bool isTouchInside(CCTouch* touch);

  void addTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action, CCControlEvent controlEvent);
  void removeTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action,
                                             CCControlEvent controlEvent);
  // The event's list, created empty on first look-up.
  CCArray* dispatchListforControlEvent(CCControlEvent controlEvent);

 protected:
  GLubyte m_cOpacity = 255;
  ccColor3B m_tColor = {255, 255, 255};
  bool m_bIsOpacityModifyRGB = false;
  int m_nDefaultTouchPriority = 0;
  int m_eState = CCControlStateNormal;
  bool m_bEnabled = false;
  bool m_bSelected = false;
  bool m_bHighlighted = false;
  CCDictionary* m_pDispatchTable = nullptr;
};

}  // namespace extension
}  // namespace cocos2d
