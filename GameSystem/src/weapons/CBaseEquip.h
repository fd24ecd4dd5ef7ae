#pragma once
// A piece of equipment a fighter carries in battle, bound to its
// description and its holder.
#include <cstdint>
#include <memory>

#include "GameSystem/src/weapons/SBaseEquipDesc.h"

class IWeaponHolder;
struct SEquipInit;

class CBaseEquip {
 public:
  CBaseEquip() = default;
  virtual ~CBaseEquip() = default;
  CBaseEquip(const CBaseEquip&) = delete;
  CBaseEquip& operator=(const CBaseEquip&) = delete;

  // 0x80070057 for a missing or invalid init; CreateDesc's failure as it is.
  virtual int32_t Build(const SEquipInit* init, IWeaponHolder* holder);
  virtual int32_t Release();
  virtual int32_t CreateDesc(uint32_t equipId, IWeaponHolder* holder) = 0;
  virtual int GetKind() const = 0;
  virtual void Update(float dt) = 0;
  virtual const SBaseEquipDesc* GetDesc() const { return m_pDesc.get(); }
  virtual int UsesAutoReloadOption() const { return 0; }
  virtual int IsWeapon() const { return 0; }

  bool IsBuilt() const { return m_bBuilt != 0; }
  uint32_t GetEquipId() const { return m_dwEquipID; }
  int32_t GetLevel() const { return m_nLevel; }
  IWeaponHolder* GetHolder() const { return m_pHolder; }

 protected:
  IWeaponHolder* m_pHolder = nullptr;
  int32_t m_bBuilt = 0;
  uint32_t m_dwEquipID = 0xFFFFFFFFu;
  int32_t m_nLevel = 1;
  int32_t m_nValue = 1;
  std::unique_ptr<SBaseEquipDesc> m_pDesc;
};
