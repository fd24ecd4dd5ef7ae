#pragma once
// The selected level's details in a lobby's side panel: its picture, grade,
// battle mode, place in its group, required player level with its insignia,
// name, description and weapon limit (red when no bag of the player meets
// it). The campaign's panel adds the award and today's plays of a level with
// a daily limit. Anchored at its top-left corner.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

class CLevelIcon;

class CLevelInfoPanel : public cocos2d::CCLayer {
 public:
  // Child tags, for the lobbies and tests.
  static constexpr int kPictureTag = 1;
  static constexpr int kGradeTag = 2;
  static constexpr int kTypeTag = 3;
  static constexpr int kProgressTag = 4;
  static constexpr int kPlayerLevelTag = 5;
  static constexpr int kInsigniaTag = 6;
  static constexpr int kNameTag = 7;
  static constexpr int kDescTag = 8;
  static constexpr int kWeaponLimitTag = 9;
  static constexpr int kAwardCaptionTag = 10;
  static constexpr int kAwardValueTag = 11;
  static constexpr int kAwardPictureTag = 12;
  static constexpr int kDailyLimitTag = 13;

  // Autoreleased panel of the size for the icon's level; null when it cannot be made.
  static CLevelInfoPanel* Create(const CLevelIcon& icon, const cocos2d::CCSize& size, bool weaponFault);
  // The campaign's panel; `dailyLimit` is today's plays line, empty for a level without a limit.
  static CLevelInfoPanel* CreateForCampaign(const CLevelIcon& icon, const cocos2d::CCSize& size, bool weaponFault,
                                            const std::string& dailyLimit);
  // No bag of my record meets the level's weapon limit.
  static bool HasWeaponFault(int32_t levelId);
  // The label key naming the weapon limit kind (1..5); null for others.
  static const char* WeaponLimitKey(int kind);

 private:
  static CLevelInfoPanel* CreateSized(const cocos2d::CCSize& size);
  // Null `dailyLimit` lays out the offline panel.
  void Fill(const CLevelIcon& icon, bool weaponFault, const std::string* dailyLimit);
  // Returns the row's bottom edge.
  float AddAwardRow(const CLevelIcon& icon, float above, float pictureScale);
};
