#pragma once
// One row of the battle's kill feed: the killer's name right-aligned, the
// weapon's silhouette (picture B with the head-shot icon for a head shot,
// picture A otherwise, or the special-kill text instead) and the victim's
// name left-aligned, both names in their team colours. Names come from
// other players and are shown as plain text. Main thread only.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class CGameUI_KillInfo : public cocos2d::CCLayer {
 public:
  // The string-table text between the names of a special kill.
  static constexpr int32_t kSpecialKillTextId = 39003;

  // Autoreleased, or null; the second scale is not used.
  static CGameUI_KillInfo* create(const cocos2d::CCSize& size, float scale, float secondScale, const char* killer,
                                  const char* victim);
  // Layout 1 puts picture A and the special text 52 w left of the centre,
  // any other below the weapon box's middle.
  bool init(const cocos2d::CCSize& size, float scale, const char* killer, const char* victim, int layout);

  void SetKill(const char* killer, int32_t killerColour, int32_t iconId, bool fixedPicture, bool headShot,
               bool special, const char* victim, int32_t victimColour);
  void HideAll();

  // Colour kinds 1 to 3; any other leaves the label as it is.
  static void ApplyColourKind(cocos2d::CCLabelTTF* label, int32_t kind);
  // The weapon picture's path: the fixed knife picture, the icon of the id,
  // or the transparent picture when the icon table has no row of the id
  // (so the gap between the names stays empty).
  static std::string WeaponPicturePath(bool fixedPicture, int32_t iconId);
  static constexpr const char* kNoPicture = "GameUI_components_RankList_transparent.png";

  cocos2d::CCSprite* GetPictureA() const { return m_pPictureA; }
  cocos2d::CCSprite* GetPictureB() const { return m_pPictureB; }
  cocos2d::CCSprite* GetHeadShotIcon() const { return m_pHeadShotIcon; }
  cocos2d::CCLabelTTF* GetKillerLabel() const { return m_pKillerLabel; }
  cocos2d::CCLabelTTF* GetVictimLabel() const { return m_pVictimLabel; }
  cocos2d::CCLabelTTF* GetSpecialLabel() const { return m_pSpecialLabel; }

 private:
  void SetWeaponTexture(cocos2d::CCSprite* sprite, const std::string& path);

  cocos2d::CCSprite* m_pPictureA = nullptr;
  cocos2d::CCSprite* m_pPictureB = nullptr;
  cocos2d::CCSprite* m_pHeadShotIcon = nullptr;
  cocos2d::CCLabelTTF* m_pKillerLabel = nullptr;
  cocos2d::CCLabelTTF* m_pVictimLabel = nullptr;
  cocos2d::CCLabelTTF* m_pSpecialLabel = nullptr;
  cocos2d::CCSize m_WeaponBox;
  // The icon id (or the fixed picture's key) each picture shows; the
  // pictures of init have none.
  static constexpr int32_t kFixedPictureKey = INT32_MIN;
  static constexpr int32_t kNoKey = INT32_MIN + 1;
  int32_t m_nPictureAKey = kNoKey;
  int32_t m_nPictureBKey = kNoKey;
};
