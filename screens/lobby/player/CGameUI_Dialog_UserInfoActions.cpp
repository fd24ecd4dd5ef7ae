// The card's actions: relation requests and their replies, the polling of
// my relation lists, and the arena challenge with its purchase.
#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/CGameLevelQueryHost.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/SVIPDesc.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "net/requests/arena/CGameHttp_arena_BuyChallenge.h"
#include "net/requests/arena/ClientLevelVersion.h"
#include "net/requests/relation/CGameHttp_Build_Relation.h"
#include "net/requests/relation/CGameHttp_Delete_Relation.h"
#include "net/requests/relation/CGameHttp_Get_Relation_List.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/lobby/arena/GameUI_Dialog_SelectProtector.h"
#include "screens/lobby/campaign/CCampaignLevelEntry.h"
#include "screens/lobby/player/CGameUI_Dialog_UserInfo.h"
#include "screens/social/friends/MyBrokeragePrice.h"

using cocos2d::CCObject;
using cocos2d::extension::CCNotificationCenter;

namespace {

namespace Relation = ApiNames::Relation;

constexpr int kCardOkBox = 0;
constexpr int kCardOkCancelBox = 2;
// Values of `button` on which OnMsgBoxResult acts: kCardConfirmed for the question named by the
// tag, kCardChangePrice for the kBoxBeHired box alone. Any other value leaves things as they are.
constexpr int kCardConfirmed = 1;
constexpr int kCardChangePrice = -1;
// Goes into g_RoomInfo and to the protector screen alike, so both work with the same mode.
constexpr int32_t kCardChallengeMode = 201;
constexpr int32_t kCardChallengeGroup = 11;
constexpr const char* kCardErrorSound = "ui_error.ogg";
// The relation lists, fetched in this order while the card is open.
constexpr int32_t kCardRelationPollOrder[4] = {Relation::kBodyguard, Relation::kEnemy, Relation::kHirer,
                                           Relation::kFriend};

CGameLevelQueryHost s_CardGameQueries;
// One source for all cards, not owned here: whoever sets another must keep it alive as long as a
// card may draw from it. SetLevelQueries replaces null by the game's own, so this is never null.
const ILevelQueryHost* s_pCardQueries = &s_CardGameQueries;

// Returns by value, so the pointer from CardText(...).c_str() is good only until the end of the
// full expression. Use it directly as an argument, as below, and do not keep it.
std::string CardText(const char* key) { return GetUITextByKey(key); }

std::string FormatCardText(const char* key, std::initializer_list<CFormatArg> args) {
  std::string text;
  // The translated text is the format, so the order of a caller's arguments is tied to the
  // placeholders in that text.
  CheckedFormat(&text, GetUITextByKey(key).c_str(), args);
  return text;
}

void LogCardEvent(const char* event, const char* label) {
  // Reporting is optional: without it the event is dropped. A null label is handed on as it is.
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(event, label);
}

}  // namespace

void CGameUI_Dialog_UserInfo::SetLevelQueries(const ILevelQueryHost* queries) {
  s_pCardQueries = queries != nullptr ? queries : &s_CardGameQueries;
}

// The flag decides what a press means. An existing tie is ended only after a question, whose OK
// reaches DeleteRelation through OnMsgBoxResult; a new one is requested at once. The enemy button
// works the same way.
void CGameUI_Dialog_UserInfo::OnFriendButton(CCObject*, unsigned int) {
  if (m_stRoleInfo.is_friend != 0) {
    CGameUI_messagebox::MessageBox(this, kBoxDeleteFriend, this, CardText("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE").c_str(),
                                   TextWithNickname("GAME_UI_USERINFO_MSG_DELETE_FRIEND_CONTENT").c_str(),
                                   kCardOkCancelBox);
  } else {
    AddRelation(Relation::kFriend);
  }
}

void CGameUI_Dialog_UserInfo::OnEnemyButton(CCObject*, unsigned int) {
  if (m_stRoleInfo.is_enmey != 0) {
    CGameUI_messagebox::MessageBox(this, kBoxDeleteEnemy, this, CardText("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE").c_str(),
                                   TextWithNickname("GAME_UI_USERINFO_MSG_DELETE_ENEMY_CONTENT").c_str(),
                                   kCardOkCancelBox);
  } else {
    AddRelation(Relation::kEnemy);
  }
}

