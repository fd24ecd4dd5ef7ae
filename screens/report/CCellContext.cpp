#include "screens/report/CCellContext.h"

#include <cstdio>

#include "cocos2d/text/CCLabelTTF.h"

CCellContext* CCellContext::create() {
  auto* context = new CCellContext();
  context->autorelease();
  return context;
}

void CCellContext::ShowNumber(int column, int32_t value) {
  if (column < 0 || column >= kColumns) return;
  cocos2d::CCLabelTTF* label = m_apLabels[column];
  if (label == nullptr || (m_abShown[column] && m_anShown[column] == value)) return;
  m_abShown[column] = true;
  m_anShown[column] = value;
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  label->setString(text);
}
