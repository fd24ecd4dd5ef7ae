/*
 * Lays the child nodes out once in init and afterwards only changes what they show. SetPlayer
 * hides the cell on null; otherwise it refills the labels, rank icon and portrait and replaces the
 * tap button. That button reports to OnTap, which acts on the uid stored by the same SetPlayer
 * call, so button and uid have to change together. A picture or label that could not be made
 * leaves its pointer null, so later uses check first. The node tree keeps the children alive; the
 * members are plain pointers into it.
 */
#include "screens/rooms/GameUI_roomPlayerCell.h"

#include <algorithm>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/functions/SRoomViewEntry.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using namespace cocos2d;

namespace {

constexpr int kCellLabelFont = 0;
// Above the background at 0 and the contents at 1, so the button lies over everything else in the
// cell.
constexpr int kCellTapZ = 4;
constexpr float kCellCardFade = 0.5f;
// Stands in until the first ShowRank and matches the "5" that init puts in the level label.
constexpr int32_t kCellFirstRank = 5;
// Indexed by display state, so the order is fixed: 0 owner, 1 ready, 2 not ready, 3 playing.
const char* const kCellStateKeys[] = {"GAME_UI_MP_PREPARE_STATE_OWNER", "GAME_UI_MP_PREPARE_STATE_READY",
                                      "GAME_UI_MP_PREPARE_STATE_NO_READY", "GAME_UI_MP_PREPARE_STATE_PLAYING"};

// Returns null with nothing added when the label cannot be made; otherwise the cell holds the
// label and the result is only a pointer to it.
CCLabelTTF* AddCellLabel(CCNode* cell, const char* text, const CCPoint& anchor, const CCPoint& position) {
  CCLabelTTF* label = CreateUILabel(text, kCellLabelFont, GetUIFontSize(kCellLabelFont));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  cell->addChild(label, 1);
  return label;
}

}  // namespace

const char* GameUI_roomPlayerCell::StateTextKey(int32_t displayState) {
  const int32_t last = static_cast<int32_t>(sizeof kCellStateKeys / sizeof kCellStateKeys[0]) - 1;
  // Out-of-range states are pulled to the nearest end instead of reading past the array: -1 gives
  // the owner text, 7 gives index 3, playing.
  return kCellStateKeys[std::clamp(displayState, 0, last)];
}

