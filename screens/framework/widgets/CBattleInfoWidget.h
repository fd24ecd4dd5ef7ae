#pragma once
// The base of the battle scene's information widgets: a layer created in
// two phases (Create runs init; a failed init deletes the object), sized
// after its battle-HUD element and moved each drawn frame to where that
// element is now (x, window height - y), then refreshed from `draw`, so a
// hidden widget costs nothing. A battle whose HUD lacks the element gets a
// widget of the default size that stays idle. A widget made without an
// element name covers the window, stands where its own code places it and
// refreshes every drawn frame. No touch handling. Main thread only.
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

class IHudElement;

class CBattleInfoWidget : public cocos2d::CCLayer {
 public:
  // Autoreleased after a successful init; null otherwise.
  template <typename TWidget>
  static TWidget* Create() {
    TWidget* widget = new TWidget();
    if (!widget->init()) {
      delete widget;
      return nullptr;
    }
    widget->autorelease();
    return widget;
  }

  // The layer's init, then the size of the element (or the default).
  bool init() override;
  void draw() override;

  bool IsIdle() const { return m_bIdle; }
  const std::string& GetElementName() const { return m_ElementName; }

 protected:
  CBattleInfoWidget(const char* elementName, const cocos2d::CCSize& defaultSize);
  // A widget of the whole window, following no element.
  CBattleInfoWidget();

  // The widget's own nodes, after the size is known; false fails init.
  virtual bool BuildNodes() = 0;
  // The widget's per-frame update, after following the element.
  virtual void Refresh() = 0;
  // The element of the widget's name in the running battle's HUD, or null.
  IHudElement* FindElement() const;
  void FollowHudElement();

 private:
  std::string m_ElementName;
  cocos2d::CCSize m_DefaultSize;
  bool m_bIdle = false;
};
