// A game-server reply as a record request applies it: the first byte picks
// the request class, the rest is its reply's JSON, stored as the worker
// stores it and dispatched as the frame does, onto a fresh record of mine
// (the full record of the tests' fixtures, entered against the content's
// tables). Whatever the reply: my record stays mine, its lists within the
// cap, its balances within 0 and 2^31 - 1.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTables.h"
#include "FuzzTarget.h"
#include "RequestReplyNames.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_UpdateAvatar.h"
#include "net/requests/arena/CGameHttp_AIPlayerData.h"
#include "net/requests/arena/CGameHttp_AIProtectorData.h"
#include "net/requests/arena/CGameHttp_ArenaAutoMatch.h"
#include "net/requests/arena/CGameHttp_HeroRankTopN.h"
#include "net/requests/arena/CGameHttp_LobbyArena.h"
#include "net/requests/arena/CGameHttp_UserRoleInfo.h"
#include "net/requests/arena/CGameHttp_arena_BuyChallenge.h"
#include "net/requests/arena/CGameHttp_arena_BuyUnfreeze.h"
#include "net/requests/arena/CGameHttp_herorank_rewards.h"
#include "net/requests/fight/CGameHttp_SingleFightStart.h"
#include "net/requests/fight/CGameHttp_MultiFightStart.h"
#include "net/requests/fight/CGameHttp_ArenaChallengeStart.h"
#include "net/requests/fight/CGameHttp_ArenaDeathMatchStart.h"
#include "net/requests/fight/CGameHttp_SingleFightEnd.h"
#include "net/requests/fight/CGameHttp_MultiFightEnd.h"
#include "net/requests/fight/CGameHttp_ArenaChallengeEnd.h"
#include "net/requests/fight/CGameHttp_ArenaDeathMatchEnd.h"
#include "net/requests/fight/CGameHttp_fight_gift.h"
#include "net/requests/player/CGameHttp_SaveBag.h"
#include "net/requests/player/CGameHttp_SavePlayerState.h"
#include "net/requests/player/CGameHttp_SaveSetting.h"
#include "net/requests/player/CGameHttp_SaveUAVList.h"
#include "net/requests/player/CGameHttp_ConfirmNotice.h"
#include "net/requests/player/CGameHttp_UseGameTiredValue.h"
#include "net/requests/player/CGameHttp_prop_BuyStamina.h"
#include "net/requests/player/CGameHttp_SendAdsGetReward.h"
#include "net/requests/player/CGameHttp_use_consumable.h"
#include "net/requests/player/CGameHttp_freshGuide.h"
#include "net/requests/player/CGameHttp_Change_Brokerage_Price.h"
#include "net/requests/player/CGameHttp_BuyRevive.h"
#include "net/requests/prop/CGameHttp_BuyUAV.h"
#include "net/requests/prop/CGameHttp_EquipWeaponModifyPart.h"
#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"
#include "net/requests/prop/CGameHttp_Prop_PromoteDeal.h"
#include "net/requests/prop/CGameHttp_prop_BuyDeliver.h"
#include "net/requests/prop/CGameHttp_prop_addlvl.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_repair.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net/requests/prop/CGameHttp_prop_upgrade.h"
#include "net/requests/prop/CGameHttp_prop_upgrade_unfreeze.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseDraw.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseInfo.h"
#include "net/requests/event/CGameHttp_Event_luckyHhistory.h"
#include "net/requests/event/CGameHttp_Gashapon_Open.h"
#include "net/requests/event/CGameHttp_Gashapon_Query.h"
#include "net/requests/server/CGameHttp_Server_RankList.h"
#include "net/requests/server/CGameHttp_Server_SearchUid.h"
#include "net/requests/server/CGameHttp_freePSList.h"
#include "net/requests/server/CGameHttp_roomList.h"
#include "net/requests/chat/CGameHttp_Chat_FullList.h"
#include "net/requests/chat/CGameHttp_Chat_NewList.h"
#include "net/requests/chat/CGameHttp_Chat_Send.h"
#include "net/requests/news/CGameHttp_Msg_NewsContent.h"
#include "net/requests/news/CGameHttp_Msg_NewsList.h"
#include "net/requests/player/CGameHttp_Player_GetSignList.h"
#include "net/requests/player/CGameHttp_Player_GetSignGift.h"
#include "net/requests/player/CGameHttp_Player_GetOnlineGift.h"
#include "net/requests/player/CGameHttp_Player_lvlDownGift.h"
#include "net/requests/player/CGameHttp_GetContinueLoginGiftList.h"
#include "net/requests/player/CGameHttp_GetContinueLoginGift.h"
#include "net/requests/player/GameHttp_VIP_GiftInfo.h"
#include "net/requests/server/CGameHttp_Server_Heart.h"
#include "net/requests/mail/CGameHttp_Mail_Delete.h"
#include "net/requests/mail/CGameHttp_Mail_Get.h"
#include "net/requests/mail/CGameHttp_Mail_ListGet.h"
#include "net/requests/mail/CGameHttp_Mail_SendMessage.h"
#include "net/requests/mail/CGameHttp_Mail_UserReqConfirm.h"
#include "net/requests/relation/CGameHttp_Build_Relation.h"
#include "net/requests/relation/CGameHttp_Delete_Relation.h"
#include "net/requests/relation/CGameHttp_Get_Relation_List.h"
#include "net/requests/task/CGameHttp_Task_GetGift.h"
#include "net/requests/task/CGameHttp_Task_RefreshList.h"
#include "net/requests/task/CGameHttp_Task_UpdateTarget.h"
#include "net/requests/task/CGameHttp_UpdateAchievement.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/wire/CWireReader.h"