// Here both directions ask first: ending the service under kBoxDeleteGuard, hiring under kBoxHire,
// where his price is named before anything is sent.
void CGameUI_Dialog_UserInfo::OnGuardButton(CCObject*, unsigned int) {
  if (m_stRoleInfo.is_bodyguard != 0) {
    CGameUI_messagebox::MessageBox(this, kBoxDeleteGuard, this, CardText("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE").c_str(),
                                   TextWithNickname("GAME_UI_USERINFO_MSG_DELETE_PROTECTER_CONTENT").c_str(),
                                   kCardOkCancelBox);
    return;
  }
  const std::string text = FormatCardText("GAME_UI_USERINFO_MSG_HIRE_CONFIRM_CONTENT",
                                          {m_stRoleInfo.brokerage_price, m_nMaxBodyguards, GetMyProtectorLimit()});
  CGameUI_messagebox::MessageBox(this, kBoxHire, this, CardText("GAME_UI_USERINFO_MSG_HIRE_CONFIRM_TITLE").c_str(),
                                 text.c_str(), kCardOkCancelBox);
}

void CGameUI_Dialog_UserInfo::OnEmployerButton(CCObject*, unsigned int) {
  if (m_stRoleInfo.is_hirer != 0) {
    const std::string text = FormatCardText("GAME_UI_USERINFO_MSG_GOT_MONEY", {m_stRoleInfo.brokerage_price}) +
                             TextWithNickname("GAME_UI_USERINFO_MSG_RESIGN_CONTENT");
    CGameUI_messagebox::MessageBox(this, kBoxResign, this, CardText("GAME_UI_VIGOUR_LAB_ARE_YOU_SURE").c_str(),
                                   text.c_str(), kCardOkCancelBox);
    return;
  }
  // This box offers my own service, so it starts with my price and has a third button for changing
  // it. The price is read at each press, so a changed one shows the next time the box opens.
  const std::string text = FormatCardText("GAME_UI_USERINFO_MSG_PRESENT_PRICE", {g_nMyBrokeragePrice}) +
                           CardText("GAME_UI_USERINFO_MSG_BE_HIRED_CONFIRM_CONTENT");
  const std::string ok = CardText("GAME_MSG_OK");
  const std::string cancel = CardText("GAME_MSG_CANCEL");
  const std::string change = CardText("GAME_UI_USERINFO_MSG_BE_HIRED_CONFIRM_CHANGE_PRICE_BTN");
  CGameUI_messagebox::MessageBoxCustom(this, kBoxBeHired, this,
                                       CardText("GAME_UI_USERINFO_MSG_BE_HIRED_CONFIRM_TITLE").c_str(), change.c_str(),
                                       cancel.c_str(), ok.c_str(), 0, text.c_str(), false);
}

void CGameUI_Dialog_UserInfo::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  CGameUI_Dialog_normalDialog::OnMsgBoxResult(box, button, tag, jump);
  // Must stand before the test for kCardConfirmed, which would drop the -1. The tag is compared
  // too, so a -1 from another box goes no further. It is unrelated to kBoxDownload, which is -1 as
  // a tag.
  if (tag == kBoxBeHired && button == kCardChangePrice) {
    SScreenArgs args;
    args.id = m_stRoleInfo.uid;
    args.text = m_stRoleInfo.nick_name;
    PushScreen(kScreenBrokeragePrice, args, 0);
    return;
  }
  if (button != kCardConfirmed) return;
  // From here the box was confirmed, and the tag alone tells which question it answered. Plain
  // notices such as kBoxRelationError, kBoxNoChallengeLevel or tag 0 end in the default case.
  switch (tag) {
    case kBoxDeleteFriend:
      DeleteRelation(Relation::kFriend);
      break;
    case kBoxDeleteEnemy:
      DeleteRelation(Relation::kEnemy);
      break;
    case kBoxDeleteGuard:
      DeleteRelation(Relation::kBodyguard);
      break;
    case kBoxResign:
      DeleteRelation(Relation::kHirer);
      break;
    case kBoxHire:
      ConfirmHire();
      break;
    // New requests name my side of the tie: offering myself goes out as kBodyguard, hiring him as
    // kHirer through ConfirmHire. Deletions name his side instead, so kBoxDeleteGuard ends
    // kBodyguard, the tie behind is_bodyguard.
    case kBoxBeHired:
      AddRelation(Relation::kBodyguard);
      break;
    case kBoxChallengeGuard:
      StartArenaChallenge();
      break;
    case kBoxDownload:
      CCampaignLevelEntry::GetSharedInstance()->OnDownload(nullptr, 0);
      break;
    case kBoxBuyChallenge:
      BuyChallenge();
      break;
    default:
      break;
  }
}

