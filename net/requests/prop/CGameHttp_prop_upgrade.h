#pragma once
// "prop/upgrade": one upgrade attempt on one attribute of a gun or armour
// piece, paid in coins or credits, with the optional keep-level charge. The
// server draws the outcome: the reply's "result", "upgrade_cnt", "val_1"
// and "val_2" are what my record takes and what the toast shows, whatever
// the screen claimed when it sent. A code-0 reply counts the upgrade's
// quest event on success, applies the result and posts both upgrade
// events; the reply's balances win over the local deductions.
#include <cstdint>
#include <string>

#include "net/requests/prop/CArmoryRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_prop_upgrade : public CArmoryRequest {
 public:
  static CGameHttp_prop_upgrade* GetSharedInstance() { return SharedInstance<CGameHttp_prop_upgrade>(); }

  // Negative increments count as 0; a type outside 1..4 clears every field
  // and leaves the id at -1.
  void SetUpgradeInfo(int32_t userPropId, int32_t type, int32_t result, int32_t value1, int32_t value2,
                      int32_t payGold, int32_t payPoint, int32_t holdPoint);

  // The last reply's outcome as the server drew it (-1 before any).
  int32_t GetResult() const { return m_nReplyResult; }
  int32_t GetUpgradeCount() const { return m_nReplyCount; }
  int32_t GetValue1() const { return m_nReplyValue1; }
  int32_t GetValue2() const { return m_nReplyValue2; }
  // The text of the last outcome's toast and whether it told a success.
  const std::string& GetResultText() const { return m_strResultText; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_prop_upgrade() : CArmoryRequest(kWeaponUpgradeEvent, kArmorUpgradeEvent) {}
  const char* GetPath() const override { return ApiNames::Path::kPropUpgrade; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  void Clear();
  void ShowResult();

  int32_t m_nUserPropId = -1;
  int32_t m_nType = 0;
  int32_t m_nResult = 0;
  int32_t m_nValue1 = 0;
  int32_t m_nValue2 = 0;
  int32_t m_nPayGold = 0;
  int32_t m_nPayPoint = 0;
  int32_t m_nHoldPoint = 0;
  int32_t m_nReplyResult = -1;
  int32_t m_nReplyCount = 0;
  int32_t m_nReplyValue1 = 0;
  int32_t m_nReplyValue2 = 0;
  std::string m_strResultText;
};
