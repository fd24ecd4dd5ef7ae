#pragma once
// An online-gift claim reply as the online-gift tab takes it: the text read
// by "player/get_online_gift" as the frame's dispatch does, onto a fresh
// record of mine with a ladder of 600 s and 1,800 s and 300 s counted, then
// the tab's reading of the gift and the day's next step. Whatever the
// reply: without a gift record the day stays as it was; with one the next
// step is one of the ladder's or none, and a reward shown is of a kind 0-4
// with a positive amount, a UTF-8 text within a bound and a plain picture
// name.
#include <string>

#include "CleanText.h"
#include "ContentTables.h"
#include "DeliveredReply.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/player/CGameHttp_Player_GetOnlineGift.h"
#include "net/wire/ApiNames.h"
#include "net/requests/prop/SSvrGiftInfo.h"
#include "net/wire/CWireReader.h"
#include "screens/rewards/notice/SOnlineGiftReward.h"

inline void FuzzNoticeOnline(const std::string& replyText) {
  constexpr int64_t kNoticeOnlineFuzzUid = 4294967299LL;
  constexpr size_t kNoticeOnlineTextBytes = 1100;
  if (!CWireReader::Parse(replyText)) return;
  SetRecordTables(&fuzz::ContentTables());
  CWebSaveSystem store;
  store.Init();
  g_AccountInfo.m_nUid = kNoticeOnlineFuzzUid;
  store.AddPlayerData(kNoticeOnlineFuzzUid, true);
  SWebSavePlayerData* mine = store.GetMyOnlinePlayerDataPtr();
  fuzz::FuzzCheck(mine != nullptr, "no record of mine to claim onto");
  if (mine == nullptr) return;
  mine->AddOnlineGift(600, ApiNames::Gift::kRecordCoins, 100, 0);
  mine->AddOnlineGift(1800, ApiNames::Gift::kRecordPops, 5, 0);
  int32_t* daily = mine->m_Role.m_anDaily;
  daily[SWebSaveRoleInfo::kOnlineLastGiftSeconds] = 0;
  daily[SWebSaveRoleInfo::kOnlineSeconds] = 300;

  CGameHttp_Player_GetOnlineGift* request = CGameHttp_Player_GetOnlineGift::GetSharedInstance();
  fuzz::DeliverReplyText(request, replyText);
  mine = store.GetMyOnlinePlayerDataPtr();
  fuzz::FuzzCheck(mine != nullptr, "my record is gone");
  if (mine == nullptr) return;
  daily = mine->m_Role.m_anDaily;
  if (request->GetCode() != ApiNames::kCodeOk || request->GetGiftInfo() == nullptr) {
    fuzz::FuzzCheck(daily[SWebSaveRoleInfo::kOnlineLastGiftSeconds] == 0 && daily[SWebSaveRoleInfo::kOnlineSeconds] == 300,
                    "a refused or giftless reply moved the day");
    request->ClearCache();
    return;
  }
  const int32_t next = mine->GetNextOnlineGiftSeconds(daily[SWebSaveRoleInfo::kOnlineLastGiftSeconds]);
  fuzz::FuzzCheck(next == 0 || next == 600 || next == 1800, "a next step outside the ladder");
  fuzz::FuzzCheck(daily[SWebSaveRoleInfo::kOnlineLastGiftSeconds] >= 0, "a negative step taken");

  SSvrGiftInfo gift;
  SOnlineGiftReward reward;
  if (ReadOnlineGiftReward(request->GetGiftInfo(), &gift, &reward)) {
    fuzz::FuzzCheck(gift.m_nGiftType >= 0 && gift.m_nGiftType <= 4, "a reward of an unknown gift type");
    fuzz::FuzzCheck(reward.kind == 0 || reward.kind == 1 || reward.kind == 2 || reward.kind == 4 || reward.kind == 255,
                    "a reward box kind out of range");
    fuzz::FuzzCheck(reward.amount >= 1, "a reward of nothing");
    const std::string text = OnlineGiftRewardText(reward);
    fuzz::FuzzCheck(text.size() <= kNoticeOnlineTextBytes && fuzz::IsCleanUtf8(text), "a reward text not shown whole");
    bool plain = reward.picture.size() > 4 && reward.picture.compare(reward.picture.size() - 4, 4, ".png") == 0;
    for (char c : reward.picture) plain = plain && c != '/' && c != '\\';
    fuzz::FuzzCheck(reward.picture.empty() || plain, "a reward picture that is no plain name");
  }
  request->ClearCache();
}
