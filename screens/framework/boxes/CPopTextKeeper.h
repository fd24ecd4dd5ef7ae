#pragma once
// Keeps the last ended floating text of one kind alive, so that the same
// text shown again runs those labels once more instead of rendering new
// ones. Main thread only.
#include <string>

#include "cocos2d/core/CCPoint.h"

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class CGameUI_PopText;
class CPopTextDelegate;

class CPopTextKeeper {
 public:
  CPopTextKeeper() = default;
  ~CPopTextKeeper();
  CPopTextKeeper(const CPopTextKeeper&) = delete;
  CPopTextKeeper& operator=(const CPopTextKeeper&) = delete;

  // Called with a text of this kind as it ends: it is kept instead of the
  // one kept before.
  void KeepEnded(CGameUI_PopText* ended);
  // The kept text run again (`CGameUI_PopText::Replay`) when it shows this
  // text; otherwise null, and a kept text of another text is let go.
  CGameUI_PopText* Replay(const std::string& text, const cocos2d::CCPoint& position, cocos2d::CCNode* parent,
                          CPopTextDelegate* delegate, int tag);
  CGameUI_PopText* GetKept() const { return m_pKept; }

 private:
  void Release();

  CGameUI_PopText* m_pKept = nullptr;
};
