#pragma once
// One cell of the achievement list: icon (under a cover until reached),
// name, description with the progress, points and up to two rewards; the
// texts turn green once the achievement is reached. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class CAchiveIcon : public cocos2d::CCLayer {
 public:
  struct SReward {
    int32_t amount = 0;
    std::string picture;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
  };
  // Two rewards are shown stacked; more than that would not fit.
  static constexpr size_t kMaxShownRewards = 2;

  static CAchiveIcon* create();

  // The cell of the row key (achievement id - 1) at the cell size.
  void Setup(const cocos2d::CCSize& cell, int32_t iconId, int32_t nameTextId, int32_t shownProgress, int32_t target,
             int32_t descTextId, int32_t points, bool complete, int32_t credits, int32_t coins, int32_t exp,
             int32_t pop, int32_t rowKey);

  // Whether the description is shown without the progress put in.
  static bool ShowsDescriptionAsWritten(int32_t target, int32_t rowKey);

  const std::vector<SReward>& GetRewards() const { return m_Rewards; }
  cocos2d::CCSprite* GetIcon() const { return m_pIcon; }
  cocos2d::CCSprite* GetCover() const { return m_pCover; }
  cocos2d::CCLabelTTF* GetNameLabel() const { return m_pName; }
  cocos2d::CCLabelTTF* GetDescLabel() const { return m_pDesc; }
  cocos2d::CCLabelTTF* GetPointsLabel() const { return m_pPoints; }
  // The amounts and pictures of the shown rewards, in the list's order.
  const std::vector<cocos2d::CCLabelTTF*>& GetRewardAmounts() const { return m_RewardAmounts; }
  const std::vector<cocos2d::CCSprite*>& GetRewardPictures() const { return m_RewardPictures; }

 private:
  void AddRewards(const cocos2d::CCSize& cell, float s);

  std::vector<SReward> m_Rewards;
  cocos2d::CCSprite* m_pIcon = nullptr;
  cocos2d::CCSprite* m_pCover = nullptr;
  cocos2d::CCLabelTTF* m_pName = nullptr;
  cocos2d::CCLabelTTF* m_pDesc = nullptr;
  cocos2d::CCLabelTTF* m_pPoints = nullptr;
  std::vector<cocos2d::CCLabelTTF*> m_RewardAmounts;
  std::vector<cocos2d::CCSprite*> m_RewardPictures;
};
