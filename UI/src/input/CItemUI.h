#pragma once
// The keys over the throwable-item display ("ItemUI"): a tap on the item
// throws the selected one, the arrows tell the item widget to switch. The
// item widget shows the keys; outside normal play it cannot.
#include <cstdint>

#include "UI/src/hud/CBaseUI.h"

class CItemUI : public CBaseUI {
 public:
  CItemUI* AsItemUI() override { return this; }
  CItemUI();

  const char* GetName() const override { return "ItemUI"; }
  void BuildKeys() override;
  void UpdateNormal(float step) override;
  void UpdateCustomise(float step) override;
  int IsCustomisable() const override { return 1; }
  // The keys' handling while the local player lives.
  virtual void UpdateKeys();

  // Called by the item widget: showing is refused outside normal play,
  // hiding always taken.
  void SetItemKeyShown(int on) { ShowKey(m_uItemHash, on); }
  void SetLeftKeyShown(int on) { ShowKey(m_uLeftHash, on); }
  void SetRightKeyShown(int on) { ShowKey(m_uRightHash, on); }

 private:
  void ShowKey(uint32_t keyHash, int on);

  uint32_t m_uCustomHash;
  uint32_t m_uItemHash;
  uint32_t m_uLeftHash;
  uint32_t m_uRightHash;
};

// The item actions: throw the selected item (logged "battle_thorw" with its
// id when thrown), select the item to the left or right. Nothing without a
// local player.
void ItemUI_Throw();
void ItemUI_SelectLeft();
void ItemUI_SelectRight();