void CGameUI_Dialog_UserInfo::ConfirmHire() {
  std::vector<SWebSaveRelationInfo> guards;
  if (SWebSavePlayerData* mine = GLI_GetPlayerSave()) mine->GetRelations(Relation::kBodyguard, &guards);
  // Counts the bodyguards in my record. With m_nMaxBodyguards at 5, four entries let the request
  // go out and five bring the notice. Without my record the vector stays empty and the request
  // goes out.
  if (static_cast<int32_t>(guards.size()) >= m_nMaxBodyguards) {
    CGameUI_messagebox::MessageBox(this, kBoxRelationError, this, CardText("GAME_UI_RECHARGE_LAB_MSG_TIPS").c_str(),
                                   CardText("GAME_UI_USERINFO_CANNOT_HIRE_BODYGUARD").c_str(), kCardOkBox);
    return;
  }
  AddRelation(Relation::kHirer);
}

void CGameUI_Dialog_UserInfo::AddRelation(int32_t type) {
  std::string body;
  // The three applications carry a mail with his name, my name and a title, while an enemy entry
  // goes out with an empty body. An unknown type leaves before the shared request is touched.
  switch (type) {
    case Relation::kFriend:
      CheckedFormat(&body, CardText("GAME_UI_APPLY_FRIEND_CONTENT").c_str(),
                    {m_stRoleInfo.nick_name, m_szMyNickname, CardText("GAME_UI_USERINFO_FRIEND_TITLE")});
      break;
    case Relation::kEnemy:
      break;
    case Relation::kBodyguard:
      CheckedFormat(&body, CardText("GAME_UI_APPLY_BODYGUARD_CONTENT").c_str(),
                    {m_stRoleInfo.nick_name, m_szMyNickname, CardText("GAME_UI_USERINFO_BODYGUARD_APPLY")});
      break;
    case Relation::kHirer:
      CheckedFormat(&body, CardText("GAME_UI_APPLY_EMPLOYER_CONTENT").c_str(),
                    {m_stRoleInfo.nick_name, m_szMyNickname, CardText("GAME_UI_USERINFO_HIRE_APPLY")});
      break;
    default:
      return;
  }
  CGameHttp_Build_Relation* request = CGameHttp_Build_Relation::GetSharedInstance();
  // The request object is shared, so a press while one is pending is ignored. The type is
  // remembered only after this check: set earlier, the reply still on its way would be taken for
  // the new type.
  if (request->IsPending()) return;
  m_nPendingRelationType = type;
  ShowHttpWaiting(1);
  request->SetRelationType(type);
  request->SetTargetUid(m_stRoleInfo.uid);
  request->SetMailBody(body);
  request->SetSuccessNotification(CGameHttp_Build_Relation::kSuccessNotification);
  request->SetFailNotification(CGameHttp_Build_Relation::kFailNotification);
  if (!request->Request()) ShowHttpWaiting(0);
}

void CGameUI_Dialog_UserInfo::DeleteRelation(int32_t type) {
  CGameHttp_Delete_Relation* request = CGameHttp_Delete_Relation::GetSharedInstance();
  // The same order as in AddRelation, on a request object of its own: first the check, then the
  // type, which OnDeleteRelation uses for the record, the toast and the flag.
  if (request->IsPending()) return;
  ShowHttpWaiting(1);
  m_nPendingRelationType = type;
  // My record loses the entry only once the server has ended it.
  request->SetRelationType(type);
  request->SetTargetUid(m_stRoleInfo.uid);
  request->SetSuccessNotification(CGameHttp_Delete_Relation::kSuccessNotification);
  request->SetFailNotification(CGameHttp_Delete_Relation::kFailNotification);
  if (!request->Request()) ShowHttpWaiting(0);
}

