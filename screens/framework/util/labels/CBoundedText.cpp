#include "screens/framework/util/labels/CBoundedText.h"

bool CBoundedText::Append(const std::string& piece) {
  // The text never passes the limit, so the room left cannot wrap.
  if (piece.size() > m_nLimit - m_strText.size()) return false;
  m_strText += piece;
  return true;
}
