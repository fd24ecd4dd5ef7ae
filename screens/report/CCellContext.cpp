/*
 * Holds a retained card and remembers the number last written to each label, so that unchanged
 * numbers cost no text update.
 */
#include "screens/report/CCellContext.h"

#include <cstdio>

#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/text/CCLabelTTF.h"

CCellContext* CCellContext::create() {
  auto* context = new CCellContext();
  context->autorelease();
  return context;
}

CCellContext::~CCellContext() {
  if (m_pCard != nullptr) m_pCard->release();
}

void CCellContext::SetCard(CGameUI_PlayerInfo* card) {
  if (card == m_pCard) return;
  if (card != nullptr) card->retain();
  if (m_pCard != nullptr) m_pCard->release();
  m_pCard = card;
}

void CCellContext::ShowNumber(int column, int32_t value) {
  if (column < 0 || column >= kColumns) return;
  cocos2d::CCLabelTTF* label = m_apLabels[column];
  // The flag is needed because the remembered numbers start at 0: a first 0 would otherwise count
  // as shown already.
  if (label == nullptr || (m_abShown[column] && m_anShown[column] == value)) return;
  m_abShown[column] = true;
  m_anShown[column] = value;
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  label->setString(text);
}
