#pragma once
// A floating text: a line of text, optionally shadowed and with a small
// picture, shown at a point; it may rise while it fades in and out, then
// tells its delegate once and removes itself. It takes no touches and sets
// no flag. Main thread only.
#include <cstdint>

#include "cocos2d/core/ccTypes.h"
#include "cocos2d/scene/CCLayer.h"
#include "screens/framework/base/CDelegateSlot.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CPopTextDelegate;
struct SPopTextInfo;

class CGameUI_PopText : public cocos2d::CCLayer {
 public:
  static constexpr int kZOrder = 400;

  static CGameUI_PopText* create();

  // Null when the text is null or the layer cannot be made. A duration not
  // above 0 never ends the text: its owner removes it.
  static CGameUI_PopText* ShowText(const char* text, const cocos2d::CCPoint& position, cocos2d::CCNode* parent,
                                   CPopTextDelegate* delegate, int tag, const cocos2d::ccColor3B& colour,
                                   float duration, float fontSize, bool shadow, int hAlign, int vAlign, int rise);
  static CGameUI_PopText* ShowTextWithPicture(const char* picture, const cocos2d::CCSize& pictureSize, int side,
                                              float offset, const char* text, const cocos2d::CCPoint& position,
                                              cocos2d::CCNode* parent, CPopTextDelegate* delegate, int tag,
                                              const cocos2d::ccColor3B& colour, float duration, float fontSize,
                                              bool shadow, int hAlign, int vAlign, int rise);
  static CGameUI_PopText* ShowRecord(const SPopTextInfo& record);

  // Shows a text that has ended once more at the position, with its labels
  // as they are (no new render) and its fade, rise and end from the start.
  // False (and nothing done) unless it has ended, is off every parent and
  // had a duration; its owner keeps it alive in between.
  bool Replay(const cocos2d::CCPoint& position, cocos2d::CCNode* parent, CPopTextDelegate* delegate, int tag);

  void ClearDelegate() { m_pDelegate = nullptr; }
  cocos2d::CCLabelTTF* GetTextLabel() { return m_pTextLabel; }
  cocos2d::CCLabelTTF* GetShadowLabel() { return m_pShadowLabel; }
  cocos2d::CCSprite* GetPicture() { return m_pPicture; }

 private:
  // Added to the parent with its fade, rise and end.
  void Run(cocos2d::CCNode* parent);
  void ShowSelf();
  void End();

  cocos2d::CCSprite* m_pPicture = nullptr;
  cocos2d::CCLabelTTF* m_pTextLabel = nullptr;
  cocos2d::CCLabelTTF* m_pShadowLabel = nullptr;
  CDelegateSlot<CPopTextDelegate> m_pDelegate;
  int32_t m_nTag = 0;
  float m_fDuration = 0.0f;
  int32_t m_nRise = 0;
  float m_fRiseBy = 0.0f;
  bool m_bEnded = false;
};
