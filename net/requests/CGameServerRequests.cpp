#include "net/requests/CGameServerRequests.h"

#include "net/http/CMSvrInfoMng.h"
#include "net/requests/CGameHttp_Device_Init.h"
#include "net/requests/prop/CGameHttp_BuyUAV.h"

void CGameServerRequests::Refuse(const Completion& done) {
  if (done) done(false);
}

void CGameServerRequests::UseFatigue(int32_t, int32_t, Completion done) { Refuse(done); }

void CGameServerRequests::ConfirmNotices(const std::vector<SConfirmNoticeItem>&, Completion done) { Refuse(done); }

void CGameServerRequests::SaveSupportUnits(const std::vector<SSupportUnitSave>&, Completion done) { Refuse(done); }

void CGameServerRequests::BuySupportUnit(const SMSvrInfo& info, int32_t count, Completion done) {
  CGameHttp_BuyUAV::GetSharedInstance()->RequestBuy(info, count, std::move(done));
}

void CGameServerRequests::UpdateTaskTarget(int32_t, Completion done) { Refuse(done); }

void CGameServerRequests::RefreshTaskList(Completion done) { Refuse(done); }

void CGameServerRequests::FightStart(EFight, int32_t, Completion done) { Refuse(done); }

void CGameServerRequests::FightEnd(EFight, Completion done) { Refuse(done); }

void CGameServerRequests::SaveSetting(Completion done) { Refuse(done); }

bool CGameServerRequests::GetMerchInfo(SMSvrInfo* info, int32_t merchClass, int32_t merchandiseId) {
  return CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(info, merchClass, merchandiseId) == 1;
}

bool CGameServerRequests::GetClientDownloadUrl(std::string* url) {
  const std::string kept = CGameHttp_Device_Init::GetSharedInstance()->GetClientDownUrl();
  if (kept.empty()) return false;
  if (url) *url = kept;
  return true;
}
