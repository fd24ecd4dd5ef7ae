// The cover's start-up sequence: the poll and the step of each state, with
// the requests the steps send.
#include <string>

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/IGameClientInfo.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_BackLogin.h"
#include "net/requests/CGameHttp_Device_Init.h"
#include "net/requests/CGameHttp_Parnter_BackLogin.h"
#include "net/requests/CGameHttp_Parnter_Login.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CGameHttp_Server_GameInfo.h"
#include "net/requests/CGameHttp_Update_List.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/GameBase_language.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/GameUI_Shell_normalUI.h"
#include "screens/shell/ICoverUpdateLayer.h"
#include "screens/shell/SDeviceInfo.h"
#include "screens/shell/SPartnerLoginResult.h"
#include "screens/shell/ShellPanels.h"

using namespace cocos2d;

namespace {

constexpr int64_t kMiB = 1048576;

IGamePlatformBridge* CoverPlatform() { return g_GameNeighbours.platform; }

// The build's values the start-up requests say of this client.
struct SClientValues {
  std::string plat;
  std::string channel;
  std::string appKey;
  std::string gameVersion;
  std::string gameBuild;
  int32_t levelDataVersion = 1;
  std::string resourceVersion;
};

// Collected afresh on each call. Without a client info object the defaults of the struct go out,
// such as level data version 1.
SClientValues ClientValues() {
  SClientValues values;
  if (IGameClientInfo* info = CGameHttpConfig::Shared().GetClientInfo()) {
    values.plat = info->GetPlatformId();
    values.channel = info->GetChannelId();
    values.appKey = info->GetAppKey();
    values.gameVersion = info->GetGameVersion();
    values.gameBuild = info->GetGameBuild();
    values.levelDataVersion = info->GetLevelDataVersion();
    values.resourceVersion = info->GetResourceVersion();
  }
  return values;
}

// Package sizes are bytes; free space and the texts count whole MiB.
long long CeilMiB(int64_t bytes) { return bytes <= 0 ? 0 : static_cast<long long>((bytes + kMiB - 1) / kMiB); }

// A list that was never set counts as empty, so callers need no null check of their own.
bool HasEntries(const CCArray* list) { return list != nullptr && list->count() > 0; }

// A request of the cover's: its success notification, and the cover's one
// failure notification.
template <class T>
T* CoverRequest(const char* success) {
  // There is one instance per request type, and the reply handler reads its code from that
  // instance. The success name must also be a row of kCoverObservers: a name missing there would
  // leave the reply unheard and the cover busy.
  T* request = T::GetSharedInstance();
  request->SetSuccessNotification(success);
  request->SetFailNotification("GAME_EVENT_RESPONSE_TIMEOUT");
  return request;
}

}  // namespace

void CGameUI_Scene_Cover::SendCoverRequest(CGameHttpBase* request, const char* what) {
  if (request->Send()) return;
  // Refused (a send of the same request is still out): no reply will come,
  // so it ends as a request that failed.
  GameLog("Waring: the cover's %s request was not sent", what);
  // Called directly because no notification will be posted. The handler ignores its argument, so
  // null will do, and the answer to its box frees the cover from the busy state.
  OnCoverRequestTimeout(nullptr);
}

// Runs at most one step per call: the state is read once, and a state set inside a step is picked
// up by the next poll. Idle and busy fall to the default and do nothing, which is how the sequence
// waits for a reply, a box or a panel.
void CGameUI_Scene_Cover::UpdateCoverState() {
  const int32_t state = GetCoverState();
  switch (state) {
    case ENUM_COVER_STATE_GAME_INFO: DoGameInfoStep(); break;
    case ENUM_COVER_STATE_PARTNER: DoPartnerStep(); break;
    case ENUM_COVER_STATE_LOGIN: DoLoginStep(); break;
    case ENUM_COVER_STATE_LOGGED_IN: DoLoggedInStep(); break;
    case ENUM_COVER_STATE_SERVER_ENTER: DoServerEnterStep(); break;
    case ENUM_COVER_STATE_SERVER_ENTERED: SetCoverState(ENUM_COVER_STATE_UPDATE_LIST); break;
    case ENUM_COVER_STATE_UPDATE_LIST: DoUpdateListStep(); break;
    case ENUM_COVER_STATE_UPDATE_CHECK: DoUpdateCheckStep(); break;
    case ENUM_COVER_STATE_LVL_DOWNLOAD: StartLevelDownload(); break;
    case ENUM_COVER_STATE_LVL_DOWNLOADED: OnLevelDownloadDone(); break;
    case ENUM_COVER_STATE_RES_DOWNLOAD: StartResDownload(); break;
    case ENUM_COVER_STATE_RES_DOWNLOADED: OnResDownloadDone(); break;
    case ENUM_COVER_STATE_MAIN_MENU: EnterMainMenu(); break;
    default: break;
  }
}

