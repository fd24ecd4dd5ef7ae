/*
 * Takes a campaign level from the Next button to its loading scene, or tells the player why it
 * cannot start. OnNext answers one fault per press; a level without faults goes to
 * StartCampaignLevel, while a missing player level first passes through a toast, a delayed timer
 * and a server request. These waiting steps share one retained lobby, the level id and the
 * passport's numbers, so the lobby's pending flag has to keep a second entry out until the first
 * ends. A path that ends the wait must clear that flag and release the lobby.
 */
#include "screens/lobby/campaign/CCampaignLevelEntry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/functions/PlayerRecordPassports.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "net/requests/player/CGameHttp_use_consumable.h"
#include "net/room/records/SRoomInfo.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/shell/RestartForResourceDownload.h"

using namespace cocos2d;

namespace {

const char* const kEntryErrorSound = "ui_error.ogg";
constexpr float kEntryFade = 0.5f;
// Passed to MessageBox as its buttons argument, while kYesButton is the button number that comes
// back to OnBagSwitchResult.
constexpr int kYesNoButtons = 3;
constexpr int kYesButton = 1;

SWebSavePlayerData* EntryRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

// A box with no delegate, tag 0 and the OK button only.
void ShowEntryBox(const std::string& title, const std::string& text) {
  CGameUI_messagebox::MessageBox(nullptr, 0, nullptr, title.c_str(), text.c_str(), 0);
}

// Null for a limit outside 1 to 4, on which OnNext shows no box and plays no sound.
const char* WeaponRestrictKey(int limit) {
  switch (limit) {
    case 1: return "GAME_UI_WEAPON_RESTRICT_PISTOL";
    case 2: return "GAME_UI_WEAPON_RESTRICT_SNIPERRIFLE";
    case 3: return "GAME_UI_WEAPON_RESTRICT_GRAPESHOT";
    case 4: return "GAME_UI_WEAPON_RESTRICT_HEAVYWEAPON";
    default: return nullptr;
  }
}

// Gives 0 when the level's row cannot be read.
int32_t NeededPlayerLevel(int32_t levelId) {
  SLevelInfoDesc level;
  return FillLevelInfoDesc(RecordTables(), levelId, &level) == kTableOk ? level.m_nRequiredExp : 0;
}

// Returns -1 both without a record and when no prop carries this id. The first matching prop
// decides; duplicates are not added up.
int32_t PassportUsesLeft(int32_t merchandiseId) {
  if (SWebSavePlayerData* mine = EntryRecord()) {
    for (const SWebSaveItemInfo& prop : mine->m_Props) {
      if (prop.m_nMerchandiseId == merchandiseId) return prop.GetAvailable();
    }
  }
  return -1;
}

void ShowLowLevelBox() {
  ShowEntryBox("", GetUITextByKey("GAME_UI_ITEM_LOW_LEVEL"));
  PlayUISound(kEntryErrorSound);
}

// Reset comes first so that nothing of an earlier room stays in the shared record. Level and owner
// are written before the screen is replaced.
void OpenLoadingScene(int32_t levelId) {
  g_RoomInfo.Reset();
  g_RoomInfo.SetLevelAndPrepare(levelId);
  g_RoomInfo.m_nOwner = static_cast<int32_t>(GetLocalPSID());
  SScreenArgs args;
  args.values[0] = levelId;
  args.values[1] = 0;
  ReplaceScreen(kScreenLoading, args, kEntryFade);
}

}  // namespace

// Made with new and not deleted here, so the raw this held by the timer action and the reply
// callbacks stays valid after a lobby has gone.
CCampaignLevelEntry* CCampaignLevelEntry::GetSharedInstance() {
  static CCampaignLevelEntry* shared = new CCampaignLevelEntry();
  return shared;
}

