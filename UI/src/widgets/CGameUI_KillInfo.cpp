/*
 * Lays out one kill message around the middle of the row and refills it in place for later kills.
 * init makes the labels and pictures and hides none of them, so SetKill or HideAll has to choose
 * what shows. SetKill sets both names, then shows either the special text or one of the two weapon
 * pictures. WeaponPicturePath picks the file and SetWeaponTexture loads it, but only when the key
 * remembered for that picture changes.
 */
#include "UI/src/widgets/CGameUI_KillInfo.h"

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "UI/src/scene/BattleTexts.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 1;
constexpr int kZ = 5;

CCLabelTTF* AddName(CCNode* parent, const char* text, CCTextAlignment alignment, const CCPoint& anchor,
                    const CCPoint& position) {
  CCLabelTTF* label = CCLabelTTF::create(text != nullptr ? text : "", CCSize(0, 0), alignment,
                                         kCCVerticalTextAlignmentCenter, GetUIFontName(kFont), GetUIFontSize(kFont));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label, kZ);
  return label;
}

CCSprite* AddPicture(CCNode* parent, const char* folder, const char* name, const CCPoint& anchor,
                     const CCPoint& position, const CCSize& fit, bool mirrored) {
  CCSprite* sprite = CreateUIPicture(folder, name);
  if (sprite == nullptr) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  ScaleNodeToFit(sprite, fit, 0);
  sprite->setFlipX(mirrored);
  parent->addChild(sprite, kZ);
  return sprite;
}

// The name as it came, never read as a format.
void SetName(CCLabelTTF* label, const char* name, int32_t colour) {
  if (label == nullptr) return;
  // Null clears the text, so a reused row does not keep the name before it.
  label->setString(name != nullptr ? name : "");
  ShowNode(label, true);
  CGameUI_KillInfo::ApplyColourKind(label, colour);
}

bool HasIconRow(const CTableMng* tables, int32_t iconId) {
  const CTableBase* table = FindTable(tables, kIconTableName);
  // The sign is tested before the cast, which would turn -1 into 4294967295.
  return table != nullptr && iconId >= 0 && table->FindRow(0, static_cast<uint32_t>(iconId)) >= 0;
}

}  // namespace

CGameUI_KillInfo* CGameUI_KillInfo::create(const CCSize& size, float scale, float, const char* killer,
                                           const char* victim) {
  CGameUI_KillInfo* row = new CGameUI_KillInfo();
  // The layout is fixed at 1 here. init fails only before its autorelease, so a failed row still
  // belongs to this method and is deleted once.
  if (!row->init(size, scale, killer, victim, 1)) {
    delete row;
    return nullptr;
  }
  return row;
}

bool CGameUI_KillInfo::init(const CCSize& size, float w, const char* killer, const char* victim, int layout) {
  if (!CCLayer::init()) return false;
  autorelease();
  setContentSize(size);
  const float X = size.width * 0.5f;
  const float Y = size.height * 0.5f;
  // The box is 133 w by 26.6 w; the weapon pictures are fitted into it here and again after a
  // change of texture.
  m_WeaponBox = CCSize(190 * 0.7f * w, 38 * 0.7f * w);
  const CCSize icon(32 * 0.9f * w, 32 * 0.9f * w);
  const CCPoint centre(0.5f, 0.5f);
  // The name ends at X - 0.9 x 133 w = X - 119.7 w, which is 13.3 w inside the left edge of the
  // weapon box.
  m_pKillerLabel = AddName(this, killer, kCCTextAlignmentRight, CCPoint(1, 0.5f),
                           CCPoint(X - 0.9f * m_WeaponBox.width, Y));
  const CCPoint boxMiddle(X - m_WeaponBox.width * 0.5f, Y);
  m_pPictureB = AddPicture(this, "icon", "silhouette_S_M95.png", centre, boxMiddle, m_WeaponBox, true);
  m_pHeadShotIcon =
      AddPicture(this, "icon", "FightUI_icon_head_shot.png", CCPoint(0, 0.5f), CCPoint(X, Y), icon, false);
  // The box spans X - 133 w to X, so its middle is X - 66.5 w; layout 1 sits 14.5 w further right.
  const CCPoint place = layout == 1 ? CCPoint(X - 52 * w, Y) : boxMiddle;
  m_pPictureA = AddPicture(this, "icon", "silhouette_UBLV.png", centre, place, m_WeaponBox, true);
  m_pSpecialLabel =
      CCLabelTTF::create(GetBattleUIText(kSpecialKillTextId).c_str(), CCSize(0, 0), kCCTextAlignmentCenter,
                         kCCVerticalTextAlignmentCenter, GetUIFontName(kFont), GetUIFontSize(kFont));
  if (m_pSpecialLabel != nullptr) {
    m_pSpecialLabel->setAnchorPoint(centre);
    m_pSpecialLabel->setPosition(place);
    addChild(m_pSpecialLabel, kZ);
  }
  // Starts after the 28.8 w kept for the head-shot icon, a gap that stays empty when the kill was
  // no head shot.
  m_pVictimLabel = AddName(this, victim, kCCTextAlignmentLeft, CCPoint(0, 0.5f), CCPoint(X + icon.width, Y));
  return true;
}

