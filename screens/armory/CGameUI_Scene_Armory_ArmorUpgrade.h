#pragma once
// The armour upgrade screen: my permanent armour pieces; a helmet's or a
// vest's defence (type 3) or a pair of shoes' move speed (type 4), chosen
// by the piece's "Armor.txt" type, upgraded on the shared panels. While it
// is open a finished timed armour upgrade holds at once. Main thread only.
#include "screens/armory/CArmoryUpgradeScene.h"

class CGameUI_Scene_Armory_ArmorUpgrade : public CArmoryUpgradeScene {
 public:
  static constexpr int kNodeTag = 206;

  static cocos2d::CCScene* scene(int propId);
  static CGameUI_Scene_Armory_ArmorUpgrade* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;

  // -1 none, 0 helmet, 1 vest (defence), 2 shoes (move speed).
  void UpdateUpgradeAttribute();
  int GetUpgradeAttribute() const { return m_eAttribute; }

 protected:
  void FillItems(SWebSavePlayerData* mine, std::vector<SWebSaveEquipBaseInfo*>* items) override;
  int32_t MerchandiseClass() const override { return 3; }
  bool GetAttribute(SWebSaveEquipBaseInfo* item, SAttribute* attribute) override;
  const char* LevelLineKey(int type) const override;
  const char* ListHintKey() const override { return "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_ARMOR"; }
  void OnPricesReady() override;
  const char* UpgradeEvent() const override;

 private:
  int m_eAttribute = -1;
};
