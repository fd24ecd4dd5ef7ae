/*
 * Draws the room's battle notices as pairs of labels, a coloured one over a black copy. BuildNodes
 * makes the pairs once, and each refresh gives the room's queue to RefreshNotices, which rewrites
 * every row. RefreshNotices uses the labels untested, so BuildNodes must have succeeded first.
 */
#include "UI/src/widgets/GameUI_GameInfo.h"

#include <algorithm>

#include "UI/src/hud/HudScales.h"
#include "ai/room/CNetRoomManager.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 1;

CCLabelTTF* AddLine(CCNode* parent, const CCPoint& position, int z) {
  CCLabelTTF* label = CreateUILabel("", kFont, GetUIFontSize(kFont));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0, 1));
  label->setPosition(position);
  parent->addChild(label, z);
  return label;
}

}  // namespace

CCNode* GameUI_GameInfo::CreateForFightScene() { return create(); }

bool GameUI_GameInfo::BuildNodes() {
  const float s = GetUIScale();
  const float zs = GetHudSizeScale();
  const float L = GetUIFontSize(kFont) * 1.5f;
  const float T = GetLandscapeWinSize().height - 200 * s;
  const float X = 100 * s;
  for (int row = 0; row < kRows; ++row) {
    const CCPoint position(X, T - row * L);
    m_pText[row] = AddLine(this, position, 2);
    m_pShadow[row] = AddLine(this, CCPoint(position.x + zs, position.y - zs), 1);
    if (m_pText[row] == nullptr || m_pShadow[row] == nullptr) return false;
    m_pShadow[row]->setColor(ccc3(0, 0, 0));
  }
  return true;
}

void GameUI_GameInfo::Refresh() {
  // With no room installed this empty queue blanks all rows.
  static const std::deque<SBattleNotice> kNone;
  CNetRoomManager* room = CNetRoomManager::Installed();
  RefreshNotices(room != nullptr ? room->GetBattleNotices() : kNone);
}

void GameUI_GameInfo::RefreshNotices(const std::deque<SBattleNotice>& notices) {
  // Rows without a notice keep the empty text, which clears what they showed before. The pointers
  // borrow the notices' strings, so the queue must not change during the call.
  const char* texts[kRows] = {"", "", "", ""};
  int index = 0;
  // Five notices go to rows 3, 2, 1, 0 and 0: the fifth replaces the fourth, and the max keeps the
  // row from going below 0.
  for (const SBattleNotice& notice : notices) texts[std::max(kRows - 1 - index++, 0)] = notice.m_Text.c_str();
  // Each label is set once, so an unchanged line renders nothing.
  for (int row = 0; row < kRows; ++row) {
    m_pText[row]->setString(texts[row]);
    m_pShadow[row]->setString(texts[row]);
  }
}
