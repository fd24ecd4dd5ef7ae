/*
 * Shows the pending coins of the online player record at the right end of the widget, on a plate
 * with a coin icon, and reads them anew on each refresh.
 */
#include "UI/src/widgets/GameUI_VXCoinInfo.h"

#include <string>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "UI/src/hud/HudScales.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 2;

// Positions are those of the picture's top left corner. A picture that can't be made gives null
// and is left out, without failing the widget.
CCSprite* AddCornerPicture(CCNode* parent, const char* name, const CCPoint& position, const CCSize& size, int z) {
  CCSprite* sprite = CreateUIPicture("icon", name);
  if (sprite == nullptr) return nullptr;
  sprite->setAnchorPoint(CCPoint(0, 1));
  sprite->setPosition(position);
  ScaleNodeToSize(sprite, size);
  parent->addChild(sprite, z);
  return sprite;
}

}  // namespace

CCNode* GameUI_VXCoinInfo::CreateForFightScene() { return create(); }

bool GameUI_VXCoinInfo::BuildNodes() {
  const float ss = GetHudSpriteScale();
  const float zs = GetHudSizeScale();
  const float f = GetUIFontSize(kFont);
  const CCSize size = getContentSize();
  m_pPlate = AddCornerPicture(this, "FightUI_icon_money_bg.png", CCPoint(size.width - 172 * zs, size.height),
                              CCSize(172 * ss, 26 * ss), 1);
  m_pCoinIcon = AddCornerPicture(this, "GameUI_icon_coin.png", CCPoint(size.width - 24 * zs, size.height - 4 * zs),
                                 CCSize(22 * ss, 22 * ss), 2);
  // The ten digits are a placeholder that the first refresh replaces; the box is ten font sizes
  // wide to match.
  m_pValueLabel = CCLabelTTF::create("1234567890", CCSize(10 * f, 1.2f * f), kCCTextAlignmentRight,
                                     kCCVerticalTextAlignmentCenter, GetUIFontName(kFont), f);
  // Refresh uses the label without a null test, so a missing label has to fail the build here.
  if (m_pValueLabel == nullptr) return false;
  m_pValueLabel->setColor(ccc3(95, 200, 0));
  m_pValueLabel->setAnchorPoint(CCPoint(0, 1));
  // The box ends 22 * ss + 2 * zs before the right edge. Where both scales are equal that is 24
  // units, just where the coin icon begins, so the right-aligned number grows to the left, away
  // from the icon.
  m_pValueLabel->setPosition(CCPoint(size.width - 22 * ss - 10 * f - 2 * zs, size.height - 4 * zs));
  addChild(m_pValueLabel, 3);
  return true;
}

int32_t GameUI_VXCoinInfo::ReadBattleCoins() {
  CWebSaveSystem* records = GetWebSaveSystem();
  const SWebSavePlayerData* mine = records != nullptr ? records->GetMyOnlinePlayerDataPtr() : nullptr;
  // Without a record the value is 0, so the label shows "0" and not an old amount.
  return mine != nullptr ? mine->m_Role.m_PendingCoins.Get() : 0;
}

void GameUI_VXCoinInfo::Refresh() { m_pValueLabel->setString(std::to_string(ReadBattleCoins()).c_str()); }
