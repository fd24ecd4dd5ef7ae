#pragma once
// The one-line banners of the battle scene that slide in from the right
// edge, stay and slide out to the left: the achievement banner, the quest
// banner and the sliding notice (the message about a death). At most one
// banner of each kind is shown; a new one replaces the old at once. The
// banners are children of the host (the battle scene) at z-order 100 and
// end with their slide or with the host. Texts come already formatted: no
// text of another player is ever read as a format here.
// Main thread only.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCObject.h"

namespace cocos2d {
class CCLayer;
class CCNode;
}  // namespace cocos2d

class CGameUI_BattleBanners : public cocos2d::CCObject {
 public:
  // The texts are cut to this many bytes (less one), at a character boundary.
  static constexpr size_t kTextBufferSize = 1024;
  static constexpr int kZOrder = 100;

  // The host is not owned; it must outlive the banners' slides (its cleanup
  // stops them).
  explicit CGameUI_BattleBanners(cocos2d::CCNode* host) : m_pHost(host) {}

  // Nothing when the achievement has no record.
  void ShowAchievementBanner(int32_t achievementId);
  void RemoveAchievementBanner();
  // Nothing (no sound either) when the quest has no record in either list.
  void ShowQuestBanner(int32_t questId);
  void RemoveQuestBanner();
  // Nothing for a null or empty text.
  void ShowSlideNotice(const char* text);
  void RemoveSlideNotice();

  cocos2d::CCLayer* GetAchievementBanner() const { return m_pAchievementBanner; }
  cocos2d::CCLayer* GetQuestBanner() const { return m_pQuestBanner; }
  cocos2d::CCLayer* GetSlideNotice() const { return m_pSlideNotice; }

  // The achievement banner's text: the title with the name, then each
  // reward of at least 1 as " <label>+<amount>".
  static std::string AchievementText(int32_t achievementId, bool* found);

 private:
  cocos2d::CCLayer* ShowBanner(const std::string& text, const std::string& icon, cocos2d::SEL_CallFunc remove);
  void Remove(cocos2d::CCLayer** banner);

  cocos2d::CCNode* m_pHost;
  cocos2d::CCLayer* m_pAchievementBanner = nullptr;
  cocos2d::CCLayer* m_pQuestBanner = nullptr;
  cocos2d::CCLayer* m_pSlideNotice = nullptr;
};