namespace {

// The value is 2^32 + 1, so it does not fit in 32 bits: code that cut a uid to 32 bits would turn
// it into 1, and the owner check at the end of an input would fail. The same constant goes to the
// account, to the enter request and into that check, so the three cannot drift apart.
constexpr int64_t kFuzzUid = 4294967297LL;

// Serves the cases that need no values set. It hands out the shared instance as it stands, so
// whatever an earlier input left in that object is still there. TRequest must convert to
// CGameHttpBase*, or the table in Cases does not compile.
template <class TRequest>
CGameHttpBase* Plain() {
  return TRequest::GetSharedInstance();
}

// The one item that both the buy and buy_uav cases purchase. Server id and merchandise id are
// deliberately the same number as buy_deliver passes, 100002. Fields not named here keep what
// SMSvrInfo gives them on construction.
SMSvrInfo Rifle() {
  SMSvrInfo info;
  info.m_nServerId = 100002;
  info.m_nMerchandiseId = 100002;
  info.m_nClass = 1;
  info.m_nGoldPrice = 800;
  return info;
}

// One row of the table: a label, and a function that prepares the request each time the row is
// picked. It holds a function and not a request pointer because the setup has to be repeated for
// every input.
struct SReplyCase {
  // Compared with fuzz::kRequestReplyNames at start-up and not used to pick a case; the pick goes
  // by position alone.
  const char* name;
  // The shared request, set up as a send of it would be.
  std::function<CGameHttpBase*()> request;
};

// The order of the rows is part of the input format, because the first byte selects by position
// modulo the row count. With these 76 rows byte 80 gives row 4, update_achieve; with a 77th row
// added the same byte would give row 3, task_get_gift. A new row therefore changes what saved
// inputs mean for bytes at or above the old count, and a row put in the middle shifts the lower
// ones too. Add the name at the same position in fuzz::kRequestReplyNames, or LLVMFuzzerInitialize
// fails its check.
const std::vector<SReplyCase>& Cases() {
  // Built once, on the first call. Building it touches no request, since the rows hold only
  // functions that have not run yet, so the table can be checked at start-up without setting any
  // request up.
  static const std::vector<SReplyCase> cases = {
      {"update_avatar",
       [] {
         // The lambda returns a pointer to the concrete class, and std::function converts it to
         // CGameHttpBase*. The other setup lambdas below rely on the same conversion.
         auto* request = CGameHttp_Account_UpdateAvatar::GetSharedInstance();
         request->SetAvatarUrl("https://avatars.zorvo.test/a.png");
         return request;
       }},
      {"task_update_target", Plain<CGameHttp_Task_UpdateTarget>},
      {"task_refresh_list", Plain<CGameHttp_Task_RefreshList>},
      {"task_get_gift",
       [] {
         auto* request = CGameHttp_Task_GetGift::GetSharedInstance();
         request->SetTaskId(3101);
         return request;
       }},
      {"update_achieve",
       [] {
         // This case has a second half: after the reply is dispatched, LLVMFuzzerTestOneInput
         // calls ApplyPendingRewards on this same shared instance, and only then looks at the
         // record.
         auto* request = CGameHttp_UpdateAchievement::GetSharedInstance();
         request->SetValues(20, 3, 1);
         return request;
       }},
      {"arena_lobby", Plain<CGameHttp_LobbyArena>},
      {"arena_auto_match", Plain<CGameHttp_ArenaAutoMatch>},
      {"arena_hero_rank", Plain<CGameHttp_HeroRankTopN>},
      {"arena_rank_gift", Plain<CGameHttp_herorank_rewards>},
      {"arena_buy_fight",
       [] {
         auto* request = CGameHttp_arena_BuyChallenge::GetSharedInstance();
         request->SetPayPoint(10);
         return request;
       }},
      {"arena_buy_unfreeze",
       [] {
         auto* request = CGameHttp_arena_BuyUnfreeze::GetSharedInstance();
         request->SetPayPoint(5);
         return request;
       }},
      {"get_file",
       [] {
         auto* request = CGameHttp_AIPlayerData::GetSharedInstance();
         // The instance lives as long as the process, so it is reset before the uid is added.
         // Otherwise uids from earlier inputs could add up, and the same bytes would meet a
         // different request depending on what ran before them.
         request->Reset();
         request->AddUid(1001);
         return request;
       }},
      {"get_file_protector",
       [] {
         auto* request = CGameHttp_AIProtectorData::GetSharedInstance();
         // Reset for the same reason as in get_file: AddUid adds to an object that earlier inputs
         // have already used.
         request->Reset();
         request->AddUid(1001);
         return request;
       }},
      {"get_base_file", Plain<CGameHttp_UserRoleInfo>},
      {"repair",
       [] {
         auto* request = CGameHttp_prop_repair::GetSharedInstance();
         request->SetPayGold(30);
         // The number 7001 comes back in upgrade, upgrade_ex, buy_deliver and gun_atth_equip, so
         // these cases all work with the same id. Change it in all of them together.
         request->SetUserPropId(7001);
         return request;
       }},
      {"upgrade",
       [] {
         auto* request = CGameHttp_prop_upgrade::GetSharedInstance();
         request->SetUpgradeInfo(7001, 1, 1, 2, 2, 0, 10, 0);
         return request;
       }},
      {"upgrade_unfreeze",
       [] {
         auto* request = CGameHttp_prop_upgrade_unfreeze::GetSharedInstance();
         request->SetPayPoint(5);
         return request;
       }},
      {"upgrade_ex",
       [] {
         auto* request = CGameHttp_prop_addlvl::GetSharedInstance();
         // The reset has to come first, because AddMaterial adds to the shared request while the
         // setters after it overwrite. The material, 7002, is a different id from the object,
         // 7001, so the request does not use an item up on itself.
         request->Reset();
         request->SetObject(7001);
         request->AddMaterial(7002);
         request->SetExp(200);
         request->SetCost(1200);
         return request;
       }},
      {"shop_list", Plain<CGameHttp_prop_shop_list>},
      {"buy",
       [] {
         auto* request = CGameHttp_prop_buy::GetSharedInstance();
         request->SetPurchase(Rifle(), 1, -1);
         return request;
       }},
      {"buy_uav",
       [] {
         auto* request = CGameHttp_BuyUAV::GetSharedInstance();
         // The same item and the same arguments as in the buy case, given to a different request
         // class, so the two cases differ in how the reply is applied and not in what was bought.
         request->SetPurchase(Rifle(), 1, -1);
         return request;
       }},
      {"buy_deliver",
       [] {
         auto* request = CGameHttp_prop_BuyDeliver::GetSharedInstance();
         request->SetDeliver(100002, 100002, 7001, 10);
         return request;
       }},
      {"gun_atth_equip",
       [] {
         auto* request = CGameHttp_EquipWeaponModifyPart::GetSharedInstance();
         request->SetPartChange(7001, 0, 60001, 0);
         return request;
       }},
      {"promote_deal",
       [] {
         auto* request = CGameHttp_Prop_PromoteDeal::GetSharedInstance();
         request->SetDeal(100003, 1);
         return request;
       }},
      {"group_exchange",
       [] {
         auto* request = CGameHttp_Prop_GroupExchange::GetSharedInstance();
         request->SetCode("ZORVO-SUPPLIES");
         return request;
       }},
      {"stage_fight_start", Plain<CGameHttp_SingleFightStart>},
      {"multi_fight_start", Plain<CGameHttp_MultiFightStart>},
      {"arena_fight_start", Plain<CGameHttp_ArenaChallengeStart>},
      {"arena_tangled_fight_start", Plain<CGameHttp_ArenaDeathMatchStart>},
      {"stage_fight_end", Plain<CGameHttp_SingleFightEnd>},
      {"multi_fight_end", Plain<CGameHttp_MultiFightEnd>},
      {"arena_fight_end", Plain<CGameHttp_ArenaChallengeEnd>},
      {"arena_tangled_fight_end", Plain<CGameHttp_ArenaDeathMatchEnd>},
      {"fight_gift", Plain<CGameHttp_fight_gift>},
      {"save_bag",
       [] {
         auto* request = CGameHttp_SaveBag::GetSharedInstance();
         request->SetBagKey(55);
         return request;
       }},
      {"save_state", Plain<CGameHttp_SavePlayerState>},
      {"save_setting", Plain<CGameHttp_SaveSetting>},
      {"save_uavs",
       [] {
         auto* request = CGameHttp_SaveUAVList::GetSharedInstance();
         // Emptied before Add, so that the request carries this one unit however many inputs have
         // picked the case before.
         request->Clear();
         SSupportUnitSave unit;
         unit.m_nMerchandiseId = 100040;
         unit.m_nReady = 2;
         request->Add(unit);
         return request;
       }},
      {"confirm_notice",
       [] {
         auto* request = CGameHttp_ConfirmNotice::GetSharedInstance();
         // Emptied before Add for the same reason as the list in save_uavs.
         request->Clear();
         request->Add(1, 1);
         return request;
       }},
      {"use_fatigue",
       [] {
         auto* request = CGameHttp_UseGameTiredValue::GetSharedInstance();
         request->Set(101, 100);
         return request;
       }},
      {"fill_power",
       [] {
         auto* request = CGameHttp_prop_BuyStamina::GetSharedInstance();
         request->SetPayPoint(20);
         return request;
       }},
      {"share_gift", Plain<CGameHttp_SendAdsGetReward>},
      {"use_consumable",
       [] {
         auto* request = CGameHttp_use_consumable::GetSharedInstance();
         request->SetConsumable(100021, 1);
         return request;
       }},
      {"update_guide",
       [] {
         auto* request = CGameHttp_freshGuide::GetSharedInstance();
         request->SetGuideStep(5);
         return request;
       }},
      {"change_brokerage_price",
       [] {
         auto* request = CGameHttp_Change_Brokerage_Price::GetSharedInstance();
         request->SetPrice(500);
         return request;
       }},
      {"buy_relive", Plain<CGameHttp_BuyRevive>},
      {"capsule_toy_info", Plain<CGameHttp_Gashapon_Query>},
      {"capsule_toy_draw",
       [] {
         auto* request = CGameHttp_Gashapon_Open::GetSharedInstance();
         // Count and free flag are both written on each pick, because the shared request would
         // otherwise keep the values of its last use.
         request->SetDrawCount(10);
         request->SetFreeDraw(0);
         return request;
       }},
      {"lucky_house_info", Plain<CGameHttp_Event_LuckyHouseInfo>},
      {"lucky_house_draw",
       [] {
         auto* request = CGameHttp_Event_LuckyHouseDraw::GetSharedInstance();
         request->SetGiftLevel(1);
         request->SetDrawCount(10);
         request->SetFreeDraw(0);
         return request;
       }},
      {"lucky_house_history", Plain<CGameHttp_Event_luckyHhistory>},
      {"room_list", Plain<CGameHttp_roomList>},
      {"free_ps_list", Plain<CGameHttp_freePSList>},
      {"rank_list", [] {
         auto* request = CGameHttp_Server_RankList::GetSharedInstance();
         request->SetRankType(3);
         request->SetRankCycle(2);
         request->SetRankStart(1);
         request->SetRankEnd(10);
         return request;
       }},
      {"search_uid", [] {
         auto* request = CGameHttp_Server_SearchUid::GetSharedInstance();
         request->SetSearchNickname("Vanguard");
         return request;
       }},
      {"chat_full_list", [] {
         auto* request = CGameHttp_Chat_FullList::GetSharedInstance();
         request->Set(1, 0);
         return request;
       }},
      {"chat_new_list", [] {
         auto* request = CGameHttp_Chat_NewList::GetSharedInstance();
         request->SetMode(0);
         return request;
       }},
      {"chat_send", [] {
         auto* request = CGameHttp_Chat_Send::GetSharedInstance();
         request->Set(1, 0, "hello");
         return request;
       }},
      {"news_list", Plain<CGameHttp_Msg_NewsList>},
      {"news_detail", [] {
         auto* request = CGameHttp_Msg_NewsContent::GetSharedInstance();
         request->SetNewsId(2);
         return request;
       }},
      {"get_sign_list", Plain<CGameHttp_Player_GetSignList>},
      {"get_sign_gift", [] {
         auto* request = CGameHttp_Player_GetSignGift::GetSharedInstance();
         request->SetWeekDay(2);
         return request;
       }},
      {"get_online_gift", Plain<CGameHttp_Player_GetOnlineGift>},
      {"lvl_down_gift", Plain<CGameHttp_Player_lvlDownGift>},
      {"login_gift_list", Plain<CGameHttp_GetContinueLoginGiftList>},
      {"get_login_gift", Plain<CGameHttp_GetContinueLoginGift>},
      {"vip_gift_info", Plain<GameHttp_VIP_GiftInfo>},
      {"heart", [] {
         auto* request = CGameHttp_Server_Heart::GetSharedInstance();
         request->SetBeats(2);
         return request;
       }},
      {"mail_list", [] {
         auto* request = CGameHttp_Mail_ListGet::GetSharedInstance();
         request->SetMailChannel("req");
         return request;
       }},
      {"mail_detail", [] {
         auto* request = CGameHttp_Mail_Get::GetSharedInstance();
         request->SetMailChannel("user");
         request->SetMailId(1);
         return request;
       }},
      {"mail_delete", [] {
         auto* request = CGameHttp_Mail_Delete::GetSharedInstance();
         request->SetMailChannel("user");
         // The id is passed as text here, while mail_detail and mail_confirm_req pass theirs as a
         // number.
         request->SetMailId("1");
         request->SetDeleteAll(0);
         return request;
       }},
      {"mail_confirm_req", [] {
         auto* request = CGameHttp_Mail_UserReqConfirm::GetSharedInstance();
         request->SetMailId(1);
         request->SetResult(1);
         return request;
       }},
      {"mail_send", [] {
         auto* request = CGameHttp_Mail_SendMessage::GetSharedInstance();
         // This is 2^32 + 2, one above kFuzzUid, so the mail goes to another player than the
         // record's owner. It too needs more than 32 bits. Both relation_add and relation_remove
         // target the same uid.
         request->SetDestUid(4294967298LL);
         request->SetDestNickname("Far");
         request->SetSubject("Hi");
         request->SetBody("There");
         return request;
       }},
      {"relation_get_list", [] {
         auto* request = CGameHttp_Get_Relation_List::GetSharedInstance();
         request->SetRelationType(1);
         return request;
       }},
      {"relation_add", [] {
         auto* request = CGameHttp_Build_Relation::GetSharedInstance();
         request->SetRelationType(1);
         request->SetTargetUid(4294967298LL);
         request->SetMailBody("Hi");
         return request;
       }},
      {"relation_remove", [] {
         auto* request = CGameHttp_Delete_Relation::GetSharedInstance();
         request->SetRelationType(1);
         request->SetTargetUid(4294967298LL);
         return request;
       }},
  };
  return cases;
}

// ZORVO_RECORD_FIXTURES has to be defined by the build as a path string. A file that cannot be
// opened raises no error here: the text comes back empty, and the check that the record entered is
// the first in this file that can notice it.
std::string FixtureRecord() {
  std::ifstream in(std::string(ZORVO_RECORD_FIXTURES) + "/server_enter_record.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The one path by which replies reach requests, used for the enter reply and for the fuzzed one
// alike. It takes the parsed reply over, so the caller must not use it afterwards. The steps
// depend on their order: Dispatch works on what StoreReply put in, and ClearCache has to wait
// until Dispatch is done with it.
void Deliver(CGameHttpBase* request, CWireReader::JsonPtr reply) {
  request->StoreReply(0, "", std::move(reply), "");
  request->Dispatch();
  // The request is shared and outlives this input, so it is cleared before it is used again.
  request->ClearCache();
}

}  // namespace

// libFuzzer calls this once, before the first input. It proves that the table of cases and the
// separate list of names agree row by row, then installs the content tables that records are
// entered against.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The counts are compared before the loop, since the loop runs to the size of Cases and would
  // read past the end of a shorter name list.
  fuzz::FuzzCheck(Cases().size() == fuzz::kRequestReplyCount, "the cases and their names differ");
  for (size_t i = 0; i < Cases().size(); ++i) {
    fuzz::FuzzCheck(std::string(Cases()[i].name) == fuzz::kRequestReplyNames[i], "the cases and their names differ");
  }
  // Only the address is passed, so the tables must live as long as records are being entered. This
  // has to happen before the first input delivers the fixture's record.
  SetRecordTables(&fuzz::ContentTables());
  return 0;
}

// Each input goes through two replies: the fixture's record is entered first so that there is
// something to change, then the picked request applies the fuzzed reply to it, and the result is
// checked. For example, the bytes 04 7B 7D pick row 4, update_achieve, and give it the empty
// object {} as its reply.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no case to pick, and size - 1 below would wrap round to the
  // largest size_t.
  if (size == 0) return 0;
  // 16u << 20 is 16777216 bytes, or 16 MiB. The object stands first so that its scope covers
  // parsing, both replies and, on the first input to get here, reading the fixture.
  fuzz::CAllocationLimit limit(16u << 20);
  // Read from disk once and kept as text. The text is parsed anew for each input, because Deliver
  // takes the parsed tree away.
  static const std::string record = FixtureRecord();
  CWireReader::JsonPtr reply = CWireReader::Parse(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  // Tested before the store is set up, so that input which is not JSON costs no more than the
  // parse.
  if (!reply) return 0;
  // Local to the call, so changes made to the record by one input do not reach the next. The
  // requests themselves are shared and do carry over, which is why the cases set them up again.
  CWebSaveSystem store;
  store.Init();
  // The account's uid and the enter request's uid are both in place before the fixture's reply is
  // dispatched, so that the record enters as the account's own.
  g_AccountInfo.m_nUid = kFuzzUid;
  CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
  enter->SetUid(kFuzzUid);
  Deliver(enter, CWireReader::Parse(record));
  SWebSavePlayerData* mine = store.GetMyOnlinePlayerDataPtr();
  // Tested before the fuzzed reply is delivered, so that a broken fixture is not mistaken for
  // damage done by the input.
  fuzz::FuzzCheck(mine != nullptr, "the fixture's record did not enter");

  // A byte has 256 values and 256 = 3 * 76 + 28, so rows 0 to 27 are reached by four byte values
  // each and the rest by three. Past 256 rows one byte could no longer reach them all.
  const SReplyCase& picked = Cases()[data[0] % Cases().size()];
  // The setup function runs here, after the record has entered and just before the reply is
  // stored, so nothing comes between the request's values and the reply that answers them.
  Deliver(picked.request(), std::move(reply));
  // Achievement rewards wait for the main thread's turn.
  CGameHttp_UpdateAchievement::GetSharedInstance()->ApplyPendingRewards();

  // Fetched again and not reused from above, because a reply may have replaced or removed the
  // record, and the old pointer would then say nothing about the present one.
  mine = store.GetMyOnlinePlayerDataPtr();
  // The null test stands first so that the uid is read only from a record that exists. The checks
  // after this one use mine freely and count on FuzzCheck not returning when its condition is
  // false.
  fuzz::FuzzCheck(mine != nullptr && mine->m_Role.m_nUid == kFuzzUid, "my record is gone or another's");
  // The limit comes from the reader's own constant, so the check follows if that changes. A list
  // of exactly that many entries still passes.
  const size_t cap = CPlayerRecordReader::kMaxListEntries;
  fuzz::FuzzCheck(mine->m_Guns.size() <= cap && mine->m_Armor.size() <= cap && mine->m_Props.size() <= cap &&
                      mine->m_Units.size() <= cap,
                  "a list past the cap");
  // A balance held in 32 bits that was raised past 2147483647 and wrapped would show up here as
  // well, since one more than that becomes -2147483648.
  fuzz::FuzzCheck(mine->m_Role.GetCoins() >= 0 && mine->m_Role.GetCredits() >= 0 && mine->m_Role.GetPop() >= 0,
                  "a balance below 0");
  return 0;
}