void CGameUI_Dialog_UserInfo::ShowRelationError(int32_t code) {
  char text[CUITexts::kBufferSize];
  // The reply's code serves directly as the id of the text. sizeof gives the whole buffer because
  // text is an array here, not a pointer.
  GetUITextById(text, sizeof text, code);
  CGameUI_messagebox::MessageBox(this, kBoxRelationError, this, CardText("GAME_UI_RECHARGE_LAB_MSG_TIPS").c_str(), text,
                                 kCardOkBox);
}

void CGameUI_Dialog_UserInfo::OnBuildRelation(CCObject*) {
  ShowHttpWaiting(0);
  const int32_t code = CGameHttp_Build_Relation::GetSharedInstance()->GetCode();
  // A reply can arrive and still carry an error; the flags in m_stRoleInfo then stay as they were
  // and the card is not redrawn.
  if (code != 0) {
    ShowRelationError(code);
    return;
  }
  // An enemy entry takes effect with this reply, so the flag is set and the rebuild gives the
  // button its removing caption. The other types have only sent an application: their flags stay
  // unset and the buttons keep the adding caption.
  if (m_nPendingRelationType == Relation::kEnemy) {
    ShowToastText(TextWithNickname("GAME_UI_ADD_ENEMY_OK"));
    m_stRoleInfo.is_enmey = 1;
    BuildCard();
  } else {
    ShowTextToast("GAME_UI_USERINFO_SEND_APPLY_OK");
  }
}

void CGameUI_Dialog_UserInfo::OnBuildRelationTimeOut(CCObject*) {
  ShowHttpWaiting(0);
  const int32_t code = CGameHttp_Build_Relation::GetSharedInstance()->GetCode();
  // With a code of 0 there is nothing to explain, so only the waiting display ends.
  if (code != 0) ShowRelationError(code);
}

void CGameUI_Dialog_UserInfo::OnDeleteRelation(CCObject*) {
  ShowHttpWaiting(0);
  const int32_t code = CGameHttp_Delete_Relation::GetSharedInstance()->GetCode();
  if (code != 0) {
    ShowRelationError(code);
    return;
  }
  // Changes my local record at once, so that after a dismissed bodyguard ConfirmHire already
  // counts one fewer.
  if (SWebSavePlayerData* mine = GLI_GetPlayerSave()) mine->RemoveRelation(m_stRoleInfo.uid, m_nPendingRelationType);
  // One row for each relation type, in the order of the types, so a type's row is type - 1. Type
  // 3, the bodyguard, uses done[2]: its toast is shown and is_bodyguard is cleared through the
  // member pointer. A new type needs a row here and a wider range check below.
  const struct {
    const char* toast;
    uint8_t SUserRoleInfo::*flag;
  } done[4] = {{"GAME_UI_USERINFO_POP_MSG_DELETE_FRIEND_SUCCESS", &SUserRoleInfo::is_friend},
               {"GAME_UI_USERINFO_POP_MSG_DELETE_ENEMY_SUCCESS", &SUserRoleInfo::is_enmey},
               {"GAME_UI_USERINFO_POP_MSG_DELETE_PROTECTER_SUCCESS", &SUserRoleInfo::is_bodyguard},
               {"GAME_UI_USERINFO_POP_MSG_DELETE_HIRER_SUCCESS", &SUserRoleInfo::is_hirer}};
  // Keeps the index within 0 to 3; with a type outside the range the card is only redrawn.
  if (m_nPendingRelationType >= Relation::kFriend && m_nPendingRelationType <= Relation::kHirer) {
    ShowTextToast(done[m_nPendingRelationType - 1].toast);
    m_stRoleInfo.*done[m_nPendingRelationType - 1].flag = 0;
  }
  // The flag is 0 by now, so the rebuilt button offers to add the relation again.
  BuildCard();
}

void CGameUI_Dialog_UserInfo::OnDeleteRelationTimeOut(CCObject*) {
  ShowHttpWaiting(0);
  const int32_t code = CGameHttp_Delete_Relation::GetSharedInstance()->GetCode();
  if (code != 0) ShowRelationError(code);
}

