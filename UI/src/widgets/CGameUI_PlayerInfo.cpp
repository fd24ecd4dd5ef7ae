/*
 * Builds and refills a card with one player's portrait, rank, level, name and title, plus optional
 * VIP marks and a button. create stores the colours, the selection and the user data, calls Init
 * to lay out the parts, and sets the texts last, once the labels exist. SetFromRoomPlayer and
 * SetPlayerInfo refill the card from two kinds of record, both through ShowPerson. The selection
 * decides the text colour and whether the gamepad key icon shows.
 */
#include "UI/src/widgets/CGameUI_PlayerInfo.h"

#include <cstdio>
#include <string>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "UI/src/widgets/InfoCardNodes.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;
using cocos2d::ccColor3B;

namespace {

constexpr int kZ = 5;
constexpr int kGamepadA = 9010;

// The VIP mark's picture at its own size times U, left of the portrait.
CCSprite* AddVipMark(cocos2d::CCNode* parent, const char* picture, float px, float midY, float U) {
  CCSprite* mark = CreateUIPicture("icon", picture);
  if (mark == nullptr) return nullptr;
  const CCSize own = mark->getContentSize();
  ScaleNodeToSize(mark, CCSize(own.width * U, own.height * U));
  mark->setAnchorPoint(CCPoint(0, 0.5f));
  // With an own width of 20 and U of 1.5 the mark is 30 wide and starts at px - 30, so its right
  // edge touches the portrait.
  mark->setPosition(CCPoint(px - own.width * U, midY));
  mark->setVisible(false);
  parent->addChild(mark, kZ);
  return mark;
}

}  // namespace

CGameUI_PlayerInfo* CGameUI_PlayerInfo::create(const CCSize& size, cocos2d::CCObject* target,
                                               cocos2d::extension::SEL_CCControlHandler action,
                                               const char* portraitUrl, const char* name, const char* title, int rank,
                                               const ccColor3B& normal, bool hasButton, float portraitX,
                                               intptr_t userData, const ccColor3B& selectedColour, bool selected,
                                               int layout) {
  auto* card = new CGameUI_PlayerInfo();
  // These four are set before Init, which reads them: the user data for the button, the colours
  // and the selection for the labels and the key icon.
  card->m_UserData = userData;
  card->m_Normal = normal;
  card->m_SelectedColour = selectedColour;
  card->m_bSelected = selected;
  card->Init(size, target, action, rank, hasButton, portraitX, layout);
  if (portraitUrl != nullptr && card->m_pPortrait != nullptr) {
    card->m_pPortrait->SetUrl(portraitUrl, kConnectTimeout, false);
  }
  card->SetTexts(name, title);
  return card;
}

void CGameUI_PlayerInfo::Init(const CCSize& size, cocos2d::CCObject* target,
                              cocos2d::extension::SEL_CCControlHandler action, int rank, bool hasButton,
                              float portraitX, int layout) {
  CCLayer::init();
  autorelease();
  setContentSize(size);
  const float U = GetUIScale();
  const float W = size.width;
  const float midY = size.height * 0.5f;
  const float px = info_card::PortraitX(W, portraitX, layout, U);
  // The portrait-only layout still makes the rank icon and the labels but keeps them hidden, so a
  // refill can set them all the same.
  const bool full = layout != kPortraitOnly;

  if (hasButton) {
    m_pButton = info_card::AddCardButton(this, target, action, size);
    // The number travels in the pointer value itself and is never followed as an address here; the
    // action can read it back from the button.
    if (m_pButton != nullptr) m_pButton->setUserData(reinterpret_cast<void*>(m_UserData));
  }
  m_pPortrait = cocos2d::CCSpriteUrl::create("GameUI_icon_portrait_default.png", nullptr, kConnectTimeout);
  if (m_pPortrait != nullptr) {
    ScaleNodeToSize(m_pPortrait, CCSize(36 * U, 36 * U));
    m_pPortrait->setAnchorPoint(CCPoint(0, 0.5f));
    m_pPortrait->setPosition(CCPoint(px, midY));
    addChild(m_pPortrait, kZ);
  }
  m_pRankIcon = CreateUIPicture("icon", MakeRankIconFilename(rank).c_str());
  if (m_pRankIcon != nullptr) {
    ScaleNodeToSize(m_pRankIcon, CCSize(18 * U, 24 * U));
    m_pRankIcon->setAnchorPoint(CCPoint(0, 1));
    m_pRankIcon->setPosition(CCPoint(px + 36 * U, midY + 18 * U));
    m_pRankIcon->setVisible(full);
    addChild(m_pRankIcon, kZ);
  }
  // Centred under the rank icon, whose 18 U start at px + 36 U, so its middle is px + 45 U. The
  // name and title start at px + 62 U, 8 U past the icon's right edge.
  m_pLevelLabel = info_card::AddCardLabel(this, "", 0.8f, CCPoint(0.5f, 0), CCPoint(px + 45 * U, midY - 20 * U), kZ);
  m_pNameLabel = info_card::AddCardLabel(this, " ", 1.0f, CCPoint(0, 0), CCPoint(px + 62 * U, midY + 2 * U), kZ);
  m_pTitleLabel = info_card::AddCardLabel(this, " ", 1.0f, CCPoint(0, 0), CCPoint(px + 62 * U, midY - 16 * U), kZ);
  for (CCLabelTTF* label : {m_pLevelLabel, m_pNameLabel, m_pTitleLabel}) {
    if (label != nullptr) label->setVisible(full);
  }
  ApplyTextColour();
  SetRank(rank);
  m_pFriendlyVip = AddVipMark(this, "GameUI_icon_portrait_vip_green.png", px, midY, U);
  m_pHostileVip = AddVipMark(this, "GameUI_icon_portrait_vip_red.png", px, midY, U);
  if (IUIKit* kit = GetUIKit()) {
    m_pKeyIcon = kit->CreateGamepadKeyIcon(kGamepadA, this, CCPoint(W - 10 * U, midY), CCPoint(1, 1),
                                           CCSize(32 * U, 32 * U), 0, nullptr);
  }
  if (m_pKeyIcon != nullptr) {
    // Puts the icon above the pictures and labels at 5. Its pulse runs from here on even while it
    // is hidden, so selecting the card only has to show it.
    reorderChild(m_pKeyIcon, 49);
    m_pKeyIcon->runAction(PulseActionLarge());
    m_pKeyIcon->setVisible(m_bSelected);
  }
}

