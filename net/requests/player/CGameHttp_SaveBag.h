#pragma once
// "player/save_bag": one bag of my record as it is now ("bag_id" and its
// five slots, an empty slot -1). The server checks every slot names a piece
// I own of the slot's kind and keeps an empty one as -1, as my record then
// does.
#include <cstdint>

#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_SaveBag : public CGameHttpRecordRequest {
 public:
  static CGameHttp_SaveBag* GetSharedInstance() { return SharedInstance<CGameHttp_SaveBag>(); }
  // The bag by its key in my record (its slot number, 0 to 5).
  void SetBagKey(int32_t key) { m_nBagKey = key; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_SaveBag() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerSaveBag; }
  bool CanSend() override;
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nBagKey = -1;
  // The bag id sent, for the reply.
  int32_t m_nSentBagId = -1;
};
