/*
 * Fills a fixed set of kill rows from the room's notices. BuildNodes creates the rows hidden, and
 * each refresh hides them all and fills again as many as there are notices; without a room they
 * stay hidden. The rows are used untested, so BuildNodes must have succeeded first.
 */
#include "UI/src/widgets/GameUI_KillerInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "UI/src/hud/HudScales.h"
#include "UI/src/widgets/CGameUI_KillInfo.h"
#include "ai/room/CNetRoomManager.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

// A name of the notice's field, never read past the field.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  // A name may fill all N characters with no closing zero; strnlen then returns N.
  return std::string(field, strnlen(field, N));
}

}  // namespace

CCNode* GameUI_KillerInfo::CreateForFightScene() { return create(); }

bool GameUI_KillerInfo::BuildNodes() {
  const float ss = GetHudSpriteScale();
  const float zs = GetHudSizeScale();
  const float W = GetLandscapeWinSize().width;
  const CCSize rowSize(W, 40 * ss);
  for (int row = 0; row < kRows; ++row) {
    CGameUI_KillInfo* info = CGameUI_KillInfo::create(rowSize, ss, zs, "", "");
    if (info == nullptr) return false;
    info->ignoreAnchorPointForPosition(false);
    info->setAnchorPoint(CCPoint(0.5f, 0));
    // Rows stack upwards, one row height apart: with both scales 1 their lower edges are at y 120,
    // 160 and 200.
    info->setPosition(CCPoint(W * 0.5f, 40 * ss * row + 120 * zs));
    addChild(info, 2);
    info->HideAll();
    m_pRows[row] = info;
  }
  return true;
}

void GameUI_KillerInfo::Refresh() {
  CNetRoomManager* room = CNetRoomManager::Installed();
  if (room != nullptr) {
    RefreshKills(room->GetKillNotices());
  } else {
    for (CGameUI_KillInfo* row : m_pRows) row->HideAll();
  }
}

void GameUI_KillerInfo::RefreshKills(const std::deque<SKillNotice>& notices) {
  // Without this, a row that gets no notice this time would go on showing its last kill.
  for (CGameUI_KillInfo* row : m_pRows) row->HideAll();
  int index = 0;
  for (const SKillNotice& notice : notices) {
    CGameUI_KillInfo* row = m_pRows[std::min(index++, kRows - 1)];
    // The temporary strings live until the call returns, so the pointers are valid only during
    // SetKill.
    row->SetKill(FieldText(notice.m_szKillerNickname).c_str(), notice.m_nKillerTeam, notice.m_nKillIcon,
                 notice.m_bMelee != 0, notice.m_bHeadShot != 0, notice.m_nKind == 1,
                 FieldText(notice.m_szVictimNickname).c_str(), notice.m_nVictimTeam);
  }
}
