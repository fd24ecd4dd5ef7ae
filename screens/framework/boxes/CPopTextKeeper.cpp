/*
 * Holds one reference to an ended text between KeepEnded, which takes it, and Replay, which either
 * hands the text to its new parent or drops it.
 */
#include "screens/framework/boxes/CPopTextKeeper.h"

#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_PopText.h"

CPopTextKeeper::~CPopTextKeeper() { Release(); }

void CPopTextKeeper::Release() {
  if (m_pKept != nullptr) m_pKept->release();
  m_pKept = nullptr;
}

void CPopTextKeeper::KeepEnded(CGameUI_PopText* ended) {
  if (ended == m_pKept) return;
  // Taken before the old text is released, so the new one is already held. Null just empties the
  // keeper.
  if (ended != nullptr) ended->retain();
  Release();
  m_pKept = ended;
}

CGameUI_PopText* CPopTextKeeper::Replay(const std::string& text, const cocos2d::CCPoint& position,
                                        cocos2d::CCNode* parent, CPopTextDelegate* delegate, int tag) {
  CGameUI_PopText* kept = m_pKept;
  if (kept == nullptr) return nullptr;
  cocos2d::CCLabelTTF* label = kept->GetTextLabel();
  if (label == nullptr || text != label->getString() || !kept->Replay(position, parent, delegate, tag)) {
    Release();
    return nullptr;
  }
  // Its parent holds it now.
  m_pKept = nullptr;
  kept->release();
  return kept;
}
