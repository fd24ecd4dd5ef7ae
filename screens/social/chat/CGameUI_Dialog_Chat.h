#pragma once
// The lobby's chat window: the world channel, where every player's lines
// scroll by and the player shouts (free shouts first, then for the
// configured credits), and the private channel, where he talks to one
// partner at a time chosen in the partner picker (given by the opener,
// picked in the friend panel, typed by name, taken from a world line or met
// through his messages). New lines are polled every 5 s while the dialog is
// on stage. My chat uid is the login's; no conversation is asked for a
// partner below 1 or for myself. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/src/records/chat/CChatDialogView.h"
#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/extensions/CCTableViewDataSource.h"
#include "cocos2d/extensions/CCTableViewDelegate.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/framework/base/GameUI_friend_layer_delegate.h"
#include "screens/framework/widgets/CTextBoxDelegates.h"
#include "screens/social/chat/CChatPartners.h"
#include "screens/social/chat/CChatRowNodes.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class CMenuFriendPanel;
class GameUI_TextBox;
class GameUI_customBtn;
class GameUI_picker;

class CGameUI_Dialog_Chat : public CGameUI_Dialog_normalDialog,
                            public cocos2d::extension::CCTableViewDataSource,
                            public cocos2d::extension::CCTableViewDelegate,
                            public CTextBoxEnterPressDelegate,
                            public GameUI_friend_layer_delegate {
 public:
  static constexpr int kNodeTag = 507;
  enum EChannel { kChannelWorld = 1, kChannelPrivate = 2 };
  static constexpr float kPollSeconds = 5.0f;
  static constexpr float kCheckSeconds = 1.0f;
  static constexpr int kChatBytes = 500;
  static constexpr int kNameBytes = 20;
  static constexpr int kRowsBeforeReport = 50;
  static constexpr const char* kLookupEvent = "GAME_EVENT_RESPONSE_CHAT_SEARCH_UID";
  static constexpr const char* kLookupFailEvent = "GAME_EVENT_RESPONSE_CHAT_SEARCH_UID_FAIL";

  // The dialog in the remembered channel.
  static cocos2d::CCScene* scene();
  // With a partner (name, whole uid); open-private 1 also remembers the
  // private channel.
  static cocos2d::CCScene* scene(const char* name, int64_t uid, int openPrivate);
  static CGameUI_Dialog_Chat* create();
  // The channel the next dialog opens in (tests).
  static void ResetRememberedChannel();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  bool OnKeyUp(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox*, int, int, int) override {}
  void OnFriendLayerClosed(bool cancelled) override;
  void OnTextBoxEnterPressed() override;

  cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
  cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                        unsigned int idx) override;
  unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
  void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
  void scrollViewDidScroll(cocos2d::extension::CCScrollView*) override {}
  void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}

  void SwitchChannel(int channel);
  void OnWorldTab(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnPrivateTab(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnSendButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnFriendsButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnNameButton(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnRemovePartner(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void SetPrivateTarget(const std::string& name, int64_t uid);
  // The world line's sender as partner, looked up by his name.
  void ChooseWorldRowSender(const std::string& name);
  void SelectPartner(int index);
  void RefreshRows();

  int GetChannel() const { return m_nChannel; }
  int64_t GetMyChatUid() const { return m_nMine; }
  int64_t GetPartnerUid() const { return m_nPartnerUid; }
  const std::vector<SChatMessage>& GetWorldRows() const { return m_View.GetGlobalList(); }
  const std::vector<SChatMessage>& GetConversation() const { return m_View.GetPrivateList(); }
  const std::vector<SChatMessage>& GetShownRows() const { return m_ShownRows; }
  const std::vector<SChatMessage>& GetNewPrivate() const { return m_NewPrivate; }
  const CChatPartners& GetPartners() const { return m_Partners; }
  cocos2d::extension::CCTableView* GetTable() const { return m_pTable; }
  GameUI_picker* GetPicker() const { return m_pPicker; }
  GameUI_TextBox* GetChatInput() const { return m_pChatInput; }
  GameUI_TextBox* GetNameInput() const { return m_pNameInput; }
  GameUI_customBtn* GetSendButton() const { return m_pSendButton; }
  GameUI_customBtn* GetPaidSendButton() const { return m_pPaidSendButton; }
  GameUI_customBtn* GetFriendsButton() const { return m_pFriendsButton; }
  GameUI_customBtn* GetNameButton() const { return m_pNameButton; }
  GameUI_customBtn* GetWorldTab() const { return m_pWorldTab; }
  GameUI_customBtn* GetPrivateTab() const { return m_pPrivateTab; }
  cocos2d::CCLabelTTF* GetFreeShoutLabel() const { return m_pFreeShoutLabel; }
  cocos2d::CCLabelTTF* GetNewMessageLabel() const { return m_pNewMessageLabel; }
  CMenuFriendPanel* GetFriendPanel() const { return m_pFriendPanel; }
  cocos2d::CCSprite* GetUpArrow() const { return m_pUpArrow; }
  cocos2d::CCSprite* GetDownArrow() const { return m_pDownArrow; }

 private:
  void BuildTabs(float s);
  void BuildMessageArea(float s);
  void BuildInputRow(float s);
  void BuildPrivateControls(float s);
  void BuildPicker(float s);
  void AddFriendPanel(float s);
  void BuildPartnerRow(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnPartnerChosen(int index);
  void OnPartnerTouched(int index);
  void SelectCurrentPartner();
  void ShowPartnerControls();
  void RequestConversation();
  void RequestTargetUid();
  // True, the send no longer ours, when the search in flight was this dialog's.
  bool TakeLookupReply();
  void OnLookupReply(cocos2d::CCObject* request);
  void OnLookupFail(cocos2d::CCObject* request);
  void CheckPending(float dt);
  void Poll(float dt);
  void OnNewMessages(const std::vector<SChatMessage>& globals, const std::vector<SChatMessage>& privates);
  void BlinkArrows();
  void SendChat(const std::string& body);
  void OnSendDone(bool success, const std::string& body, int32_t freeBefore);
  void ShowFreeShouts();
  void ShowSendButtons();
  void ShowNotice(const std::string& text, const char* titleKey = "GAME_MSG_TITLE_NOTES");
  void ShowCodeText(int32_t code, const char* titleKey);
  void RemoveObservers();
  std::string ChatInputText() const;
  void SetChatPlaceholder(const std::string& text);

  CChatDialogView m_View;
  CChatPartners m_Partners;
  // Rendered rows kept through the table's reloads.
  CChatRowNodes m_RowNodes;
  std::vector<SChatMessage> m_ShownRows;
  // What m_ShownRows was gathered from.
  bool m_bShownRowsKept = false;
  uint64_t m_nShownChanges = 0;
  int64_t m_nShownPartnerUid = -1;
  std::vector<SChatMessage> m_NewPrivate;
  int32_t m_nChannel = -1;
  int64_t m_nMine = -1;
  std::string m_strMyNickname;
  int64_t m_nPartnerUid = -1;
  // The partner whose conversation was asked for last; a selection of him
  // again asks nothing.
  int64_t m_nAskedUid = -1;
  std::string m_strPartnerName;
  std::string m_strPreviousName;
  bool m_bTypedName = false;
  bool m_bConversationPending = false;
  bool m_bLookupPending = false;
  bool m_bPaidShout = false;
  int32_t m_nRowCount = kRowsBeforeReport;
  cocos2d::CCSize m_RowSize;
  std::string m_strOpeningName;
  int64_t m_nOpeningUid = 0;
  bool m_bOpenPrivate = false;

  cocos2d::CCNode* m_pPanel = nullptr;
  cocos2d::extension::CCTableView* m_pTable = nullptr;
  GameUI_TextBox* m_pChatInput = nullptr;
  GameUI_TextBox* m_pNameInput = nullptr;
  GameUI_picker* m_pPicker = nullptr;
  cocos2d::CCSprite* m_pUpArrow = nullptr;
  cocos2d::CCSprite* m_pDownArrow = nullptr;
  cocos2d::CCSprite* m_apMarks[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  GameUI_customBtn* m_pWorldTab = nullptr;
  GameUI_customBtn* m_pPrivateTab = nullptr;
  GameUI_customBtn* m_pSendButton = nullptr;
  GameUI_customBtn* m_pPaidSendButton = nullptr;
  GameUI_customBtn* m_pFriendsButton = nullptr;
  GameUI_customBtn* m_pNameButton = nullptr;
  cocos2d::extension::CCControl* m_pRemoveButton = nullptr;
  cocos2d::CCSprite* m_pNameFrame = nullptr;
  cocos2d::CCLabelTTF* m_pFreeShoutLabel = nullptr;
  cocos2d::CCLabelTTF* m_pNewMessageLabel = nullptr;
  CMenuFriendPanel* m_pFriendPanel = nullptr;
};
