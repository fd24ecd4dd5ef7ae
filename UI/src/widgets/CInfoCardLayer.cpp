/*
 * Ties the button's user object to scene entry and exit; a subclass overriding either method must
 * still call it.
 */
#include "UI/src/widgets/CInfoCardLayer.h"

#include "screens/framework/widgets/GameUI_imgBtn.h"

void CInfoCardLayer::onEnter() {
  CCLayer::onEnter();
  if (m_pButton != nullptr) m_pButton->setUserObject(this);
}

void CInfoCardLayer::onExit() {
  if (m_pButton != nullptr) m_pButton->setUserObject(nullptr);
  CCLayer::onExit();
}