void CGameUI_Scene_Cover::DoGameInfoStep() {
  // Must come before the work. If the state stayed as it was, the next frame's poll would run the
  // step again and send the request a second time. The other steps follow the same rule.
  SetCoverState(ENUM_COVER_STATE_BUSY);
  // Loaded before anything is sent, because the partner step and the login step choose their road
  // by the account's fields.
  g_AccountInfo.LoadAccount();
  SendGameInfo();
}

void CGameUI_Scene_Cover::SendGameInfo() {
  ShowCoverWaiting("GAMEHTTP_MESSAGE_WAITTING_CONN_GATE");
  auto* request = CoverRequest<CGameHttp_Server_GameInfo>("GAME_EVENT_RESPONSE_SERVER_GAMEINFO");
  request->SetGameType(kGameType);
  SendCoverRequest(request, "game information");
}

// Called from the game information reply, not from the poll. It describes the client from three
// sources: the build's values, the device record and the current language. Its reply brings the
// zone list, or the address of a newer client.
void CGameUI_Scene_Cover::SendDeviceInit() {
  ShowCoverWaiting("GAMEHTTP_MESSAGE_WAITTING_DEVICE_INIT");
  const SClientValues client = ClientValues();
  auto* request = CoverRequest<CGameHttp_Device_Init>("GAME_EVENT_RESPONSE_DEVICE_INIT");
  request->SetPlat(client.plat);
  request->SetChannelId(client.channel);
  request->SetBid(g_DeviceInfo.m_strBundleIdentifier);
  request->SetAppKey(client.appKey);
  request->SetDeviceUniqueId(g_DeviceInfo.m_strDeviceUniqueId);
  request->SetDeviceMac(g_DeviceInfo.m_strMacAddress);
  request->SetIdfa(g_DeviceInfo.m_strAdvertisingId);
  request->SetDeviceType(g_DeviceInfo.m_strDeviceModel);
  request->SetDeviceVersion(g_DeviceInfo.m_strSystemVersion);
  request->SetDeviceRegion(g_DeviceInfo.m_strCountryCode);
  request->SetDeviceLang(g_DeviceInfo.m_strPreferredLanguage);
  request->SetDeviceNotifyToken("");
  request->SetGameVersion(client.gameVersion);
  request->SetGameLvl(client.levelDataVersion);
  request->SetGameBuild(client.gameBuild);
  request->SetGameLang(GameBase_language::GetInstance()->GetLanguageCode());
  request->SetAreaId(kAreaId);
  request->SetResVersion(client.resourceVersion);
  SendCoverRequest(request, "device registration");
}

// A saved partner uid allows a back login without showing the partner's view. The view opens when
// there is no uid, or later when the back login's reply says that the session is gone.
void CGameUI_Scene_Cover::DoPartnerStep() {
  SetCoverState(ENUM_COVER_STATE_BUSY);
  if (!g_AccountInfo.m_strPartnerUid.empty()) {
    SendPartnerBackLogin();
    return;
  }
  ShowCoverWaiting("GAMEHTTP_MESSAGE_WAITTING_LOGIN");
  OpenPartnerLogin();
}

