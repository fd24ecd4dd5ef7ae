#pragma once
// The profile panel: a new account's user title, nickname (typed or drawn
// at random by the server), one of six portraits and, where offered, an
// invite code whose reward shows once the code is whole. The cover shows it
// while the account's info level is 0; a saved profile sends the cover on
// and closes the panel. Main thread only.
#include <cstdint>
#include <string>

#include "cocos2d/extensions/CCListViewDelegate.h"
#include "screens/framework/widgets/CTextBoxDelegates.h"
#include "screens/shell/GameUI_Shell_normalUI.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
namespace extension {
class CCListView;
}
}  // namespace cocos2d
class GameUI_TextBox;

class CGameUI_Shell_UpdateInfo : public GameUI_Shell_normalUI,
                                 public CTextBoxEnterPressDelegate,
                                 public CTextBoxChangeDelegate,
                                 public cocos2d::extension::CCListViewDelegate {
 public:
  // The panel's mark in g_nCurShellPanel.
  static constexpr int32_t kPanelMark = 3;
  static constexpr int kAvatarCount = 6;
  // The selection mark's tag in a portrait cell.
  static constexpr int kAvatarMarkTag = 789;
  // Byte limits of the boxes; the reward shows at exactly the code's length.
  static constexpr int kTitleBytes = 20;
  static constexpr int kNicknameBytes = 20;
  static constexpr int kInviteCodeBytes = 19;
  // The box that offers saving without a refused invite code.
  static constexpr int kBoxSkipInviteCode = 100;
  // Where a saved profile sends the cover.
  static constexpr int kProfileSavedState = 201;

  // Autoreleased; null when the panel cannot be made.
  static CGameUI_Shell_UpdateInfo* create();

  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void BuildPanel() override;
  void ClearPanel() override;
  void OnReturnButton() override;
  // Refused while the terms row is shown and not ticked, whichever way it
  // is reached (button, controller key, Return in the invite box).
  void OnConfirmButton() override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  void OnTextBoxEnterPressed() override;
  void OnTextBoxChanged() override;

  void CCListView_numberOfCells(cocos2d::extension::CCListView* listView,
                                cocos2d::extension::CCListViewDelegateData* data) override;
  void CCListView_cellForRow(cocos2d::extension::CCListView* listView,
                             cocos2d::extension::CCListViewDelegateData* data) override;
  void CCListView_didClickCellAtRow(cocos2d::extension::CCListView* listView,
                                    cocos2d::extension::CCListViewDelegateData* data) override;
  void CCListView_didScrollToRow(cocos2d::extension::CCListView*,
                                 cocos2d::extension::CCListViewDelegateData*) override {}

  void RequestRandomNickname();
  void SendUpdateInfo();
  // Marks the portrait's cell; an index without a cell changes nothing.
  void SelectAvatar(int index);
  void ToggleAgree();
  // The terms page on the configured site, in the system browser; nothing
  // opens without a site address.
  void OpenProtocolPage();

  void OnUpdateInfoReply(cocos2d::CCObject* request);
  void OnRequestTimeout(cocos2d::CCObject* request);
  void OnRandomNicknameReply(cocos2d::CCObject* request);
  void OnUseInviteCodeReply(cocos2d::CCObject* request);

  GameUI_TextBox* GetTitleBox() const { return m_pTitleBox; }
  GameUI_TextBox* GetNickBox() const { return m_pNickBox; }
  GameUI_TextBox* GetInviteBox() const { return m_pInviteBox; }
  cocos2d::extension::CCListView* GetAvatarList() const { return m_pAvatarList; }
  cocos2d::CCSprite* GetAgreeOff() const { return m_pAgreeOff; }
  cocos2d::CCSprite* GetAgreeOn() const { return m_pAgreeOn; }
  cocos2d::CCSprite* GetRewardIcon() const { return m_pRewardIcon; }
  cocos2d::CCLabelTTF* GetRewardName() const { return m_pRewardName; }
  cocos2d::CCNode* GetAgreeArea() const { return m_pAgreeArea; }
  cocos2d::CCNode* GetProtocolArea() const { return m_pProtocolArea; }
  cocos2d::CCNode* GetRandomButton() const { return m_pRandomBtn; }
  int GetAvatarId() const { return m_nAvatarId; }
  int GetAvatarCursor() const { return m_nAvatarCursor; }
  bool IsAgreed() const { return m_bAgree; }

 private:
  // A framed text box on the row at height y, after the label of the key.
  GameUI_TextBox* AddBoxRow(const char* labelKey, float y, float boxWidth, int maxBytes, const char* text);
  void AddAvatarRow(float y);
  void AddInviteRow(float y);
  void AddRewardNodes(float x, float y);
  void AddTermsRow(float y);
  void AddGamepadHint(float y);
  void AddObservers();
  void RemoveObservers();
  void MoveAvatarCursor(int step);
  void OnRandomButton(cocos2d::CCObject* sender, unsigned int event);
  void OnAgreeArea(cocos2d::CCObject* sender, unsigned int event);
  void OnProtocolArea(cocos2d::CCObject* sender, unsigned int event);

  GameUI_TextBox* m_pTitleBox = nullptr;
  GameUI_TextBox* m_pNickBox = nullptr;
  GameUI_TextBox* m_pInviteBox = nullptr;
  int32_t m_nAvatarId = -1;
  cocos2d::CCSprite* m_pAgreeOff = nullptr;
  cocos2d::CCSprite* m_pAgreeOn = nullptr;
  bool m_bAgree = false;
  cocos2d::CCSprite* m_pRewardIcon = nullptr;
  cocos2d::CCLabelTTF* m_pRewardName = nullptr;
  cocos2d::extension::CCListView* m_pAvatarList = nullptr;
  int32_t m_nAvatarCursor = -1;
  int32_t m_nAvatarCount = 0;
  cocos2d::CCNode* m_pAgreeArea = nullptr;
  cocos2d::CCNode* m_pProtocolArea = nullptr;
  cocos2d::CCNode* m_pRandomBtn = nullptr;
};