void CGameUI_Dialog_UserInfo::PollRelationLists(float) {
  // Step 4 means that all four lists are in; it would also lie past the end of both arrays. On a
  // later return to the card onEnter starts the timer again, and its first tick ends it here.
  if (m_nRelationListStep >= 4) {
    unschedule(schedule_selector(CGameUI_Dialog_UserInfo::PollRelationLists));
    return;
  }
  // This list has been asked for already; OnRelationList has to raise the step before the next one
  // can go out.
  if (m_bRelationListSent[m_nRelationListStep]) return;
  CGameHttp_Get_Relation_List* request = CGameHttp_Get_Relation_List::GetSharedInstance();
  // Another screen may be waiting on the same shared request, and its relation type must not be
  // overwritten before the reply. This tick passes and the next one tries again.
  if (request->IsPending()) return;
  request->SetRelationType(kCardRelationPollOrder[m_nRelationListStep]);
  request->SetSuccessNotification(CGameHttp_Get_Relation_List::kSuccessNotification);
  request->SetFailNotification(CGameHttp_Get_Relation_List::kFailNotification);
  // Marked only when the request really went out, so one that could not be sent is tried again
  // half a second later. In the normal run step 0 asks for the bodyguards, the reply makes it step
  // 1, and the next tick asks for the enemies.
  if (request->Request()) m_bRelationListSent[m_nRelationListStep] = true;
}

void CGameUI_Dialog_UserInfo::OnRelationList(CCObject*) {
  // Nothing is taken from the list here: the handler only checks the reply and moves the sequence
  // on.
  CGameHttp_Get_Relation_List* request = CGameHttp_Get_Relation_List::GetSharedInstance();
  // Only the answer to the list this card asked for moves the sequence on.
  if (m_nRelationListStep >= 4 || !m_bRelationListSent[m_nRelationListStep] ||
      request->GetRelationType() != kCardRelationPollOrder[m_nRelationListStep]) {
    return;
  }
  const int32_t code = request->GetCode();
  if (code != 0) {
    ShowRelationError(code);
    return;
  }
  ++m_nRelationListStep;
}

void CGameUI_Dialog_UserInfo::OnRelationListTimeOut(CCObject*) {}

// Checks in a fixed order: the mode, the level data of this client, an open level, then the price.
// A client at level version 1 facing a player with game_lvl 2 or more is offered the download,
// before any level is drawn.
void CGameUI_Dialog_UserInfo::OnChallengeButton(CCObject*, unsigned int) {
  if (m_nMode != kModeChallenge && m_nMode != kModeRevenge) return;
  if (ClientLevelVersion() == 1 && m_stRoleInfo.game_lvl >= 2) {
    const int32_t size = g_FormulaConstants.n_DataPackage2_Size;
    CGameUI_messagebox::MessageBox(
        this, kBoxDownload, this, CardText("GAME_MSG_TITLE_ARE_YOU_SURE").c_str(),
        FormatCardText("GAME_UI_LOBBY_CAMPAIGN_DOWNLOAD_RESOURCE_LEVEL2", {size}).c_str(), kCardOkCancelBox);
    return;
  }
  // The level is drawn before anything is bought, so that nothing is paid
  // for a challenge that cannot start.
  m_nChallengeLevel = GetRandomArenaChallengeLevel(RecordTables(), *s_pCardQueries);
  // The drawn level stays in m_nChallengeLevel while boxes, purchase and reply run their course,
  // so the level played is the one found open here. A negative result ends the attempt before any
  // payment.
  if (m_nChallengeLevel < 0) {
    GameLog("Warning: CGameUI_Dialog_UserInfo::OnChallengeButton() no arena challenge level is open");
    PlayUISound(kCardErrorSound);
    CGameUI_messagebox::MessageBox(this, kBoxNoChallengeLevel, this, CardText("GAME_UI_RECHARGE_LAB_MSG_TIPS").c_str(),
                                   CardText("GAME_UI_USERINFO_NO_CHALLENGE_LEVEL").c_str(), kCardOkBox);
    return;
  }
  // A price of 0 goes straight on. A price of 20 takes the long way through the purchase box,
  // BuyChallenge, its reply and the next tick, and then reaches the same ConfirmChallenge.
  if (m_nChallengePrice < 1) {
    ConfirmChallenge();
    return;
  }
  OfferChallengePurchase();
}

