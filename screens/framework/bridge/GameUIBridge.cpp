/*
 * Turns calls from the game and room logic into floating texts, toasts, notifications and pushed
 * scenes. Screen positions come in counted from the top left and are flipped against the window
 * height, because cocos2d counts from the bottom left. The in-battle screens are built first, and
 * only a built scene leads to the pause, the flags and the push, so a failed build leaves the
 * battle running. The flags in the shared battle UI state keep the chart, the pause dialog and the
 * support dialog from opening over each other or twice. The neighbours and the card's show
 * function are installed from outside and may be null, so each use checks them.
 */
#include "screens/framework/bridge/GameUIBridge.h"

#include <cmath>
#include <cstdio>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/SKillerCardInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IHudElement.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "net/room/functions/RoomFunctions.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/base/PopSignFlags.h"
#include "screens/framework/boxes/CGameUI_PopText.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/CPopTextFIFO.h"
#include "screens/framework/boxes/SPopTextInfo.h"
#include "screens/framework/bridge/IUIBridgeNeighbours.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/items/KillSignNames.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/widgets/GameUI_TextBox.h"

using namespace cocos2d;

namespace {

constexpr float kPopTextFontSize = 16.0f;
// Shares of the window height measured from the bottom: in a window 320 high, centre messages
// stand at 224 and hints at 96.
constexpr float kCentreHeight = 0.7f;
constexpr float kHintHeight = 0.3f;
constexpr float kInBattleFade = 0.2f;
constexpr float kSceneFade = 0.5f;
// The sound of a refused team change, beside the click.
constexpr const char* kUIErrorSound = "ui_error.ogg";

// Not owned. Whoever installs the neighbours must keep them alive until another pointer or null is
// set.
IUIBridgeNeighbours* g_pNeighbours = nullptr;
KillerCardShowFunction g_pShowKillerCard = nullptr;

// The killer's gun of that table id in his record, the one in his current
// bag first; null without a record or such a gun.
const SWebSaveGunInfo* FindKillerGun(uint64_t userId, int32_t gunId) {
  const CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* record =
      store != nullptr && gunId >= 0 ? store->GetPlayerDataPtr(static_cast<int64_t>(userId)) : nullptr;
  if (record == nullptr) return nullptr;
  const SWebSaveGunInfo* found = nullptr;
  for (const SWebSaveGunInfo& gun : record->m_Guns) {
    SMerchandiseDesc row;
    // The record stores merchandise ids while the caller passes an item id, so each gun is looked
    // up in the merchandise table before the two can be compared. A gun whose row cannot be read
    // is skipped.
    const bool read = FillMerchandiseDesc(RecordTables(), gun.m_nMerchandiseId, &row) == kTableOk;
    if (!read || row.m_nItemId != gunId) continue;
    // A match in the current bag ends the search at once. Any other match is only remembered, and
    // the first one wins: with matches at places 2 and 5 and only 5 in the bag, 5 is returned;
    // with neither in the bag, 2 is.
    if (gun.GetBagFlag(record->m_nCurrentBagKey) != 0) return &gun;
    if (found == nullptr) found = &gun;
  }
  return found;
}

float WindowHeight() { return GetLandscapeWinSize().height; }

// The -1 without a running system is no reward mode and no real-time mode, so reward texts asked
// for outside a game are dropped.
int CurrentMode() {
  CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? system->GetGameMode() : -1;
}

// In these modes the pause dialog and the chart open without pausing the game.
bool IsRealTime(int mode) { return mode == 301 || mode == 302; }

void PauseGame() {
  if (CGameSystem* system = ActiveGameSystem()) system->Pause();
}

void PostNotification(const char* name, CCObject* object) {
  extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

// Reward texts and centre messages last the award's kill-text time and rise
// at its speed (points a second before the UI scale) for that time, in
// whole heights of their font. Out-of-range settings show a still text for
// the default time.
void ApplyPopTextSettings(SPopTextInfo* record) {
  const float seconds = g_FormulaConstants.f_KillShowTime;
  const float speed = g_FormulaConstants.f_KillShowMoveSpeed;
  // The finite test also catches a NaN from the settings, which would otherwise reach the text's
  // timer.
  record->duration = std::isfinite(seconds) && seconds > 0.0f && seconds < 60.0f ? seconds : 2.0f;
  // The font size must already be set in the record. Speed 20 for 2 seconds at size 16 gives 40 /
  // 16 = 2.5 heights, rounded to 3. The limit of 1000 keeps the rounded value well inside 32 bits.
  const float heights = speed * record->duration / record->fontSize;
  record->rise = std::isfinite(heights) && std::fabs(heights) < 1000.0f ? static_cast<int32_t>(std::lround(heights)) : 0;
}

void ShowRewardText(float x, float y, int amount, bool doubled, int queueValue, bool coin) {
  if (!IsRewardTextMode(CurrentMode())) return;
  char text[64];
  // Seven and eight blanks make room for the icon before "x2".
  std::snprintf(text, sizeof text, doubled ? (coin ? "%d       x2" : "%d        x2") : "%d", amount);
  SPopTextInfo record;
  record.strText = text;
  record.strPicture = coin ? "GameUI_icon_coin.png" : "GameUI_icon_exp.png";
  record.picSize = CCSize(1.5f * kPopTextFontSize, 1.5f * kPopTextFontSize);
  record.picOffset = doubled ? (coin ? -2.7f * kPopTextFontSize : -2.8f * kPopTextFontSize * GetUIScale()) : 0.0f;
  record.colour = coin ? ccc3(95, 200, 0) : ccc3(150, 255, 255);
  // The caller's y runs downwards and the scene's upwards: y 100 in a window 320 high becomes 220.
  record.position = CCPoint(x, WindowHeight() - y);
  record.fontSize = kPopTextFontSize;
  record.tag = queueValue;
  ApplyPopTextSettings(&record);
  CGameUI_PopText::ShowRecord(record);
}

// A fade of 0 pushes the scene itself, without a transition scene around it. A null scene is
// ignored.
void PushScene(CCScene* scene, float fade) {
  if (scene == nullptr) return;
  CCDirector* director = CCDirector::sharedDirector();
  if (fade > 0) {
    director->pushScene(CCTransitionFade::create(fade, scene));
  } else {
    director->pushScene(scene);
  }
}

// The offsets are two pairs in unscaled UI units, each going right and down from (x, y). With UI
// scale 1, height 320, x 10, y 20 and the radar's {72, 100, 2, 2}, point1 is (82, 200) and point2
// is (12, 298). The size follows the content scale factor instead of the UI scale.
SHudAnchor MakeAnchor(int a, float x, float y, int b, float sx, float sy, const float offsets[4]) {
  const float s = GetUIScale();
  const float h = WindowHeight();
  const float c = CCDirector::sharedDirector()->getContentScaleFactor();
  SHudAnchor anchor;
  anchor.a = a;
  anchor.b = b;
  anchor.point1 = CCPoint(x + offsets[0] * s, h - y - offsets[1] * s);
  anchor.point2 = CCPoint(x + offsets[2] * s, h - y - offsets[3] * s);
  anchor.size = CCSize(sx * c, sy * c);
  return anchor;
}

void ReplaceFromRoot(CCScene* scene) {
  if (scene == nullptr) return;
  CCDirector* director = CCDirector::sharedDirector();
  // Popping first leaves only the root on the stack, and the replacement then takes its place.
  // Replacing alone would change just the top scene and keep the older ones underneath.
  director->popToRootScene();
  director->replaceScene(CCTransitionFade::create(kSceneFade, scene));
}

}  // namespace

void SetUIBridgeNeighbours(IUIBridgeNeighbours* neighbours) { g_pNeighbours = neighbours; }
IUIBridgeNeighbours* GetUIBridgeNeighbours() { return g_pNeighbours; }

// Also decides where the score chart and the support dialog may open, so a mode added here gets
// those as well as the texts.
bool IsRewardTextMode(int mode) {
  return mode == 101 || mode == 201 || mode == 202 || mode == 203 || mode == 301 || mode == 302;
}

void ShowCoinPopText(float x, float y, int amount, bool doubled, int queueValue) {
  ShowRewardText(x, y, amount, doubled, queueValue, true);
}

void ShowExpPopText(float x, float y, int amount, bool doubled, int queueValue) {
  ShowRewardText(x, y, amount, doubled, queueValue, false);
}

void ShowKillRewardTexts(float x, float y, int coins, bool coinsDoubled, int exp, bool expDoubled) {
  if (!IsRewardTextMode(CurrentMode())) return;
  // Half the distance between the two texts: 2 * 16 * 0.8 = 25.6 at UI scale 1, so for x 200 the
  // coins stand at 174.4 and the experience at 225.6.
  const float d = 2 * kPopTextFontSize * GetUIScale() * 0.8f;
  ShowCoinPopText(x - d, y, coins, coinsDoubled, 0);
  ShowExpPopText(x + d, y, exp, expDoubled, 0);
}

// Made on first use and kept for the whole run. Centre messages and hints have a queue each, so
// pushing to one does not touch the other.
CPopTextFIFO& GetCentreMessageQueue() {
  static CPopTextFIFO queue;
  return queue;
}

CPopTextFIFO& GetHintMessageQueue() {
  static CPopTextFIFO queue;
  return queue;
}

void PushCentreMessage(const char* text) {
  if (text == nullptr) return;
  const CCSize window = GetLandscapeWinSize();
  SPopTextInfo record;
  record.strText = text;
  record.colour = ccc3(255, 255, 0);
  record.position = CCPoint(window.width / 2, window.height * kCentreHeight);
  // Centred over the point, its top on it.
  record.hAlign = 1;
  record.vAlign = 0;
  // Comes after the other fields because it derives the rise from the record's font size, here the
  // record's default.
  ApplyPopTextSettings(&record);
  GetCentreMessageQueue().Push(record);
}

// The four numbers are the tag, the horizontal and vertical alignment and the rise in font
// heights. Unlike centre messages, hints do not follow the kill-text settings.
void PushHintMessage(const char* text, int a, int b, int c, int d) {
  if (text == nullptr) return;
  const CCSize window = GetLandscapeWinSize();
  SPopTextInfo record;
  record.strText = text;
  record.position = CCPoint(window.width / 2, window.height * kHintHeight);
  record.fontSize = 28;
  record.tag = a;
  record.hAlign = b;
  record.vAlign = c;
  record.rise = d;
  record.duration = 3.0f;
  GetHintMessageQueue().Push(record);
}

SBattleUIState& BattleUIState() {
  static SBattleUIState state;
  return state;
}

// Assigning a fresh state resets every field together, including the aim hint, the anchors and all
// dialog flags.
void ResetBattleUIState() { BattleUIState() = SBattleUIState(); }

void GetAimButtonArea(float* x, float* y, float* size) {
  const CCSize window = GetLandscapeWinSize();
  // The fallback is a square of 20 UI units flush with the corner, so its middle lies half a side
  // in from both edges.
  float side = 20 * GetUIScale();
  float cx = window.width - side / 2;
  float cy = side / 2;
  // The HUD's aim element, when there is one, gives its place: its middle
  // (the HUD counts from the top left) and its width.
  IHudInput* hud = g_GameNeighbours.hud;
  IHudElement* aim = hud != nullptr ? hud->FindHudElement("AimUI") : nullptr;
  float left = 0, top = 0, width = 0, height = 0;
  // The position is read only when the size is available; otherwise the fallback stays whole and
  // is not mixed with half an element.
  if (aim != nullptr && aim->GetScreenSize(&width, &height)) {
    aim->GetScreenPosition(&left, &top);
    side = width;
    cx = left + width / 2;
    // The element's middle, flipped: top 200 and height 40 in a window 320 high give 320 - 220 =
    // 100.
    cy = window.height - (top + height / 2);
  }
  // Each output may be null when the caller does not need it.
  if (size != nullptr) *size = side;
  if (x != nullptr) *x = cx;
  if (y != nullptr) *y = cy;
}

void SetAimHint(int a, int b) {
  BattleUIState().aimHint[0] = a;
  BattleUIState().aimHint[1] = b;
}

// Only the first number says whether there is a hint; the second keeps its last value until
// SetAimHint writes both.
void ClearAimHint() { BattleUIState().aimHint[0] = -1; }

// Stores the point in scene coordinates and marks it as set, so a reader can tell a real point
// from the initial one.
void SetAimLockPoint(float x, float y) {
  BattleUIState().aimLockPoint = CCPoint(x, WindowHeight() - y);
  BattleUIState().aimLockPointSet = true;
}

void SetMoveControlState(int value) { BattleUIState().moveState = value; }

void SetRotateControlState(int value) { BattleUIState().rotateState = value; }

void SetRadarAnchor(int a, float x, float y, int b, float sx, float sy) {
  static const float offsets[4] = {72, 100, 2, 2};
  BattleUIState().radar = MakeAnchor(a, x, y, b, sx, sy, offsets);
}

void SetRageAnchor(int a, float x, float y, int b, float sx, float sy) {
  static const float offsets[4] = {38, 34, 2, 2};
  BattleUIState().rage = MakeAnchor(a, x, y, b, sx, sy, offsets);
}

void SetSupportAnchor(int a, float x, float y, int b, float sx, float sy) {
  static const float offsets[4] = {68, 100, 5, 7};
  BattleUIState().support = MakeAnchor(a, x, y, b, sx, sy, offsets);
}

void NotifyRoomUpdate() { PostNotification("GAME_EVENT_UI_ROOM_UPDATE", nullptr); }

void NotifyRoomPlayerStateTimer(int seconds) {
  // The seconds travel as an autoreleased CCInteger, so an observer that wants to keep the object
  // must retain it.
  PostNotification("GAME_EVENT_UI_ROOM_PLAYER_STATE_TIMER", CCInteger::create(seconds));
}

void NotifyRoomStartTimer(int seconds) {
  PostNotification("GAME_EVENT_UI_ROOM_START_TIMER", CCInteger::create(seconds));
}

void NotifyNewMessage() { PostNotification("GAME_EVENT_UI_LOGIC_NEW_MSG", nullptr); }

void NotifySnsCancelAuthorize() { PostNotification("GAME_EVENT_UI_SNS_CANCLE_AUTHORIZE", nullptr); }

// Only one of the two is told: once the bridge's neighbours are installed, passing the change on
// to the menus is up to them.
void RefreshPlayerBar() {
  if (g_pNeighbours != nullptr) {
    g_pNeighbours->RefreshPlayerBar();
  } else if (IMenuNeighbours* menus = GetMenuNeighbours()) {
    // The records' changes reach the menus' bar even before the bridge's
    // other neighbours exist.
    menus->RefreshPlayerInfo();
  }
}

void OnCreateRoomResult(int result) {
  if (g_pNeighbours != nullptr) g_pNeighbours->OnCreateRoomResult(result);
}

void ForwardRoomStateToNetInterface(int value) {
  if (g_pNeighbours != nullptr) g_pNeighbours->ForwardRoomState(value);
}

void RevivePlayerInPlace() { CActorPlayer::ResetAndReviveLocalPlayer(); }

void ResumeGame() {
  if (CGameSystem* system = ActiveGameSystem()) system->Resume();
}

// Returns the state after the switch, true when the display is now on.
bool ToggleStatsDisplay() {
  CCDirector* director = CCDirector::sharedDirector();
  director->setDisplayStats(!director->isDisplayStats());
  return director->isDisplayStats();
}

// Stage 1 has its own table and every other stage shares the second. The toast flag changes two
// cases: stage 1 code 9 names the missing stamina only in a toast, and code 8 of the other stages
// names the empty session only in a box. Codes not listed get the unknown-error text, and null
// means there is nothing to show.
const char* EnterRoomErrorKey(int stage, int code, bool toast) {
  if (code == 0) return nullptr;
  if (stage == 1) {
    switch (code) {
      case 1: case 5: case 6: case 7: case 8:
        return "GAME_UI_ENTERROOM_ERROR_CONTENT_DATA";
      case 2: case 3: case 4: case 100: case 101:
        return "GAME_UI_ENTERROOM_ERROR_CONTENT_NET";
      case 9:
        return toast ? "GAME_UI_ENTERROOM_ERROR_NO_ENOUGH_STAMINA" : "GAME_UI_ENTERROOM_ERROR_CONTENT_DATA";
      default:
        return "MSG_CONTENT_RTMP_UNKNOWN";
    }
  }
  switch (code) {
    case 2: case 3: case 6: case 7:
      return "MSG_CONTENT_RTMP_ERR_MISC";
    case 8:
      return toast ? "MSG_CONTENT_RTMP_ERR_MISC" : "MSG_CONTENT_RTMP_ERR_SESSION_EMPTY";
    case 9:
      return "MSG_CONTENT_RTMP_ERR_SESSION_FULL";
    case 10:
      return "MSG_CONTENT_RTMP_ERR_SESSION_PASSWORD";
    default:
      return "MSG_CONTENT_RTMP_UNKNOWN";
  }
}

std::string EnterRoomErrorTitle(int code) {
  // A language text used as a format: checked against the one number.
  std::string title;
  CheckedFormat(&title, GetUITextByKey("GAME_UI_MSG_ERROR_TITLE_FMT").c_str(), {code});
  return title;
}

// Code 0 opens no box, so the delegate then gets no answer from one and the caller must not wait
// for it.
void ShowEnterRoomError(int stage, int code, CMsgBoxDelegate* delegate) {
  const char* key = EnterRoomErrorKey(stage, code, false);
  if (key == nullptr) return;
  CGameUI_messagebox::MessageBox(nullptr, kRoomErrorBoxTag, delegate, EnterRoomErrorTitle(code).c_str(),
                                 GetUITextByKey(key).c_str(), 0, true, nullptr, 0, 1, nullptr, nullptr);
}

namespace {
void ShowToast(const std::string& text) {
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(text.c_str(), nullptr, 0, 4.0f, CCSize(480 * s, 160 * s), nullptr, nullptr, 0,
                                     0, 0, 0);
}
}  // namespace

void ShowEnterRoomErrorToast(int stage, int code) {
  const char* key = EnterRoomErrorKey(stage, code, true);
  if (key == nullptr) return;
  ShowToast(EnterRoomErrorTitle(code) + " " + GetUITextByKey(key));
}

void ShowTextToast(const char* textKey) { ShowToast(GetUITextByKey(textKey)); }

void ShowToastText(const std::string& text) { ShowToast(text); }

// Code 0 shows its text too, under the key ending in _0, but without the error sound. Code 3 reads
// the key GAME_UI_CHANGE_TEAM_ERROR_MSG_3.
void ShowChangeTeamError(int code) {
  if (code != 0) PlayUISound(kUIErrorSound);
  char key[64];
  std::snprintf(key, sizeof key, "GAME_UI_CHANGE_TEAM_ERROR_MSG_%d", code);
  ShowToast(GetUITextByKey(key));
}

// Success is judged by the avatar address alone: a missing or empty one counts as a failed
// binding. An address can only come from installed neighbours, which is why the call in the first
// branch needs no second null check.
void OnSnsBindingResult(int platform) {
  const char* url = g_pNeighbours != nullptr ? g_pNeighbours->GetSnsAvatarUrl(platform) : nullptr;
  if (url != nullptr && url[0] != '\0') {
    g_pNeighbours->SendAvatar(url);
    ShowToast(GetUITextByKey("GAME_UI_SHARE_SNS_REPLY_BINDING_SUCCEEDED"));
  } else {
    ShowToast(GetUITextByKey("GAME_UI_SHARE_SNS_REPLY_BINDING_FAILED"));
  }
}

void OpenPauseDialog(int mode) {
  SBattleUIState& state = BattleUIState();
  if (state.chartOpen) return;
  SScreenArgs args;
  args.values[0] = mode;
  CCScene* scene = BuildScreen(kScreenGamePause, args);
  // Leaving here keeps the game unpaused and the flag clear. Pausing before this test would freeze
  // a battle with no dialog to resume it.
  if (scene == nullptr) return;
  if (!IsRealTime(mode)) PauseGame();
  PlayUISound(kUIClickSound);
  state.pauseDialogOpen = true;
  PushScene(scene, kInBattleFade);
}

void OpenInBattleChart(int mode, int rulesType, int closeOnBack) {
  SBattleUIState& state = BattleUIState();
  // Refuses before anything is built, so a repeated key press neither stacks a second chart nor
  // covers the pause dialog.
  if (state.chartOpen || state.pauseDialogOpen || !IsRewardTextMode(mode)) return;
  SScreenArgs args;
  args.values[0] = mode;
  args.values[1] = rulesType;
  args.values[2] = closeOnBack;
  CCScene* scene = BuildScreen(kScreenInBattleChart, args);
  if (scene == nullptr) return;
  if (!IsRealTime(mode)) PauseGame();
  PlayUISound(kUIClickSound);
  PushScene(scene, kInBattleFade);
  state.chartOpen = true;
}

int OpenInBattleChartForMode(int closeOnBack) {
  if (BattleUIState().chartOpen || ActiveGameSystem() == nullptr) return 0;
  const int mode = CurrentMode();
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (!IsRewardTextMode(mode) || battle == nullptr) return 0;
  const int rulesType = battle->GetRulesType();
  // The battle reports -1 when it has no rules type to show a chart for.
  if (rulesType == -1) return 0;
  OpenInBattleChart(mode, rulesType, closeOnBack);
  // The flag was clear on entry, so finding it set proves that the call above built and pushed the
  // chart.
  return BattleUIState().chartOpen ? 1 : 0;
}

// Works in three states: closed builds and pushes the dialog, requested ignores the call, and open
// pops it and resumes the game. Here only the request is marked; the open flag is not set in this
// function.
void ToggleSupportDialog(int mode) {
  if (!IsRewardTextMode(mode)) return;
  SBattleUIState& state = BattleUIState();
  if (state.supportDialogOpen) {
    CCDirector::sharedDirector()->popScene();
    ResumeGame();
    state.supportDialogOpen = false;
    // The request must be cleared along with the open flag, or the next call would take the dialog
    // for one still on its way and never open it.
    state.supportDialogRequested = false;
    return;
  }
  if (state.supportDialogRequested) return;  // on its way
  SScreenArgs args;
  args.values[0] = mode;
  CCScene* scene = BuildScreen(kScreenMilitarySupport, args);
  if (scene == nullptr) return;
  state.supportDialogRequested = true;
  PushScene(scene, 0);
}

// The closing half of ToggleSupportDialog. It never opens the dialog, so it may be called after a
// purchase made elsewhere.
void CloseSupportDialogAfterBuy() {
  SBattleUIState& state = BattleUIState();
  if (!IsInBattle() || !state.supportDialogOpen) return;
  CCDirector::sharedDirector()->popScene();
  ResumeGame();
  state.supportDialogOpen = false;
  state.supportDialogRequested = false;
}

// The return value only says whether a battle is running; whether a scene was popped is told
// through the pointer. Outside a battle the pointer's target is left untouched, so the caller must
// set it beforehand.
int CloseBattleOverlay(int* popped) {
  if (!IsInBattle()) return 0;
  CCDirector* director = CCDirector::sharedDirector();
  CCScene* running = director->getRunningScene();
  // The last scene is never popped: that would close the view.
  const bool overlay = running != nullptr && running->getTag() != 1 && director->getSceneCount() > 1;
  if (overlay) director->popScene();
  if (popped != nullptr) *popped = overlay ? 1 : 0;
  return 1;
}

void OpenBattleReport(int gameMode, int code) {
  // A killer's card counts as closed from here on, even if the report itself cannot be built.
  ClearPopSignFlags();
  // A won offline battle sets the rating prompt's counter back, unless the
  // game says to leave it.
  CGameSystem* system = ActiveGameSystem();
  if (code == 1 && gameMode == 0 && system != nullptr && !system->IsReportCounterResetSkipped()) {
    g_GameOption.SetHintCounter(SGameOption::kHintRateGame, 0);
    g_GameOption.SaveOptionFile();
  }
  SScreenArgs args;
  args.values[0] = gameMode;
  args.values[1] = code;
  // The third value is 1 only for result code 0.
  args.values[2] = code == 0 ? 1 : 0;
  CCScene* scene = BuildScreen(kScreenBattleReport, args);
  if (scene == nullptr) return;
  // Pauses in every mode, the real-time ones included, unlike the pause dialog and the chart.
  PauseGame();
  PushScene(scene, kInBattleFade);
}

// Setting null takes the card out of use again: ShowKillerCard then only writes a log line.
void SetKillerCardShowFunction(KillerCardShowFunction show) { g_pShowKillerCard = show; }

void ShowKillerCard(const SPlayerInfo& killer, int32_t killText, int32_t killSound, int32_t gunId) {
  if (g_pShowKillerCard == nullptr) {
    GameLog("Waring: the killer's card is not available yet");
    return;
  }
  const std::string text = GetKillSignText(killText);
  const std::string sound = GetKillSignSoundName(killSound);
  SKillerCardInfo card;
  const SWebSaveGunInfo* gun = FindKillerGun(killer.m_uUserId, gunId);
  GLI_FillKillerCardFromGun(&card, gun);
  // The card sells the gun, so it names it by its merchandise.
  if (gun != nullptr) card.m_nGunId = gun->m_nMerchandiseId;
  // Dying and reviving times are added: 3 and 5 seconds keep the card up for 8.
  const float duration = g_FormulaConstants.f_PlayerReviveTime + g_FormulaConstants.f_PlayerDyingTime;
  // The texts and the card are locals of this call, so the show function must copy whatever it
  // keeps for later. An empty sound name is passed as null.
  g_pShowKillerCard(killer.m_szAvatarUrl, killer.m_szTitle, killer.m_szNickname, killer.m_nLevel, text.c_str(),
                    sound.empty() ? nullptr : sound.c_str(), &card, duration, 0);
}

bool RequestLoadLevel(int levelId) { return GLI_LoadRoomLevel(levelId); }

void ClearTextBoxRegistry() { GameUI_TextBox::ClearRegistry(); }

// Narrower than ResetBattleUIState: the aim hint, the lock point, the control states and the
// anchors keep their values.
void ClearBattleShownFlags() {
  SBattleUIState& state = BattleUIState();
  state.chartOpen = false;
  state.supportDialogOpen = false;
  state.supportDialogRequested = false;
  ClearPopSignFlags();
}

// If the loading screen cannot be built, ReplaceFromRoot gets null and the current scenes stay as
// they are.
void StartRoomLevelLoading() {
  SScreenArgs args;
  args.values[0] = -1;  // the room's own level
  ReplaceFromRoot(BuildScreen(kScreenLoading, args));
}

void StartLevelLoadingFromLobby(int levelId) {
  if (IsInBattle()) return;
  CGameSystem* system = ActiveGameSystem();
  if (system == nullptr) return;
  const int mode = GetLevelGameMode(system->GetTableMng(), levelId);
  // Only levels of these two modes can be started this way; any other leaves the lobby unchanged.
  if (mode != 0 && mode != 101) return;
  SScreenArgs args;
  args.values[0] = levelId;
  CCScene* scene = BuildScreen(kScreenLoading, args);
  // The scene is built before the mode is set, so a failed build does not leave the lobby with the
  // mode of a level that never loads.
  if (scene == nullptr) return;
  if (g_pNeighbours != nullptr) {
    // Installed neighbours take the mode in place of the system, not in addition to it. Either way
    // it is set before the scene change begins.
    g_pNeighbours->SetGameMode(mode);
  } else {
    system->SetGameMode(mode);
  }
  ReplaceFromRoot(scene);
}