void CGameUI_Scene_Cover::OpenPartnerLogin() {
  const std::string channel = ClientValues().channel;
  IGamePlatformBridge* platform = CoverPlatform();
  // True means that the view will report through OnPartnerLoginResult, so the state is left busy
  // for that notification to move on.
  if (platform != nullptr && platform->OpenPartnerLoginView(channel.c_str())) return;
  // Nothing will report back: the own account's road, as after a partner
  // login that did not succeed.
  GameLog("Waring: no partner platform to log in with; the saved account is used");
  // Forgets the result of an earlier partner login. If it stayed, DoLoginStep could find an old
  // success and send it again instead of using the saved account.
  m_pPartnerLogin = nullptr;
  SetCoverState(ENUM_COVER_STATE_LOGIN);
}

void CGameUI_Scene_Cover::SendPartnerBackLogin() {
  ShowCoverWaiting("GAMEHTTP_MESSAGE_WAITTING_LOGIN");
  auto* request = CoverRequest<CGameHttp_Parnter_BackLogin>("GAME_EVENT_RESPONSE_PARTNER_BACKLOGIN");
  request->SetDeviceUniqueId(g_DeviceInfo.m_strDeviceUniqueId);
  request->SetChannelId(ClientValues().channel);
  request->SetPartnerUid(g_AccountInfo.m_strPartnerUid);
  SendCoverRequest(request, "partner back login");
}

// Channel, uid and session come from the partner's report, whereas the back login sends the
// build's channel and the saved uid and has no session to give.
void CGameUI_Scene_Cover::SendPartnerLogin(const SPartnerLoginResult& result) {
  ShowCoverWaiting("GAMEHTTP_MESSAGE_WAITTING_LOGIN");
  auto* request = CoverRequest<CGameHttp_Parnter_Login>("GAME_EVENT_RESPONSE_PARTNER_LOGIN");
  request->SetDeviceUniqueId(g_DeviceInfo.m_strDeviceUniqueId);
  request->SetChannelId(result.m_strChannelId);
  request->SetPartnerUid(result.m_strPartnerUid);
  request->SetPartnerSession(result.m_strSession);
  SendCoverRequest(request, "partner login");
}

// A successful partner login goes first; otherwise the saved account decides. Type 0 with a name
// opens the guest alert. Type 1 with a name logs in by its token, or opens the login panel when
// the token is empty. Everything else, such as type 1 without a name, opens guest registration.
void CGameUI_Scene_Cover::DoLoginStep() {
  HideCoverWaiting();
  SetCoverState(ENUM_COVER_STATE_BUSY);
  // OnPartnerLoginResult has already closed the panel on its road, and a second call returns at
  // once because the pointer is null by then. Other roads into this step rely on the call here.
  CloseOpenPanel();
  if (m_pPartnerLogin != nullptr && m_pPartnerLogin->m_bSucceeded == 1) {
    SendPartnerLogin(*m_pPartnerLogin);
    return;
  }
  const SAccountInfo& account = g_AccountInfo;
  const bool named = !account.m_strUserName.empty();
  if (account.m_nAccountType == 0 && named) {
    ShowShellPanel(kShellPanelGuestAlert);
  } else if (account.m_nAccountType == 1 && named && !account.m_strLoginToken.empty()) {
    SendAccountBackLogin();
  } else if (account.m_nAccountType == 1 && named) {
    ShowShellPanel(kShellPanelLogin);
  } else {
    ShowShellPanel(kShellPanelGuestRegister);
  }
}

// Reached only for type 1 with both a name and a token. A refusal does not end the start: its box
// leads to the login panel.
void CGameUI_Scene_Cover::SendAccountBackLogin() {
  ShowCoverWaiting("GAMEHTTP_MESSAGE_WAITTING_LOGIN");
  auto* request = CoverRequest<CGameHttp_Account_BackLogin>("GAME_EVENT_RESPONSE_ACCOUNT_BACKLOGIN");
  request->SetDeviceUniqueId(g_DeviceInfo.m_strDeviceUniqueId);
  request->SetUserName(g_AccountInfo.m_strUserName);
  request->SetAccountType(g_AccountInfo.m_nAccountType);
  request->SetLoginToken(g_AccountInfo.m_strLoginToken);
  SendCoverRequest(request, "account back login");
}

