/*
 * Turns ranks into names and icon files, shows the rank-up display and brings the device's record
 * in line with the server. The name and icon functions clamp the rank first, so they share one
 * range rule. The server check compares experience before rank, reports a difference to analytics
 * and the log, and then writes the experience into the logged-in role.
 */
#include "screens/framework/util/labels/RankUtilities.h"

#include <cinttypes>
#include <cstdio>

#include "GameSystem/src/config/ConfigAccessors.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

// Brings a rank into 1 to the configured maximum; with a maximum of 50, -3 gives 1 and 60 gives
// 50. `function` only names the caller in the warning.
int ClampRank(int rank, const char* function) {
  const int maxRank = g_GameSettings.n_PlayerMaxRankLevel;
  if (rank < 1) {
    GameLog("Waring: %s() nRank=%d, it must >= 1", function, rank);
    return 1;
  }
  if (rank > maxRank) {
    GameLog("Waring: %s() nRank=%d, it must <= MaxRank(%d)", function, rank, maxRank);
    return maxRank;
  }
  return rank;
}

std::string RankName(int rank) {
  // Zeroed, so the buffer is a valid empty string before the look-up writes to it.
  char name[1024] = {};
  GetUIText(name, sizeof name, GetRankNameTextID(rank), 0);
  return name;
}

void SendAnalytics(const char* event, const char* label) {
  // The reporting hook may be absent; the event is then dropped silently.
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(event, label);
}

}  // namespace

std::string FillRankNameString(int rank) { return RankName(ClampRank(rank, "FillRankNameString")); }

std::string MakeRankIconFilename(int rank) {
  return "GameUI_icon_rank_" + std::to_string(ClampRank(rank, "MakeRankIconFilename")) + ".png";
}

CCNode* ShowLevelUpPopup(int rank, CCNode* parent) {
  if (parent == nullptr) parent = CCDirector::sharedDirector()->getRunningScene();
  // With no parent and no running scene neither the pictures nor the toast appear.
  if (parent == nullptr) return nullptr;
  const float scale = GetUIScale();
  const CCSize window = GetLandscapeWinSize();
  // Eleven pictures at 0.1 seconds each run for 1.1 seconds, once. The null folder selects the
  // localised pictures.
  CCSprite* sprite = CreateFrameAnimationSprite(0, "GameUI_localizable_levelup_%d", 0, 10, 0.1f, nullptr,
                                                kLevelUpActionTag);
  if (sprite != nullptr) {
    ScaleNodeToSize(sprite, CCSize(1280 * scale, 220 * scale));
    sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    sprite->setPosition(CCPoint(window.width / 2, window.height / 2));
    parent->addChild(sprite, 100);
    sprite->setVisible(true);
  }
  // The title is a language text used as a format: checked, never printf.
  std::string text;
  CheckedFormat(&text, GetUITextByKey("GAME_UI_MP_REPORT_MSG_RANK_LEVEL_TITLE").c_str(), {RankName(rank), rank},
                1024);
  // The toast is shown even when the picture sequence could not be made, so a null result does not
  // mean that nothing appeared.
  CGameUI_popMessage::ShowPopMessage(text.c_str(), parent, 0, 4.0f, CCSize(600 * scale, 120 * scale), nullptr,
                                     nullptr, 0, 0, 0, 0);
  return sprite;
}

int CheckServerRankExp(int64_t serverExp, int serverRank) {
  CWebSaveSystem* store = GetWebSaveSystem();
  SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  // Without a logged-in record there is nothing to compare, and the result is the same as after a
  // comparison.
  if (mine == nullptr) return 1;
  SWebSaveRoleInfo& role = mine->m_Role;
  const int64_t clientExp = role.GetExp();
  const int clientRank = role.GetLevel();
  char label[1024] = {};
  // A difference in experience hides one in rank: if both differ, only "error_svrExp" is sent, and
  // the rank pair appears just in the log line.
  if (serverExp != clientExp) {
    // The label keeps the low 32 bits, as the analytics reports always had.
    std::snprintf(label, sizeof label, "svr=%d,clr=%d", static_cast<int32_t>(serverExp),
                  static_cast<int32_t>(clientExp));
    SendAnalytics("error_svrExp", label);
    // The log carries all 64 bits, which the label cannot: 4294967301 reads as 5 there.
    GameLog("SvrExp(%" PRId64 ")!=ClrExp(%" PRId64 ")!!! SvrRank=%d, ClrRank=%d!! ", serverExp, clientExp,
            serverRank, clientRank);
    role.SetExp(serverExp);
  } else if (serverRank != clientRank) {
    std::snprintf(label, sizeof label, "svr=%d,clr=%d", serverRank, clientRank);
    SendAnalytics("error_svrRank", label);
    GameLog("SvrRank(%d)!=ClrRank(%d)!!, SvrExp(%" PRId64 ")==ClrExp(%" PRId64 ")", serverRank, clientRank,
            serverExp, clientExp);
    // The experience is equal here and is stored again because the rank follows from it; the
    // server's rank itself is never written.
    role.SetExp(serverExp);
  }
  return 1;
}