// Chooses between three boxes by my VIP level and the purchases already made: the offer to buy,
// the notice that the limit is reached, or the hint at a higher level. Only the first can lead to
// a payment. Without my record nothing opens.
void CGameUI_Dialog_UserInfo::OfferChallengePurchase() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  const int32_t vip = mine->m_Role.m_nVIPLevel;
  SVIPDesc row;
  int32_t limit = 0;
  // The table is asked only for VIP level 1 and up, and the row is used only when it was found. In
  // the other cases the limit stays 0, which is treated as no purchases at all.
  if (vip >= 1 && FillVIPDesc(RecordTables(), vip, &row) == kTableOk) limit = row.GetArenaChallengeBuyLimit();
  const int32_t bought = mine->m_Role.m_nArenaFightsBought;
  // A negative limit means no cap. With a limit of 3, two purchases so far still open the offer
  // and three lead to the notice below; with -1 the offer opens whatever the count.
  if (vip >= 1 && limit != 0 && (limit < 0 || bought < limit)) {
    const std::string second = FormatCardText("GAME_UI_LOBBY_ARENA_DLG_MSG_VIP2", {1});
    CGameUI_messagebox::MessageBoxBuyWithIcon(this, kBoxBuyChallenge, this,
                                              CardText("GAME_UI_LOBBY_ARENA_DLG_TITLE").c_str(),
                                              CardText("GAME_UI_LOBBY_ARENA_DLG_MSG_VIP1").c_str(), m_nChallengePrice,
                                              true, second.c_str(), 0, nullptr);
    return;
  }
  // A positive limit gets here only when it is used up. Tag 0 has no case in OnMsgBoxResult, so
  // confirming this notice starts nothing.
  if (vip >= 1 && limit > 0) {
    CGameUI_messagebox::MessageBox(this, 0, this, CardText("GAME_UI_LOBBY_ARENA_DLG_TITLE_BUY_LIMIT").c_str(),
                                   CardText("GAME_UI_LOBBY_ARENA_DLG_MSG_BUY_LIMIT").c_str(), kCardOkBox);
    return;
  }
  // No VIP level (the record's -1 counts as 0) or a level that buys none:
  // the next level up is named.
  const int32_t next = (vip > 0 ? vip : 0) + 1;
  // VIP level -1 names level 1, and level 2 with a limit of 0 names level 3.
  const std::string second = FormatCardText("GAME_UI_LOBBY_ARENA_DLG_MSG_NORMAL2", {next});
  CGameUI_messagebox::MessageBox(this, 0, this, CardText("GAME_UI_LOBBY_ARENA_DLG_TITLE").c_str(),
                                 CardText("GAME_UI_LOBBY_ARENA_DLG_MSG_NORMAL1").c_str(), kCardOkBox, true,
                                 second.c_str());
}

void CGameUI_Dialog_UserInfo::BuyChallenge() {
  CGameHttp_arena_BuyChallenge* request = CGameHttp_arena_BuyChallenge::GetSharedInstance();
  if (request->IsPending()) return;
  ShowHttpWaiting(1);
  // The flag prevents a second registration when an earlier purchase could not be sent and left
  // its observer in place. Registering comes before Request, so the reply cannot be missed.
  if (!m_bBuyObserved) {
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameUI_Dialog_UserInfo::svrReply_BuyChallenge), kBuyChallengeEvent, nullptr);
    m_bBuyObserved = true;
  }
  // The price sent is the one the purchase box showed.
  request->SetPayPoint(m_nChallengePrice);
  request->SetSuccessNotification(kBuyChallengeEvent);
  if (!request->Request()) ShowHttpWaiting(0);
}