GameUI_roomPlayerCell* GameUI_roomPlayerCell::create(const CCSize& size) {
  auto* cell = new GameUI_roomPlayerCell(size);
  if (!cell->init()) {
    // Deleted directly because the cell is not yet in the autorelease pool. On success the pool
    // releases it, so the caller must add it to a parent or retain it.
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

GameUI_roomPlayerCell::GameUI_roomPlayerCell(const CCSize& size) : m_Size(size) {}

bool GameUI_roomPlayerCell::init() {
  if (!CCLayer::init()) return false;
  setContentSize(m_Size);
  const float s = GetUIScale();
  m_pBackground = PlaceUIPicture(this, "components", "GameUI_components_userBtn_0.png", m_Size, CCPoint(0, 0),
                                 CCPoint(0, 0), 0);
  // Leaves a margin of 2 above and below: a cell 60 high gets a portrait of 56. The lower bound
  // keeps the scale positive in very low cells.
  const float side = std::max(1.0f, m_Size.height - 4);
  m_pPortrait = CCSpriteUrl::create(CheckImageFile("icon", "GameUI_icon_portrait_default.png").c_str(), "", 0);
  if (m_pPortrait != nullptr) {
    const CCSize own = m_pPortrait->getContentSize();
    // An empty picture would mean a division by zero, so it stays unscaled. The axes are scaled
    // separately, which stretches any picture to the square: 112 by 56 gets 0.5 and 1.
    if (own.width > 0 && own.height > 0) {
      m_pPortrait->setScaleX(side / own.width);
      m_pPortrait->setScaleY(side / own.height);
    }
    m_pPortrait->setAnchorPoint(CCPoint(0, 0));
    m_pPortrait->setPosition(CCPoint(2, 2));
    addChild(m_pPortrait, 1);
  }
  const CCSize rankBox(36 * s, 48 * s);
  // The columns build on each other from the left. With height 60 and scale 1 the rank starts at 2
  // + 56 + 2.5 = 60.5 and the texts at 60.5 + 36 + 5 = 101.5.
  const float rankLeft = 2 + side + 2.5f;
  m_pRankIcon = PlaceUIPicture(this, "icon", MakeRankIconFilename(kCellFirstRank).c_str(), rankBox, CCPoint(0, 1),
                               CCPoint(rankLeft, m_Size.height - 2), 1);
  m_pLevelLabel = AddCellLabel(this, "5", CCPoint(0, 0), CCPoint(rankLeft, 2));
  const float textLeft = rankLeft + rankBox.width + 5;
  m_pTitleLabel = AddCellLabel(this, "=NoClan=", CCPoint(0, 0.5f), CCPoint(textLeft, m_Size.height * 0.75f));
  m_pNicknameLabel = AddCellLabel(this, "LocalPlayer", CCPoint(0, 0.5f), CCPoint(textLeft, m_Size.height * 0.25f));
  // Anchored at its right edge, so a longer state text grows to the left and stays inside the
  // cell.
  m_pStateLabel = AddCellLabel(this, "playerState", CCPoint(1, 0.5f), CCPoint(m_Size.width - 5, m_Size.height * 0.75f));
  return true;
}

void GameUI_roomPlayerCell::ShowRank(int32_t level) {
  if (m_pLevelLabel != nullptr) m_pLevelLabel->setString(std::to_string(level).c_str());
  if (m_pRankIcon != nullptr) SwapUIPicture(m_pRankIcon, "icon", MakeRankIconFilename(level).c_str());
}

void GameUI_roomPlayerCell::SetPlayer(const SRoomViewEntry* player) {
  if (player == nullptr) {
    // The old texts, button and uid remain in the hidden cell until the next player overwrites
    // them.
    setVisible(false);
    return;
  }
  setVisible(true);
  ShowRank(player->m_nLevel);
  // The view's texts are bounded and terminated; they show as text only.
  if (m_pNicknameLabel != nullptr) m_pNicknameLabel->setString(player->m_szNickname);
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(player->m_szUserTitle);
  if (m_pStateLabel != nullptr) m_pStateLabel->setString(GetUITextByKey(StateTextKey(player->m_nDisplayState)).c_str());
  if (m_pPortrait != nullptr) m_pPortrait->SetUrl(player->m_szAvatarUrl, g_FormulaConstants.n_ResourceTimeOut, false);
  // A fresh button per assignment: exactly one, carrying this player's uid.
  if (m_pTapButton != nullptr) removeChild(m_pTapButton, true);
  m_pTapButton = GameUI_imgBtn::create("GameUI_components_RankList_transparent.png", this,
                                       cccontrol_selector(GameUI_roomPlayerCell::OnTap), m_Size, "components");
  // OnTap reads the uid from here. It is set before the null check, so it follows the player even
  // when no button was made.
  m_uTapUid = player->m_uUid;
  if (m_pTapButton == nullptr) return;
  m_pTapButton->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pTapButton->setPosition(CCPoint(m_Size.width / 2, m_Size.height / 2));
  addChild(m_pTapButton, kCellTapZ);
}

void GameUI_roomPlayerCell::OnTap(CCObject*, extension::CCControlEvent) {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr || static_cast<uint64_t>(mine->m_Role.m_nUid) == m_uTapUid) return;
  SScreenArgs args;
  // The screen arguments carry the id signed, so the unsigned uid is converted here and has to be
  // read back the same way.
  args.id = static_cast<int64_t>(m_uTapUid);
  PushScreen(kScreenUserInfo, args, kCellCardFade);
}