void CGameUI_PlayerInfo::SetTexts(const char* name, const char* title) {
  // Other players' texts: set as they are, never used as formats.
  if (name != nullptr && m_pNameLabel != nullptr) m_pNameLabel->setString(name);
  if (title != nullptr && m_pTitleLabel != nullptr) m_pTitleLabel->setString(title);
}

void CGameUI_PlayerInfo::SetRank(int rank) {
  // The battle refills its cards every frame: an unchanged rank keeps its
  // picture and text (no file check, no texture look-up).
  if (m_bRankSet && rank == m_nRank) return;
  m_bRankSet = true;
  m_nRank = rank;
  if (m_pRankIcon != nullptr) info_card::SetPicture(m_pRankIcon, MakeRankIconFilename(rank).c_str());
  if (m_pLevelLabel != nullptr) {
    // The longest int, -2147483648, takes 11 characters and a closing zero, which fits in 16.
    char text[16];
    std::snprintf(text, sizeof text, "%d", rank);
    m_pLevelLabel->setString(text);
  }
}

// A null colour leaves the labels as they are. A given one lasts until ApplyTextColour runs again,
// as in SetSelected, which puts back the normal or the selected colour.
void CGameUI_PlayerInfo::ShowPerson(int64_t uid, const char* url, const char* name, const char* title, int level,
                                    const ccColor3B* colour) {
  if (m_pPortrait != nullptr) m_pPortrait->SetUrl(url, kConnectTimeout, false);
  SetTexts(name, title);
  for (CCLabelTTF* label : {m_pNameLabel, m_pTitleLabel}) {
    if (label != nullptr && colour != nullptr) label->setColor(*colour);
  }
  SetRank(level);
  m_nUserId = uid;
  // Both marks go off on each refill, so a card given to another player does not keep the old
  // mark. SetFromRoomPlayer therefore shows its mark after this call.
  ShowNode(m_pFriendlyVip, false);
  ShowNode(m_pHostileVip, false);
}

void CGameUI_PlayerInfo::SetFromRoomPlayer(const SPlayerRoomRecord* record, int showVip, const ccColor3B* colour) {
  if (record == nullptr) return;
  ShowPerson(record->m_nUid, record->m_szAvatarUrl, record->m_szNickname, record->m_szTitle, record->m_nLevel, colour);
  if (showVip != 1) return;
  CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  // Without a local player there is no team to compare with, so player stays null and the return
  // below also covers the use of local after it.
  CLivingObj* player = local != nullptr ? GetPlayerByUid(record->m_nUid) : nullptr;
  if (player == nullptr) return;
  const int relation = GetCampRelation(local->GetTeam(), player->GetTeam());
  ShowNode(m_pFriendlyVip, relation == kRelationFriendly);
  ShowNode(m_pHostileVip, relation == kRelationHostile);
}

// The second argument is not used, so a card filled from this record shows no VIP mark.
void CGameUI_PlayerInfo::SetPlayerInfo(const SPlayerRoomAttrib* record, int, const ccColor3B* colour) {
  if (record == nullptr) return;
  // Room texts are bounded and terminated by the record's setters and reader.
  ShowPerson(static_cast<int64_t>(record->GetUid()), record->GetAvatarUrl(), record->GetNickname(),
             record->GetUserTitle(), record->m_nLevel, colour);
}

void CGameUI_PlayerInfo::ApplyTextColour() {
  const ccColor3B& colour = m_bSelected ? m_SelectedColour : m_Normal;
  for (CCLabelTTF* label : {m_pNameLabel, m_pTitleLabel}) {
    if (label != nullptr) label->setColor(colour);
  }
}

// The pulse here is the card's own; the key icon has another from Init, which stopAllActions on
// the card does not touch. A card created as selected gets its colour and icon from Init, but the
// card's pulse starts only here.
void CGameUI_PlayerInfo::SetSelected(bool selected) {
  m_bSelected = selected;
  if (m_pKeyIcon != nullptr) m_pKeyIcon->setVisible(selected);
  ApplyTextColour();
  if (selected) {
    runAction(PulseActionLarge());
  } else {
    stopAllActions();
  }
}
