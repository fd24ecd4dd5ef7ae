/*
 * Keeps the state of the counting loop and builds the achievement toast. The loop lives in two
 * file-level variables, a flag and a channel, that start and stop change together. The toast path
 * runs from the installed callback through ShowNextAchievementPop, which asks the records for an
 * id, to ShowAchievementPop, which reads the tables and shows the box.
 */
#include "screens/framework/util/actions/ReportSharedFunctions.h"

#include <cstring>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordNotices.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/progress/AchievementTableReaders.h"
#include "GameSystem/src/tables/progress/SAchievementDesc.h"
#include "UI/src/widgets/CGameUI_BattleBanners.h"
#include "VoEngine/src/core/VoHashName.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/kit/UIUtilities.h"

const char* const kDozIroTVChannel = "CHANNEL_Android_DozIro_TV";

namespace {

constexpr float kAchievementBoxWidth = 600.0f;
constexpr float kAchievementBoxHeight = 120.0f;

// The loop is on from its start to its stop, whether or not its sound
// could be played (a build without the sound file counts the same way).
bool g_bCountingLoopOn = false;
// Handle of the running loop; null while the loop is off, and also while it counts as on without
// an audible sound.
platform::SAudioChannel g_CountingChannel;

}  // namespace

bool IsDozIroTVChannel() {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  // A missing platform or a null channel name counts as some other channel, which also keeps
  // strcmp away from null.
  const char* channel = platform != nullptr ? platform->GetChannelName() : nullptr;
  return channel != nullptr && std::strcmp(channel, kDozIroTVChannel) == 0;
}

void StartCountingSound() {
  // A second start would overwrite the handle of the first loop, and nothing could stop that one
  // afterwards.
  if (g_bCountingLoopOn) return;
  g_bCountingLoopOn = true;
  g_CountingChannel = PlaySound(Engine::HashName("ui_number.ogg"), 0, 1, kUseEffectsVolume, 1, 0);
}

void StopCountingSound() {
  if (!g_bCountingLoopOn) return;
  g_bCountingLoopOn = false;
  // The flag can be on with a null channel, so the handle is tested by itself. Clearing it
  // afterwards keeps a later stop from reaching an old channel.
  if (!g_CountingChannel.IsNull()) StopSound(g_CountingChannel);
  g_CountingChannel = platform::SAudioChannel();
}

bool IsCountingSoundPlaying() { return g_bCountingLoopOn; }

int32_t ShowAchievementPop(int32_t id, cocos2d::CCNode* parent, CPopMsgBoxDelegate* delegate, int tag, float seconds,
                           int placement) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) {
    // Logged before the row is read, so an id whose row turns out unreadable is reported too.
    reporting->LogAnalyticsEvent("role_achievement", std::to_string(id).c_str());
  }
  SAchievementDesc desc;
  const int32_t read = FillAchievementDesc(RecordTables(), id, &desc);
  if (read < 0) {
    GameLog("ShowAchievementPop: achievement %d cannot be read (%d)", id, read);
    return read;
  }
  char icon[256] = {};
  // A failed icon lookup does not cancel the toast: the emptied buffer becomes a null icon in the
  // call below.
  if (MakeIconFilename(RecordTables(), icon, sizeof icon, desc.m_nIconId) < 0) icon[0] = '\0';
  const float scale = GetUIScale();
  bool found = false;
  const std::string text = CGameUI_BattleBanners::AchievementText(id, &found);
  // The box grows with the UI scale: at 0.5 it is 300 x 60.
  CGameUI_popMessage::ShowPopMessage(text.c_str(), parent, 0, seconds,
                                     cocos2d::CCSize(kAchievementBoxWidth * scale, kAchievementBoxHeight * scale),
                                     icon[0] != '\0' ? icon : nullptr, delegate, tag,
                                     Engine::HashName("ui_achievement.ogg"), placement, 0);
  return id;
}

int32_t ShowNextAchievementPop(cocos2d::CCNode* parent, CPopMsgBoxDelegate* delegate, int tag, float seconds,
                               int placement) {
  const int32_t id = GLI_RefreshProgressAchievements();
  // An id below 1 means there is nothing to show. The id is returned even when ShowAchievementPop
  // could not read its row, so a positive result does not prove that a toast appeared.
  if (id >= 1) ShowAchievementPop(id, parent, delegate, tag, seconds, placement);
  return id;
}

void InstallAchievementPop() {
  SetAchievementPopShower([] { ShowNextAchievementPop(nullptr, nullptr, 0, 2.0f, kPopPlacementMiddle); });
}