void CGameUI_Dialog_UserInfo::svrReply_BuyChallenge(CCObject*) {
  ShowHttpWaiting(0);
  // The observer goes with each reply, good or bad, and the flag with it, so that the next
  // purchase registers afresh.
  CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kBuyChallengeEvent);
  m_bBuyObserved = false;
  CGameHttp_arena_BuyChallenge* request = CGameHttp_arena_BuyChallenge::GetSharedInstance();
  const int32_t code = request->GetCode();
  // On an error m_bChallengeBought stays false, so no challenge follows. The code supplies the
  // title and a general text the body; the box is given no owner, so its result does not come back
  // to OnMsgBoxResult.
  if (code != 0) {
    char title[CUITexts::kBufferSize];
    GetUITextById(title, sizeof title, code);
    CGameUI_messagebox::MessageBox(nullptr, 0, nullptr, title, CardText("GAMEHTTP_COMMON_SYS_ERR").c_str(),
                                   kCardOkBox);
    PlayUISound(kCardErrorSound);
    GameLog("Warning: CGameUI_Dialog_UserInfo::svrReply_BuyChallenge() code=%d, msg='%s'", code,
            request->GetMsg().c_str());
    return;
  }
  // Logged only past the error check, so a refused purchase is not counted as credits spent.
  const std::string label = "BuyChalleng=" + std::to_string(m_nChallengePrice);
  LogCardEvent("action_expend_credits", label.c_str());
  if (GLI_GetPlayerSave() == nullptr) {
    GameLog(
        "Error! CGameUI_Dialog_UserInfo::svrReply_BuyChallenge(), "
        "GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL");
    ShowTextToast("GAMEUI_SHELL_SYS_ERR");
    PlayUISound(kCardErrorSound);
  }
  LogCardEvent("action_challenge_buy", nullptr);
  // My credits and today's purchases are the server's, taken from this
  // reply by the request itself after this notification; nothing is
  // counted here. The next tick shows them and goes on.
  m_bChallengeBought = true;
  scheduleUpdate();
}

// The free path and the tick after a purchase meet here. A player who is my bodyguard is
// challenged only after one more question, whose OK reaches StartArenaChallenge through
// kBoxChallengeGuard.
void CGameUI_Dialog_UserInfo::ConfirmChallenge() {
  if (m_stRoleInfo.is_bodyguard != 0) {
    CGameUI_messagebox::MessageBox(this, kBoxChallengeGuard, this, CardText("GAME_MSG_TITLE_ARE_YOU_SURE").c_str(),
                                   CardText("GAME_MSG_TITLE_MSG_CHALLENGE_PROTECTER").c_str(), kCardOkCancelBox);
    return;
  }
  StartArenaChallenge();
}

void CGameUI_Dialog_UserInfo::StartArenaChallenge() {
  // Without a drawn level the shared room record is left untouched.
  if (m_nChallengeLevel < 0) return;
  // g_RoomInfo is global and may hold values from an earlier room, so Reset comes first. The
  // flags, name and modes are written after SetLevelAndPrepare, so they stand whatever that call
  // leaves in the record.
  g_RoomInfo.Reset();
  g_RoomInfo.m_nOwner = static_cast<int32_t>(GetLocalPSID());
  g_RoomInfo.SetLevelAndPrepare(m_nChallengeLevel);
  g_RoomInfo.m_uFlags |= kRoomFlagAimAssist;
  // The cast cuts the inverted mask to 16 bits. Only the named flags are cleared; the others, such
  // as the aim assist set above, keep their state.
  g_RoomInfo.m_uFlags &= static_cast<uint16_t>(~(kRoomFlagTeamBalance | kRoomFlagFriendlyFire | kRoomFlagLevelChoiceB));
  g_RoomInfo.SetName("ArenaChallenge");
  g_RoomInfo.SetPassword("");
  g_RoomInfo.m_uFlags &= static_cast<uint16_t>(~kRoomFlagLevelChoiceA);
  g_RoomInfo.m_eGameMode = kCardChallengeMode;
  g_RoomInfo.m_eCompetitionMode = kCardChallengeGroup;
  // A global setting, so the value holds beyond this card until something else writes it.
  g_GameSettings.m_nCurrentAIIQ = g_GameSettings.n_AIPlayer_MaxIQ;
  // The next screen gets a pointer into this card. pushScene keeps the current scene on the
  // director's stack, so m_stRoleInfo lives on while the new scene is shown; replacing the scene
  // instead could leave that pointer dangling. If no scene is made, the card simply stays in view.
  cocos2d::CCScene* next = GameUI_Dialog_SelectProtector::scene(m_nChallengeLevel, kCardChallengeMode, &m_stRoleInfo);
  if (next != nullptr) cocos2d::CCDirector::sharedDirector()->pushScene(next);
}
