/*
 * Polls the keys over the item display in normal play and turns a release into a battle action or
 * a UI notification. All four keys start disabled; the item widget switches the item and arrow
 * keys through ShowKey, UpdateNormal only reads them, and UpdateCustomise turns them off so that
 * the drag key alone is left. The free functions at the end act straight on the local player and
 * need no CItemUI.
 */
#include "UI/src/input/CItemUI.h"

#include <cstdio>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CHudButtonUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "VoEngine/src/core/VoHashName.h"
#include "cocos2d/extensions/CCNotificationCenter.h"

namespace {

void Post(const char* name) {
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(name, nullptr);
}

}  // namespace

CItemUI::CItemUI()
    : m_uCustomHash(Engine::HashName("ItemUI_custom_btn")),
      m_uItemHash(Engine::HashName("ItemUI_Item_btn")),
      m_uLeftHash(Engine::HashName("ItemUI_leftbtn")),
      m_uRightHash(Engine::HashName("ItemUI_rightbtn")) {}

void CItemUI::BuildKeys() {
  for (const char* name : {"ItemUI_custom_btn", "ItemUI_Item_btn", "ItemUI_leftbtn", "ItemUI_rightbtn"}) {
    AddKey(name, "normal", 0);
    // Keys are switched by hash, so these literals must stay equal to those hashed in the
    // constructor.
    SetKeyEnabled(Engine::HashName(name), 0);
  }
}

void CItemUI::UpdateNormal(float) {
  SetKeyEnabled(m_uCustomHash, 0);
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player != nullptr && !player->IsDead()) UpdateKeys();
}

void CItemUI::UpdateKeys() {
  if (IsKeyReleased(m_uItemHash)) {
    BattleActionDown(kActionThrowItem);
    Post("GAME_EVENT_UI_FIGHT_ITEM_LIST_CLOSE");
  }
  // Both arrows post the same notification, which carries no direction, and two releases in one
  // step post it once.
  if (IsKeyReleased(m_uLeftHash) || IsKeyReleased(m_uRightHash)) {
    Post("GAME_EVENT_UI_FIGHT_ITEM_LIST_SWITCH");
  }
}

void CItemUI::UpdateCustomise(float) {
  SetKeyEnabled(m_uCustomHash, 1);
  SetKeyEnabled(m_uItemHash, 0);
  SetKeyEnabled(m_uLeftHash, 0);
  SetKeyEnabled(m_uRightHash, 0);
  DragByKey(m_uCustomHash);
}

void CItemUI::ShowKey(uint32_t keyHash, int on) {
  const CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  // Without a manager there is no mode to check, so the key is switched as asked.
  if (on == 1 && registry != nullptr && registry->GetMode() != 0) return;
  SetKeyEnabled(keyHash, on);
}

void ItemUI_Throw() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  CActorPlayer::SBattleItem item;
  if (player == nullptr || !player->GetSelectedBattleItem(&item)) return;
  // The item is read out before this call, so the logged id is the one selected at the throw even
  // if using it changes the selection. A result of 0 logs nothing.
  if (player->UseSelectedBattleItem() == 0) return;
  char label[16];
  std::snprintf(label, sizeof label, "%d", static_cast<int>(item.m_nItemId));
  CHudButtonUI::LogEvent("battle_thorw", label);
}

void ItemUI_SelectLeft() {
  if (CActorPlayer* player = CActorPlayer::GetLocalPlayer()) player->SelectPreviousBattleItem(true);
}

void ItemUI_SelectRight() {
  if (CActorPlayer* player = CActorPlayer::GetLocalPlayer()) player->SelectNextBattleItem(true);
}
