#pragma once
// The kill-signature dialog: the kill texts and kill sounds of the shop in
// two lists side by side, bought through the buyer, chosen for my record
// (which saves the player state), and previewed on my own killer's card.
// The lists are the merchandise cache's own: a later refresh shows on the
// next redraw. Main thread only.
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/util/items/CShopPriceListWait.h"

namespace cocos2d {
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_picker;
struct SMerchandiseDesc;

class CGameUI_Dialog_Signature : public CGameUI_Dialog_normalDialog, public CBuyerDelegate {
 public:
  static constexpr int kNodeTag = 102;
  // The buy box's own tag: the box carries no data, so the entry it is
  // about stays here, and only this tag may buy it.
  static constexpr int kBuyBoxTag = 1021;
  static constexpr int kTextClass = 7;
  static constexpr int kSoundClass = 8;

  CGameUI_Dialog_Signature() { setTag(kNodeTag); }
  ~CGameUI_Dialog_Signature() override;

  // A scene with a new dialog; without it when the dialog cannot be built.
  static cocos2d::CCScene* scene();
  static CGameUI_Dialog_Signature* create();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;

  // Buy or choose the entry of a list (a cell's button, a touched cell, key A).
  void OnChooseText(int index);
  void OnChooseSound(int index);
  // The picker's current cell changed (scrolling, keys up and down).
  void OnTextCellCentred(int index);
  void OnSoundCellCentred(int index);

  GameUI_picker* GetTextPicker() { return m_pTextPicker; }
  GameUI_picker* GetSoundPicker() { return m_pSoundPicker; }
  GameUI_customBtn* GetTestButton() { return m_pTestButton; }
  int GetCurrentText() const { return m_nCurrentText; }
  int GetCurrentSound() const { return m_nCurrentSound; }
  bool IsTextListFocused() const { return m_bTextListFocused; }
  // The entry the open buy box is about, or null.
  const SMSvrInfo* GetBoxEntry() const { return m_bHasBoxEntry ? &m_BoxEntry : nullptr; }

 private:
  void BuildPicker(bool sound, float s);
  void BuildTestButton(float s);
  void BuildTextCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void BuildSoundCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void BuildCell(bool sound, cocos2d::extension::CCTableViewCell* cell, int index);
  void BuildCellContent(bool chosen, bool owned, const SMerchandiseDesc& row, GameUI_picker* picker,
                        cocos2d::extension::CCTableViewCell* cell, bool highlighted, float centre);
  void OnTextCellButton(cocos2d::CCObject* sender, unsigned int event);
  void OnSoundCellButton(cocos2d::CCObject* sender, unsigned int event);
  bool IsWhollyInPicker(cocos2d::CCNode* button, GameUI_picker* picker) const;
  void OnTestButton(cocos2d::CCObject* sender, unsigned int event);

  void Choose(bool sound, int index);
  void OnCellCentred(bool sound, int index);
  void AskToBuy(bool sound, const SMSvrInfo& entry, const SMerchandiseDesc& row);
  void FillLists();
  void FillList(bool sound);
  void RefreshPickers();
  void RedrawPicker(bool sound);
  void SendShopList();
  void StopShopListWait();
  void OnShopListReply(cocos2d::CCObject* object);
  void OnShopListFailed(cocos2d::CCObject* object);
  bool OnListKey(int key);

  const std::vector<SMSvrInfo>* ListOf(bool sound) const { return sound ? m_pSoundList : m_pTextList; }
  GameUI_picker* PickerOf(bool sound) const { return sound ? m_pSoundPicker : m_pTextPicker; }
  int& CurrentOf(bool sound) { return sound ? m_nCurrentSound : m_nCurrentText; }

  int m_nCurrentText = -1;
  int m_nCurrentSound = -1;
  bool m_bTextListFocused = true;
  GameUI_customBtn* m_pTestButton = nullptr;
  GameUI_picker* m_pTextPicker = nullptr;
  GameUI_picker* m_pSoundPicker = nullptr;
  const std::vector<SMSvrInfo>* m_pTextList = nullptr;
  const std::vector<SMSvrInfo>* m_pSoundList = nullptr;
  SMSvrInfo m_BoxEntry;
  bool m_bHasBoxEntry = false;
  CShopPriceListWait m_Prices{this};
};
