#pragma once
// A small card presenting one UAV (a kill-streak drone): the picture of its
// kind, green for a friendly and red for a hostile one, its tier number
// under the picture, and two text lines (the owner's nickname and title,
// shown as plain text). Shaped like the player card. Main thread only.
#include "cocos2d/core/CCSize.h"
#include "cocos2d/core/ccTypes.h"
#include "cocos2d/extensions/CCInvocation.h"
#include "UI/src/widgets/CInfoCardLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CGameUI_UAVInfo : public CInfoCardLayer {
 public:
  // The picture of the kind (0..3) for relation 1 (friendly) or any other;
  // another kind shows the hostile UBLV.
  static const char* KindPicture(int kind, int relation);

  // Autoreleased; never null. Layout 1: the picture alone, centred.
  static CGameUI_UAVInfo* create(const cocos2d::CCSize& size, cocos2d::CCObject* target,
                                 cocos2d::extension::SEL_CCControlHandler action, int kind, int relation,
                                 const char* first, const char* second, int number,
                                 const cocos2d::ccColor3B& textColour, bool hasButton, float pictureX, int layout);

  // Null texts are left as they are; with hideTexts the texts and the
  // number are hidden and only the picture changes.
  void SetUAV(int kind, int relation, const char* first, const char* second, int number, bool hideTexts);

  cocos2d::CCSprite* GetKindPicture() const { return m_pPicture; }
  cocos2d::CCLabelTTF* GetNumberLabel() const { return m_pNumberLabel; }
  cocos2d::CCLabelTTF* GetFirstLabel() const { return m_pFirstLabel; }
  cocos2d::CCLabelTTF* GetSecondLabel() const { return m_pSecondLabel; }

 private:
  CGameUI_UAVInfo() = default;
  void Init(const cocos2d::CCSize& size, cocos2d::CCObject* target, cocos2d::extension::SEL_CCControlHandler action,
            int kind, int relation, const cocos2d::ccColor3B& textColour, bool hasButton, float pictureX,
            int layout);
  void SetNumber(int number);

  cocos2d::CCSprite* m_pPicture = nullptr;
  cocos2d::CCLabelTTF* m_pNumberLabel = nullptr;
  cocos2d::CCLabelTTF* m_pFirstLabel = nullptr;
  cocos2d::CCLabelTTF* m_pSecondLabel = nullptr;
};