// Leaves the state to its caller: on success the cover stays busy and the panel moves the sequence
// on. The panel is not kept in m_pOpenPanel, so IsPanelOpen and CloseOpenPanel do not cover it.
GameUI_Shell_normalUI* CGameUI_Scene_Cover::ShowShellPanel(const char* name) {
  GameUI_Shell_normalUI* panel = CreateShellPanel(name);
  if (panel == nullptr) {
    // Logged by the registry: the player starts again from the cover.
    BackToCover();
    return nullptr;
  }
  HideCoverWaiting();
  panel->ShowPanel(this, nullptr, true);
  return panel;
}

// The pointer alone is not enough, because the panel may have left the cover by itself while
// m_pOpenPanel still points at it. The parent tells whether it is still showing.
bool CGameUI_Scene_Cover::IsPanelOpen() const {
  return m_pOpenPanel != nullptr && m_pOpenPanel->getParent() == this;
}

void CGameUI_Scene_Cover::CloseOpenPanel() {
  if (m_pOpenPanel == nullptr) return;
  // Removed only while it is the cover's child, but released in both cases: the release gives up
  // the cover's own reference, which kept the pointer usable until here. Removing first and
  // releasing after keeps the panel alive during its cleanup.
  if (m_pOpenPanel->getParent() == this) m_pOpenPanel->removeFromParentAndCleanup(true);
  m_pOpenPanel->release();
  m_pOpenPanel = nullptr;
}

void CGameUI_Scene_Cover::DoLoggedInStep() {
  SetCoverState(ENUM_COVER_STATE_BUSY);
  // Saved before a panel opens, so that keeping the login does not depend on the player finishing
  // the profile or the zone choice.
  g_AccountInfo.SaveAccount();
  if (g_AccountInfo.m_nInfoLevel == 0) {
    ShowShellPanel(kShellPanelProfile);
  } else if (g_AccountInfo.m_bManualLogin != 0) {
    // Replaces the busy state set above, so the next poll enters the server with no panel in
    // between. The other two branches stay busy and wait for their panel.
    SetCoverState(ENUM_COVER_STATE_SERVER_ENTER);
  } else {
    ShowShellPanel(kShellPanelZoneSelector);
  }
}

void CGameUI_Scene_Cover::DoServerEnterStep() {
  SetCoverState(ENUM_COVER_STATE_BUSY);
  // A new entry makes level data eligible again. The repeat of the update list after a level
  // download does not pass through here, so within one entry the flag stays at 1.
  m_bLvlUpdateDone = 0;
  g_bMainMenuAfterLogin = 1;
  g_AccountInfo.SaveZoneHistory();
  SendServerEnter();
}

void CGameUI_Scene_Cover::SendServerEnter() {
  ShowCoverWaiting("GAMEHTTP_MESSAGE_WAITTING_SERVER_ENTER");
  const SClientValues client = ClientValues();
  auto* request = CoverRequest<CGameHttp_Server_Enter>("GAME_EVENT_RESPONSE_SERVER_ENTER");
  request->SetUid(g_AccountInfo.m_nUid);
  request->SetNickname(g_AccountInfo.m_strNickname);
  request->SetUserTitle(g_AccountInfo.m_strUserTitle);
  request->SetAvatarUrl(g_AccountInfo.m_strAvatarUrl);
  request->SetPlat(client.plat);
  request->SetChannelId(client.channel);
  request->SetBid(g_DeviceInfo.m_strBundleIdentifier);
  request->SetAppKey(client.appKey);
  request->SetDeviceType(g_DeviceInfo.m_strDeviceModel);
  request->SetDeviceVersion(g_DeviceInfo.m_strSystemVersion);
  request->SetIdfa(g_DeviceInfo.m_strAdvertisingId);
  request->SetDeviceMac(g_DeviceInfo.m_strMacAddress);
  SendCoverRequest(request, "server entry");
}

