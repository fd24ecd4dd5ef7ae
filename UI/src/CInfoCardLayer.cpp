/*
 * Makes this layer its button's user object on entering the stage and clears it on leaving.
 */
#include "UI/src/CInfoCardLayer.h"

#include "screens/framework/GameUI_imgBtn.h"

void CInfoCardLayer::onEnter() {
  CCLayer::onEnter();
  if (m_pButton != nullptr) m_pButton->setUserObject(this);
}

void CInfoCardLayer::onExit() {
  if (m_pButton != nullptr) m_pButton->setUserObject(nullptr);
  CCLayer::onExit();
}
