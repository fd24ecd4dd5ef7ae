#pragma once
// A node that can be enabled or disabled, selected or unselected, and
// activated, calling a member function of its target. There is no menu
// container: whoever owns an item drives it (selected, unselected,
// activate). The target is not retained and must outlive the item's use.
#include "cocos2d/core/CCObject.h"
#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
#define menu_selector(_SELECTOR) static_cast<cocos2d::SEL_MenuHandler>(&_SELECTOR)

class CCMenuItem : public CCNode {
 public:
  CCMenuItem() = default;
  ~CCMenuItem() override;

  // Centred anchor; enabled, unselected.
  bool initWithTarget(CCObject* target, SEL_MenuHandler selector);

  // When enabled, calls the selector on the target with the item. No
  // script engine runs in this build, so a script handler is only kept.
  virtual void activate();
  virtual void selected() { m_bSelected = true; }
  virtual void unselected() { m_bSelected = false; }
  virtual bool isEnabled() const { return m_bEnabled; }
  virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
  virtual bool isSelected() const { return m_bSelected; }

  void registerScriptHandler(int handler) override;
  void unregisterScriptHandler() override;
  int getScriptTapHandler() const { return m_nScriptTapHandler; }

 protected:
  bool m_bEnabled = false;
  bool m_bSelected = false;
  CCObject* m_pListener = nullptr;
  SEL_MenuHandler m_pfnSelector = nullptr;
  int m_nScriptTapHandler = 0;
};

}  // namespace cocos2d
