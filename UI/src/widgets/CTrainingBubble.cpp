/*
 * Switches a hint between two looks: a background with one label for touch, or a label with its
 * shadow and no background for the pad. Set must come first; each Show call hides the other look's
 * nodes, so no Hide is needed between them.
 */
#include "UI/src/widgets/CTrainingBubble.h"

#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"

void CTrainingBubble::Set(cocos2d::CCSprite* background, cocos2d::CCLabelTTF* label, cocos2d::CCLabelTTF* padLabel,
                          cocos2d::CCLabelTTF* padShadow) {
  m_pBackground = background;
  m_pLabel = label;
  m_pPadLabel = padLabel;
  m_pPadShadow = padShadow;
  if (m_pPadShadow != nullptr) m_pPadShadow->setColor(cocos2d::ccc3(0, 0, 0));
  // The bubble stays hidden until a Show call.
  Hide();
}

void CTrainingBubble::Hide() {
  ShowNode(m_pBackground, false);
  ShowNode(m_pLabel, false);
  ShowNode(m_pPadLabel, false);
  ShowNode(m_pPadShadow, false);
}

void CTrainingBubble::ShowTouchText(const char* text) {
  ShowNode(m_pBackground, true);
  if (m_pLabel != nullptr) m_pLabel->setString(text);
  ShowNode(m_pLabel, true);
  ShowNode(m_pPadShadow, false);
  ShowNode(m_pPadLabel, false);
}

void CTrainingBubble::ShowPadText(const std::string& text) {
  ShowNode(m_pBackground, false);
  ShowNode(m_pLabel, false);
  // The shadow is a label of its own, so it needs the same string as the text it backs.
  for (cocos2d::CCLabelTTF* label : {m_pPadLabel, m_pPadShadow}) {
    if (label == nullptr) continue;
    label->setString(text.c_str());
    ShowNode(label, true);
  }
}
