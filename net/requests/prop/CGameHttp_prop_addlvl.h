#pragma once
// "prop/upgrade_ex": one gun or armour piece raised one level by consuming
// other pieces of mine (the materials). The screen sends what it previewed:
// experience, refunds, cost and merged skills, which the server checks.
// Only a code-0 reply changes my record, from the reply's own values: my
// experience and level, coins and credits, the piece's level and skills,
// the extra upgrade steps the server drew; the materials go, and any bag
// slot that held one is emptied. Any other reply leaves my record as it was.
#include <cstdint>
#include <map>
#include <set>

#include "net/requests/prop/CArmoryRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_prop_addlvl : public CArmoryRequest {
 public:
  struct SValues {
    int32_t m_nType = 0;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
  };

  static CGameHttp_prop_addlvl* GetSharedInstance() { return SharedInstance<CGameHttp_prop_addlvl>(); }

  void Reset();
  void SetObject(int32_t userPropId) { m_nObject = userPropId; }
  void AddMaterial(int32_t userPropId) { m_Materials.insert(userPropId); }
  void SetSkill(int32_t type, int32_t value1, int32_t value2) { m_Skills[type] = {type, value1, value2}; }
  // Type 1 damage (PVE, PVP), 2 rate of fire, 3 defence, 4 move speed.
  void SetUpgrade(int32_t type, int32_t value1, int32_t value2) { m_Upgrades[type] = {type, value1, value2}; }
  void SetExp(int32_t experience) { m_nExp = experience; }
  void SetRefund(int32_t coins, int32_t credits) {
    m_nRefundCoins = coins;
    m_nRefundCredits = credits;
  }
  void SetCost(int32_t coins) { m_nCost = coins; }
  // Sends only with an object id of 1 or more and a material.
  bool Request() override;

  // Of the last code-0 reply: the experience granted and the steps drawn,
  // by upgrade type.
  int32_t GetGotExp() const { return m_nGotExp; }
  const std::map<int32_t, SValues>& GetDrawnSteps() const { return m_Drawn; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_prop_addlvl() : CArmoryRequest(kWeaponLevelUpEvent, kArmorLevelUpEvent) {}
  const char* GetPath() const override { return ApiNames::Path::kPropUpgradeEx; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nObject = 0;
  std::set<int32_t> m_Materials;
  std::map<int32_t, SValues> m_Skills;
  std::map<int32_t, SValues> m_Upgrades;
  int32_t m_nExp = 0;
  int32_t m_nRefundCoins = 0;
  int32_t m_nRefundCredits = 0;
  int32_t m_nCost = 0;
  int32_t m_nGotExp = 0;
  std::map<int32_t, SValues> m_Drawn;
};