// Can run twice in one start: after server entry, and again after level data was applied. The
// second reply replaces the lists the check reads.
void CGameUI_Scene_Cover::DoUpdateListStep() {
  SetCoverState(ENUM_COVER_STATE_BUSY);
  ShowCoverWaiting("GAMEHTTP_MESSAGE_WAITTING_CHK_UPDATE");
  auto* request = CoverRequest<CGameHttp_Update_List>("GAME_EVENT_RESPONSE_UPDATE_LIST");
  request->SetDeviceUniqueId(g_DeviceInfo.m_strDeviceUniqueId);
  SendCoverRequest(request, "update list");
}

// Handles one kind of update per run, level data before resources, and goes to the main menu when
// neither is wanted. After level data was applied, declined or skipped the state comes back here,
// and m_bLvlUpdateDone then lets the resources have their turn.
void CGameUI_Scene_Cover::DoUpdateCheckStep() {
  SetCoverState(ENUM_COVER_STATE_BUSY);
  CGameHttp_Update_List* updates = CGameHttp_Update_List::GetSharedInstance();
  bool lvlWanted = false;
  if (m_bLvlUpdateDone == 0 && HasEntries(updates->GetLvlUpdateList())) {
    // With a minimum of 10, say, a player of level 12 is offered level data at once. One of level
    // 5 gets it only after asking for it, or when the stored key shows a download still pending.
    if (g_AccountInfo.m_nPlayerLevel >= g_nLvlUpdateMinLevel) {
      lvlWanted = true;
    } else if (g_AccountInfo.m_bPhaseDataRequested != 0) {
      // Used up as it is read, so one request leads to one offer, whatever the player then
      // answers.
      g_AccountInfo.m_bPhaseDataRequested = 0;
      lvlWanted = true;
    } else {
      // A level-data download the end of the process cut off.
      lvlWanted = CCUserDefault::sharedUserDefault()->getIntegerForKey("lvl_update", 0) > 0;
    }
  }
  const bool resWanted = HasEntries(updates->GetResUpdateList());
  IGamePlatformBridge* platform = CoverPlatform();
  // Without a platform the status is 0, which takes the road of the question. Only status 1
  // downloads without asking.
  const int network = platform != nullptr ? platform->GetNetworkStatus() : 0;

  if (lvlWanted) {
    if (network == 1) {
      SetCoverState(ENUM_COVER_STATE_LVL_DOWNLOAD);
      return;
    }
    std::string text;
    // The text names the download size alone, rounded up: 5,000,000 bytes are shown as 5 MiB. The
    // room needed for unpacking is counted later, in StartUpdateRun.
    CheckedFormat(&text, GetUITextByKey("GAME_UI_UPDATE_MSG_NETSTATE_WARNING").c_str(),
                  {CeilMiB(updates->GetLvlDownloadSize())});
    // The state stays busy behind the box. Button 1 starts the download; another answer marks
    // level data as done and repeats the check.
    ShowCoverTextBox(kBoxLvlOffWifi, "GAMEUI_SCENE_COVER_MSG_AUTOUPDATE_TITLE", text, 2);
    HideCoverWaiting();
  } else if (resWanted) {
    if (network == 1) {
      SetCoverState(ENUM_COVER_STATE_RES_DOWNLOAD);
      return;
    }
    std::string text;
    CheckedFormat(&text, GetUITextByKey("GAME_UI_UPDATE_MSG_NETSTATE_WARNING_RES").c_str(),
                  {CeilMiB(updates->GetResDownloadSize())});
    ShowCoverTextBox(kBoxResOffWifi, "GAMEUI_SCENE_COVER_MSG_AUTOUPDATE_TITLE", text, 2);
    HideCoverWaiting();
  } else {
    SetCoverState(ENUM_COVER_STATE_MAIN_MENU);
  }
}