// The order of the branches ranks the faults: with several at once the player sees just the first
// match. A level failing on both weapon and player level brings the weapon box, and the passport
// is offered only once the weapon is right. A press during a pending entry is ignored, so it
// cannot start a second request.
void CCampaignLevelEntry::OnNext(CGameUI_Scene_Lobby_Campaign* lobby, int levelId) {
  if (lobby == nullptr || lobby->IsEntryPending()) return;
  std::vector<int> faults;
  GLI_GetSingleLevelEntryProblems(levelId, &faults);
  auto has = [&faults](int code) { return std::find(faults.begin(), faults.end(), code) != faults.end(); };
  if (faults.empty()) {
    if (GLI_IsCurrentBagValidForLevel(levelId)) {
      StartCampaignLevel(lobby, levelId, false);
    } else {
      CGameUI_messagebox::MessageBox(nullptr, CGameUI_Scene_Lobby_Campaign::kBagSwitchBoxTag, lobby, "",
                                     GetUITextByKey("GAME_UI_SWITCH_CUR_KIT").c_str(), kYesNoButtons);
    }
  } else if (has(kLevelEntryNoEnergy)) {
    // A data error comes with every fault: it reads as a stamina shortage.
    GameUI_playerBar::ShowReplenishBox(lobby);
  } else if (has(kLevelEntryPlaysUsedUp)) {
    ShowEntryBox(GetUITextByKey("GAME_UI_LOBBY_CAMPAIGN_LAB_LIMIT_MSG_TITLE"),
                 GetUITextByKey("GAME_UI_LOBBY_CAMPAIGN_LAB_LIMIT_MSG_CONTENT"));
    PlayUISound(kEntryErrorSound);
  } else if (has(kLevelEntryWeaponLimit)) {
    const char* key = WeaponRestrictKey(lobby->GetSelectedWeaponLimit());
    if (key == nullptr) return;
    ShowEntryBox("", GetUITextByKey(key));
    PlayUISound(kEntryErrorSound);
  } else if (has(kLevelEntryPlayerLevel)) {
    // Stored because the timer and the reply run later, without OnNext's arguments.
    m_nLevelId = levelId;
    m_nNeededLevel = NeededPlayerLevel(levelId);
    HoldLobby(lobby);
    ShowPassportOrLowLevel();
  }
}

// A negative passport id means that none fits m_nNeededLevel; the hold then ends with the low
// level box. Otherwise this only announces the passport and starts the delay: nothing is spent
// before OnPassportTimer.
void CCampaignLevelEntry::ShowPassportOrLowLevel() {
  CGameUI_Scene_Lobby_Campaign* lobby = LiveLobby();
  int32_t iconId = -1;
  const int32_t passport = FindPassportForLevel(EntryRecord(), m_nNeededLevel, &iconId);
  if (lobby == nullptr || passport < 0) {
    ReleaseLobby();
    ShowLowLevelBox();
    return;
  }
  char picture[260] = "";
  if (MakeIconFilename(RecordTables(), picture, sizeof picture, iconId) < 0) {
    GameLog("Warning! the passport's picture is unknown");
  }
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey("GAME_UI_USE_PASSPORT").c_str(), lobby, 0,
                                     kPassportToastSeconds, CCSize(500 * s, 420 * s),
                                     picture[0] != '\0' ? picture : nullptr, lobby, 0, 0, 1, 1);
  PlayUISound(kEntryErrorSound);
  // Set before the delay starts, so a second Next within the two seconds returns at the top of
  // OnNext.
  lobby->SetEntryPending(true);
  // An action of the lobby: it ends with the lobby, so a left lobby sends nothing.
  CCAction* delay = CCSequence::createWithTwoActions(
      CCDelayTime::create(kPassportDelay), CCCallFunc::create(this, callfunc_selector(CCampaignLevelEntry::OnPassportTimer)));
  delay->setTag(kPassportActionTag);
  lobby->runAction(delay);
}

// Looks the passport up again instead of trusting the one announced, since the record may have
// changed during the delay. From here on m_nPassportId names the passport that is really sent.
void CCampaignLevelEntry::OnPassportTimer() {
  CGameUI_Scene_Lobby_Campaign* lobby = LiveLobby();
  if (lobby == nullptr) {
    EndPending();
    return;
  }
  const int32_t passport = FindPassportForLevel(EntryRecord(), m_nNeededLevel, nullptr);
  if (passport < 0) {
    // Used up meanwhile (or the record is gone): nothing to send.
    EndPending();
    ShowLowLevelBox();
    return;
  }
  m_nPassportId = passport;
  // Must be read before the send: the reply is compared with it to tell whether the record was
  // already updated.
  m_nPassportUsesBefore = PassportUsesLeft(passport);
  lobby->SetEntryPending(true);
  ShowHttpWaiting(1);
  CGameHttp_use_consumable* request = CGameHttp_use_consumable::GetSharedInstance();
  request->SetConsumable(passport, 1);
  // A send refused at once answers through the same completion.
  request->SendWith([this](bool success) { OnUseConsumableReply(success); });
}

