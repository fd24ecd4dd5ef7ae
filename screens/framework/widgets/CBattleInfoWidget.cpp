/*
 * Ties a widget to a named HUD element: init takes the size from it once, and each draw looks it
 * up again for the position before refreshing. Derived classes supply the nodes and the refresh.
 * The idle state is decided in init, and BuildNodes runs in that state too.
 */
#include "screens/framework/widgets/CBattleInfoWidget.h"

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IHudElement.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

CBattleInfoWidget::CBattleInfoWidget(const char* elementName, const CCSize& defaultSize)
    : m_ElementName(elementName != nullptr ? elementName : ""), m_DefaultSize(defaultSize) {}

CBattleInfoWidget::CBattleInfoWidget() : CBattleInfoWidget(nullptr, CCSize()) {}

// Looked up anew on each call and not kept, so no pointer to an element outlives its HUD here.
IHudElement* CBattleInfoWidget::FindElement() const {
  if (m_ElementName.empty()) return nullptr;
  IHudInput* hud = g_GameNeighbours.hud;
  return hud != nullptr ? hud->FindHudElement(m_ElementName.c_str()) : nullptr;
}

bool CBattleInfoWidget::init() {
  if (!CCLayer::init()) return false;
  if (m_ElementName.empty()) {
    setContentSize(GetLandscapeWinSize());
    return BuildNodes();
  }
  CCSize size = m_DefaultSize;
  IHudElement* element = FindElement();
  if (element == nullptr) {
    // A HUD layout without the element: the widget shows nothing and waits.
    GameLog("Waring: the battle HUD has no \"%s\"; its widget stays idle", m_ElementName.c_str());
    m_bIdle = true;
  } else {
    float width = 0, height = 0;
    // An element that reports no size leaves the default in place.
    if (element->GetScreenSize(&width, &height)) size = CCSize(width, height);
  }
  setContentSize(size);
  return BuildNodes();
}

void CBattleInfoWidget::FollowHudElement() {
  IHudElement* element = FindElement();
  // With no name, or once the element is gone, the widget keeps its last position.
  if (element == nullptr) return;
  float x = 0, y = 0;
  element->GetScreenPosition(&x, &y);
  // The HUD counts y from the top, the scene from the bottom: in a window 640 high, y 100 becomes
  // 540.
  setPosition(CCPoint(x, GetLandscapeWinSize().height - y));
}

void CBattleInfoWidget::draw() {
  CCNode::draw();
  if (m_bIdle) return;
  FollowHudElement();
  Refresh();
}