// What differs between the level-data run (kind 1) and the resource run
// (kind 2).
struct SCoverUpdateKind {
  int kind;
  const char* what;
  const char* event;
  const char* noSpaceKey;
  // The tag decides what the answer does. The level-data box can go on without the update, while
  // the resource run reuses its failure tag, which leads back to the cover.
  int noSpaceBox;
  int noSpaceButtons;
  int failedBox;
  int failedButtons;
  // Failure texts by result 2, 3, 4.
  const char* failedKeys[3];
  // Where the start goes without a run: on without the update.
  int32_t withoutRun;
  // Where it goes after a run that applied every package.
  int32_t afterRun;
};

namespace {

// The values are matched to the fields by position, so a field added or moved in the struct must
// be added or moved here and in the resource entry too.
const SCoverUpdateKind kLevelDataUpdate = {
    1, "level data", "action_phase_download", "GAMEUI_SCENE_COVER_MSG_AUTOUPDATE_SPACE_NOT_ENOUGH",
    CGameUI_Scene_Cover::kBoxLvlNoSpace, 2, CGameUI_Scene_Cover::kBoxLvlFailed, 2,
    {"GAMEUI_LAYER_UPDATELVL_MSG_ERR_DOWNLOAD", "GAMEUI_LAYER_UPDATELVL_MSG_ERR_MD5",
     "GAMEUI_LAYER_UPDATELVL_MSG_ERR_UNZIP"},
    ENUM_COVER_STATE_UPDATE_CHECK,
    // Level data changed on disk: the update list is asked again.
    ENUM_COVER_STATE_UPDATE_LIST};
const SCoverUpdateKind kResourceUpdate = {
    2, "resources", "action_resource_download", "GAMEUI_SCENE_COVER_MSG_AUTOUPDATE_SPACE_NOT_ENOUGH_RES",
    CGameUI_Scene_Cover::kBoxResFailed, 0, CGameUI_Scene_Cover::kBoxResFailed, 0,
    {"GAMEUI_COVER_UPDATE_MSG_ERR_DOWNLOAD", "GAMEUI_COVER_UPDATE_MSG_ERR_MD5", "GAMEUI_COVER_UPDATE_MSG_ERR_UNZIP"},
    ENUM_COVER_STATE_MAIN_MENU, ENUM_COVER_STATE_MAIN_MENU};

}  // namespace

void CGameUI_Scene_Cover::StartLevelDownload() {
  SetCoverState(ENUM_COVER_STATE_BUSY);
  // Set before the run, not after it. When no run starts, the state goes back to the update check,
  // which would otherwise choose this download again and circle without end.
  m_bLvlUpdateDone = 1;
  CGameHttp_Update_List* updates = CGameHttp_Update_List::GetSharedInstance();
  // Room is asked for the packages and their unpacked content together, since both are on the disk
  // while unpacking.
  m_pLvlUpdater = StartUpdateRun(kLevelDataUpdate, updates->GetLvlUnzipSize() + updates->GetLvlDownloadSize());
}

// Needs no done flag: with or without a run, the resource road goes on to the main menu and does
// not return to the check.
void CGameUI_Scene_Cover::StartResDownload() {
  SetCoverState(ENUM_COVER_STATE_BUSY);
  CGameHttp_Update_List* updates = CGameHttp_Update_List::GetSharedInstance();
  m_pResUpdater = StartUpdateRun(kResourceUpdate, updates->GetResUnzipSize() + updates->GetResDownloadSize());
}

