/*
 * Keeps a menu item's listener, selector and state, and on activation calls the selector on the
 * listener, passing the item itself.
 */
#include "cocos2d/text/CCMenuItem.h"

namespace cocos2d {

CCMenuItem::~CCMenuItem() { unregisterScriptHandler(); }

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector) {
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pListener = target;
  m_pfnSelector = selector;
  m_bEnabled = true;
  m_bSelected = false;
  return true;
}

void CCMenuItem::activate() {
  if (!m_bEnabled) return;
  // Either one being null makes activation do nothing.
  if (m_pListener != nullptr && m_pfnSelector != nullptr) (m_pListener->*m_pfnSelector)(this);
}

void CCMenuItem::registerScriptHandler(int handler) {
  unregisterScriptHandler();
  m_nScriptTapHandler = handler;
}

void CCMenuItem::unregisterScriptHandler() { m_nScriptTapHandler = 0; }

}  // namespace cocos2d
