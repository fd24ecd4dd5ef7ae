#include "ios/headless/CSeededRandom.h"

int32_t CSeededRandom::Next() {
  // Two steps a draw: the low bits of one step alone repeat too soon.
  m_nState = m_nState * 1103515245u + 12345u;
  const uint32_t high = m_nState >> 16;
  m_nState = m_nState * 1103515245u + 12345u;
  return static_cast<int32_t>(((high << 15) ^ (m_nState >> 16)) & 0x7FFFFFFFu);
}