// Returns a layer only when a run is under way; the state is then still busy, and the end of the
// run moves it on. On null, either the state was set to withoutRun or the no-space box is up and
// its answer decides.
ICoverUpdateLayer* CGameUI_Scene_Cover::StartUpdateRun(const SCoverUpdateKind& update, int64_t bytes) {
  HideCoverWaiting();
  CoverUpdateStarter starter = GetCoverUpdateStarter();
  if (starter == nullptr) {
    // Never pretend a download happened: the start goes on as if declined.
    GameLog("Waring: %s cannot be downloaded yet; the start goes on without them", update.what);
    SetCoverState(update.withoutRun);
    return nullptr;
  }
  // Without a platform, -1 divided by kMiB truncates to 0. That is below the margin of 10, so
  // unknown space ends in the no-space box and not in a download.
  const int64_t freeMiB = (CoverPlatform() != nullptr ? CoverPlatform()->GetFreeDiskSpace() : -1) / kMiB;
  // For 5,000,000 bytes this is 5 + 10 = 15 MiB: free space of 14 MiB shows the box, 15 is enough.
  // Free space is rounded down and the need rounded up, so rounding does not hide a shortage.
  const int64_t neededMiB = CeilMiB(bytes) + kFreeSpaceMarginMiB;
  if (freeMiB < neededMiB) {
    std::string text;
    CheckedFormat(&text, GetUITextByKey(update.noSpaceKey).c_str(), {static_cast<long long>(neededMiB)});
    ShowCoverTextBox(update.noSpaceBox, "GAMEUI_SCENE_COVER_MSG_AUTOUPDATE_TITLE", text, update.noSpaceButtons);
    return nullptr;
  }
  LogAnalytics(update.event, "start");
  ICoverUpdateLayer* layer = starter(this, update.kind);
  if (layer == nullptr) {
    GameLog("Waring: the download of %s did not start; the start goes on without them", update.what);
    SetCoverState(update.withoutRun);
  }
  return layer;
}

void CGameUI_Scene_Cover::OnLevelDownloadDone() { FinishUpdateRun(kLevelDataUpdate, m_pLvlUpdater); }

void CGameUI_Scene_Cover::OnResDownloadDone() { FinishUpdateRun(kResourceUpdate, m_pResUpdater); }

// Runs on the main thread once the poll sees the finished state. It reads the result from the
// layer, logs it, and either moves on to afterRun or explains the failure in a box.
void CGameUI_Scene_Cover::FinishUpdateRun(const SCoverUpdateKind& update, ICoverUpdateLayer* layer) {
  SetCoverState(ENUM_COVER_STATE_BUSY);
  // A missing layer gives result 0, which counts as a failure and takes the general text below.
  const int result = layer != nullptr ? layer->GetResult() : 0;
  const int seconds = layer != nullptr ? layer->GetElapsedSeconds() : 0;
  // A good run of 42 seconds is logged as "successed=42s", any other result as "failed=42s".
  const std::string label = std::string(result == 1 ? "successed=" : "failed=") + std::to_string(seconds) + "s";
  LogAnalytics(update.event, label.c_str());
  if (result == 1) {
    SetCoverState(update.afterRun);
    // StartUpdateRun took the waiting text away, so it is shown again until the menu is built. The
    // level-data road needs no such line, because the update list step shows its own text.
    if (update.afterRun == ENUM_COVER_STATE_MAIN_MENU) ShowCoverWaiting("GAMEHTTP_MESSAGE_WAITTING_CHK_UPDATE");
    return;
  }
  // Results 2, 3 and 4 pick entries 0, 1 and 2, so 3 gives the MD5 text. The range test keeps
  // other values from reading outside the array.
  const char* key = result >= 2 && result <= 4 ? update.failedKeys[result - 2] : "GAMEUI_COVER_UPDATE_MSG_ERR_TITLE";
  ShowCoverBox(update.failedBox, "GAMEUI_SCENE_COVER_MSG_AUTOUPDATE_TITLE", key, update.failedButtons);
}

void CGameUI_Scene_Cover::EnterMainMenu() {
  // Set before the menu is built, so that a poll during the fade does not build and show a second
  // one.
  SetCoverState(ENUM_COVER_STATE_IDLE);
  LogAnalytics("state_login", "background");
  GameUI_freshGuide::GetSharedInstance()->ResetStep();
  // Built before the scene stack is touched: if it fails, the cover is still the running scene and
  // can take its controls back.
  CCScene* menu = BuildScreen(kScreenMainMenu, SScreenArgs());
  if (menu == nullptr) {
    // Logged by the builders: the player is back at the cover.
    BackToCover();
    return;
  }
  CCDirector* director = CCDirector::sharedDirector();
  // replaceScene exchanges only the top scene. Popping to the root first drops scenes pushed above
  // it, so none is left beneath the new menu.
  director->popToRootScene();
  director->replaceScene(CCTransitionFade::create(kFadeSeconds, menu));
}