// Ends the wait that OnPassportTimer began: the overlay goes down and the flag is cleared first,
// whatever the result. StartCampaignLevel sets the flag again if it has to wait for the stamina
// spend.
void CCampaignLevelEntry::OnUseConsumableReply(bool success) {
  ShowHttpWaiting(0);
  CGameUI_Scene_Lobby_Campaign* lobby = LiveLobby();
  if (lobby != nullptr) lobby->SetEntryPending(false);
  if (!success) {
    const int32_t code = CGameHttp_use_consumable::GetSharedInstance()->GetCode();
    // Codes 1 to 999 have had their box from the request itself.
    if (code <= ApiNames::kCodeOk || code > ApiNames::kCodeLastError) {
      char text[CUITexts::kBufferSize];
      GetUITextById(text, sizeof text, code);
      ShowEntryBox("", text);
    }
    ReleaseLobby();
    return;
  }
  if (lobby == nullptr) {
    ReleaseLobby();
    return;
  }
  // The reply's count is the server's word; only without one is the use
  // recorded here, or the passport would lose two uses.
  if (PassportUsesLeft(m_nPassportId) == m_nPassportUsesBefore) UsePlayerItemCount(EntryRecord(), m_nPassportId, 1);
  // The level limit is skipped because the passport does not raise the player's level; the check
  // would refuse again.
  if (StartCampaignLevel(lobby, m_nLevelId, true)) {
    if (GameUI_customBtn* next = lobby->GetNextButton()) next->SetActive(false);
  }
}

// The check has three outcomes. Spending means the answer comes later through the callback, and
// true is returned with the lobby held and pending. Allowed opens the loading scene at once. Any
// other code is a refusal: the hold ends and false is returned.
bool CCampaignLevelEntry::StartCampaignLevel(CGameUI_Scene_Lobby_Campaign* lobby, int levelId, bool skipLevelLimit) {
  if (lobby == nullptr) return false;
  const int code = GLI_CheckSingleLevelEntryLater(levelId, skipLevelLimit, [this, levelId](int verdict) {
    CGameUI_Scene_Lobby_Campaign* waiting = LiveLobby();
    if (waiting != nullptr) waiting->SetEntryPending(false);
    // A refusal at the last moment keeps the lobby without a word.
    if (verdict == kLevelEntryAllowed && waiting != nullptr) OpenLoadingScene(levelId);
    ReleaseLobby();
  });
  if (code == kLevelEntrySpending) {
    // The frame runs on while the server answers; Next waits.
    HoldLobby(lobby);
    lobby->SetEntryPending(true);
    return true;
  }
  // Also ends the hold taken on the passport path, which no longer waits for anything.
  ReleaseLobby();
  if (code != kLevelEntryAllowed) return false;
  OpenLoadingScene(levelId);
  return true;
}

// The level is read from the lobby's current selection, as the box brings back only a button. If
// no bag can be selected for it, nothing starts.
void CCampaignLevelEntry::OnBagSwitchResult(CGameUI_Scene_Lobby_Campaign* lobby, int button) {
  if (lobby == nullptr || button != kYesButton) return;
  const int levelId = lobby->GetSelectedLevelId();
  if (GLI_SelectBagForLevel(levelId)) StartCampaignLevel(lobby, levelId, false);
}

// The button is switched off before the restart so that it cannot be pressed twice.
void CCampaignLevelEntry::OnDownload(CGameUI_Scene_Lobby_Campaign* lobby, int) {
  if (lobby != nullptr) {
    if (GameUI_customBtn* download = lobby->GetDownloadButton()) download->SetActive(false);
  }
  RestartForResourceDownload();
}

// Holding the same lobby again adds no second retain, so a single ReleaseLobby balances any number
// of calls. The passport path relies on this when StartCampaignLevel holds the lobby it already
// has.
void CCampaignLevelEntry::HoldLobby(CGameUI_Scene_Lobby_Campaign* lobby) {
  if (lobby == m_pLobby) return;
  ReleaseLobby();
  m_pLobby = lobby;
  if (m_pLobby != nullptr) m_pLobby->retain();
}

void CCampaignLevelEntry::ReleaseLobby() {
  if (m_pLobby == nullptr) return;
  CGameUI_Scene_Lobby_Campaign* lobby = m_pLobby;
  // Cleared before release, which may destroy the lobby: code run from its destruction then finds
  // no stale pointer here.
  m_pLobby = nullptr;
  lobby->release();
}

// A retained lobby can outlive its time on the stage, so a non-null m_pLobby alone does not prove
// that it is shown.
CGameUI_Scene_Lobby_Campaign* CCampaignLevelEntry::LiveLobby() const {
  return m_pLobby != nullptr && m_pLobby->isRunning() ? m_pLobby : nullptr;
}

// Uses the held pointer and not LiveLobby, so the flag is also cleared on a lobby that is not
// running; otherwise Next would stay blocked there if it came back.
void CCampaignLevelEntry::EndPending() {
  if (m_pLobby != nullptr) m_pLobby->SetEntryPending(false);
  ReleaseLobby();
}