void CGameUI_KillInfo::ApplyColourKind(CCLabelTTF* label, int32_t kind) {
  static const ccColor3B kColours[3] = {{80, 0, 0}, {0, 55, 80}, {70, 70, 70}};
  // Kinds count from 1 and the table from 0. With any other kind a reused row keeps the colour of
  // its last kill.
  if (label != nullptr && kind >= 1 && kind <= 3) label->setColor(kColours[kind - 1]);
}

std::string CGameUI_KillInfo::WeaponPicturePath(bool fixedPicture, int32_t iconId) {
  if (fixedPicture) return CheckImageFile("icon", "silhouette_M9.png");
  const CTableMng* tables = GetBattleTables();
  char file[CUITexts::kBufferSize] = {};
  if (HasIconRow(tables, iconId) && MakeIconFilename(tables, file, sizeof file, iconId) >= 0)
    return CheckImageFile("icon", file);
  return CheckImageFile("components", kNoPicture);
}

void CGameUI_KillInfo::SetWeaponTexture(CCSprite* sprite, const std::string& path) {
  if (sprite == nullptr) return;
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
  // A file that does not load leaves the old picture in place.
  if (texture == nullptr || texture == sprite->getTexture()) return;
  sprite->setTexture(texture);
  const CCSize size = texture->getContentSize();
  // setTexture leaves the visible rectangle alone, so it is set to the whole of the new texture.
  // That changes the sprite's size, which is why the fit comes last.
  sprite->setTextureRect(CCRect(0, 0, size.width, size.height));
  ScaleNodeToFit(sprite, m_WeaponBox, 0);
}

void CGameUI_KillInfo::SetKill(const char* killer, int32_t killerColour, int32_t iconId, bool fixedPicture,
                               bool headShot, bool special, const char* victim, int32_t victimColour) {
  SetName(m_pKillerLabel, killer, killerColour);
  ShowNode(m_pSpecialLabel, special);
  if (special) {
    ShowNode(m_pPictureB, false);
    ShowNode(m_pHeadShotIcon, false);
    ShowNode(m_pPictureA, false);
  } else {
    CCSprite* shown = headShot ? m_pPictureB : m_pPictureA;
    // Rows are refilled every frame: look the picture up only when it changes.
    const int32_t key = fixedPicture ? kFixedPictureKey : iconId;
    // A and B have separate keys because each keeps its own texture; the reference makes the write
    // below reach the right one. The key is stored even when the file did not load, so that file
    // is not tried again until the key changes.
    int32_t& last = headShot ? m_nPictureBKey : m_nPictureAKey;
    if (key != last) {
      SetWeaponTexture(shown, WeaponPicturePath(fixedPicture, iconId));
      last = key;
    }
    ShowNode(shown, true);
    ShowNode(headShot ? m_pPictureA : m_pPictureB, false);
    ShowNode(m_pHeadShotIcon, headShot);
  }
  SetName(m_pVictimLabel, victim, victimColour);
}

// Hides without clearing: names, textures and keys stay, and the next SetKill shows the nodes it
// needs again.
void CGameUI_KillInfo::HideAll() {
  for (CCNode* node : {static_cast<CCNode*>(m_pPictureA), static_cast<CCNode*>(m_pPictureB),
                       static_cast<CCNode*>(m_pHeadShotIcon), static_cast<CCNode*>(m_pKillerLabel),
                       static_cast<CCNode*>(m_pVictimLabel), static_cast<CCNode*>(m_pSpecialLabel)})
    ShowNode(node, false);
}
