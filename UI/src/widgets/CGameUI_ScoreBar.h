#pragma once
// One team-score bar: a background picture, two "value / limit" texts and
// two progress bars, the own side's above. A bar is full once its value
// reaches its limit, so a limit of 0 fills it. Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class GameUI_progress;

class CGameUI_ScoreBar : public cocos2d::CCLayer {
 public:
  // Autoreleased; null when a part cannot be made. A null folder is "icon".
  static CGameUI_ScoreBar* create(const char* background, const cocos2d::CCSize& size, float scale, int32_t limit,
                                  int32_t valueA, int32_t valueB, cocos2d::CCSprite* progressA,
                                  cocos2d::CCSprite* progressB, const char* folder = nullptr);

  void SetValues(const char* background, int32_t limitA, int32_t limitB, int32_t valueA, int32_t valueB,
                 const char* folder = nullptr);
  // The share of the bar a value fills: 1 from the limit up, 0 for a limit
  // of 0 that the value has not reached.
  static float Fraction(int32_t value, int32_t limit);

  cocos2d::CCSprite* GetBackground() const { return m_pBackground; }
  cocos2d::CCLabelTTF* GetLabelA() const { return m_pLabelA; }
  cocos2d::CCLabelTTF* GetLabelB() const { return m_pLabelB; }
  GameUI_progress* GetProgressA() const { return m_pProgressA; }
  GameUI_progress* GetProgressB() const { return m_pProgressB; }

 private:
  CGameUI_ScoreBar() = default;
  bool init(const char* background, const cocos2d::CCSize& size, float scale, int32_t limit, int32_t valueA,
            int32_t valueB, cocos2d::CCSprite* progressA, cocos2d::CCSprite* progressB, const char* folder);

  cocos2d::CCSprite* m_pBackground = nullptr;
  cocos2d::CCLabelTTF* m_pLabelA = nullptr;
  cocos2d::CCLabelTTF* m_pLabelB = nullptr;
  GameUI_progress* m_pProgressA = nullptr;
  GameUI_progress* m_pProgressB = nullptr;
};
