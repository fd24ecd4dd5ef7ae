#pragma once
// The friend panel: a narrow panel that slides in over a screen with the
// player's relations in four tabs (friends, enemies, bodyguards, hirers),
// a nickname filter, a search that sends a friendship application to the
// player found, and a pick of one listed player. A tab whose list is empty
// in my record asks the server for it once per selection. What a pick does
// is the owner's mode: open the player's card (mode 0), or hand him to the
// owner (mode 1), then also opening a private chat with him when asked.
// Picking my own row does nothing. While open the panel takes the keys of
// the scene base it stands on; they come back when it has slid out. While
// closed none of its widgets takes a touch. Other players' names and titles
// are shown cleaned and keyword-masked, as label texts. Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/CMenuFriendPanel.h"
#include "screens/framework/widgets/CTextBoxDelegates.h"

namespace cocos2d {
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_TextBox;
class GameUI_customBtn;
class GameUI_picker;

class CGameUI_friend_layer : public CMenuFriendPanel, public CTextBoxChangeDelegate {
 public:
  enum EMode { kModeOpenCard = 0, kModeHandToOwner = 1 };
  enum ESlide { kSlideFromAbove = 0, kSlideFromLeft = 1, kSlideFromRight = 2, kSlideFromBelow = 3 };
  static constexpr int kTabs = 4;
  static constexpr int kPanelZ = 350;
  static constexpr int kTouchBase = -478;
  static constexpr int kRowsInView = 6;
  static constexpr int kMaxNameBytes = 259;
  static constexpr int kNameBoxBytes = 20;
  static constexpr float kSlideInSeconds = 2.0f;
  static constexpr float kSlideInRest = 0.25f;
  static constexpr float kSlideOutSeconds = 1.0f;
  static constexpr float kPickFade = 0.5f;

  static constexpr const char* kListEvent = "GAME_EVENT_RESPONSE_GET_RELATION_LIST";
  static constexpr const char* kListFailEvent = "GAME_EVENT_RESPONSE_GET_RELATION_LIST_TIME_OUT";
  static constexpr const char* kSearchEvent = "GAME_EVENT_RESPONSE_SERVER_SEARCHUID";
  static constexpr const char* kSearchFailEvent = "GAME_EVENT_RESPONSE_SERVER_SEARCHUID_TIME_OUT";
  static constexpr const char* kApplyEvent = "GAME_EVENT_RESPONSE_BUILD_RELATION";

  // Built closed, with the friends tab current, added to the parent (the
  // running scene when null) at z-order 350. Autoreleased; null on failure.
  static CGameUI_friend_layer* create(cocos2d::CCNode* parent, int mode, GameUI_friend_layer_delegate* delegate,
                                      int closingValue, bool openChat, const cocos2d::CCSize& size, int slide);

  ~CGameUI_friend_layer() override;

  // The seam's operations. The position is the node's (its anchor's) while
  // the panel rests open.
  void SetPanelPosition(const cocos2d::CCPoint& point) override;
  void Open() override;
  void Close() override;
  bool IsOpen() const override { return m_bOpen; }
  std::string GetChosenNickname() const override { return m_strChosenNickname; }
  int64_t GetChosenUid() const override { return m_nChosenUid; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyUp(CUIKeyEvent* event) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnTextBoxChanged() override;

  // Tabs 1..4 (relation types); the next and previous with their key icons.
  void SelectTab(int32_t type);
  void StepTab(int step);
  void RefreshList();
  void RebuildList();
  void FocusRow(int row);
  void ChooseRow(int row);
  void OnSearchButton();

  void BuildRow(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int row);
  void OnTabButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnSearchPressed(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnLookButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBackdrop(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnOutsideCatcher(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnRelationListReply(cocos2d::CCObject* request);
  void OnRelationListFailed(cocos2d::CCObject* request);
  void OnSearchReply(cocos2d::CCObject* request);
  void OnSearchFailed(cocos2d::CCObject* request);
  void OnBuildRelationReply(cocos2d::CCObject* request);

  // State for tests and owners.
  int GetMode() const { return m_nMode; }
  int GetClosingValue() const { return m_nClosingValue; }
  int GetSlideDirection() const { return m_nSlide; }
  int32_t GetCurrentTab() const { return m_nCurrentTab; }
  int GetFocusedRow() const { return m_nFocusedRow; }
  const std::vector<SWebSaveRelationInfo>& GetRows() const { return m_vecRows; }
  const cocos2d::CCPoint& GetShownPosition() const { return m_ShownPosition; }
  GameUI_picker* GetList() const { return m_pList; }
  GameUI_TextBox* GetTextBox() const { return m_pTextBox; }
  GameUI_customBtn* GetSearchButton() const { return m_pSearchButton; }
  GameUI_customBtn* GetTab(int index) const { return index >= 0 && index < kTabs ? m_apTabs[index] : nullptr; }
  cocos2d::CCSprite* GetTabMark(int index) const { return index >= 0 && index < kTabs ? m_apTabMarks[index] : nullptr; }
  cocos2d::CCNode* GetTabKeyIcon(int index) const {
    return index >= 0 && index < kTabs ? m_apTabKeyIcons[index] : nullptr;
  }
  GameUI_customBtn* GetBackdrop() const { return m_pBackdrop; }
  GameUI_customBtn* GetOutsideCatcher() const { return m_pOutsideCatcher; }
  // The Look buttons of the rows built now, with their rows.
  const std::vector<std::pair<GameUI_customBtn*, int>>& GetLookButtons() const { return m_vecLookButtons; }
  // The shown name of a row: cleaned and keyword-masked.
  static std::string ShownText(const std::string& text);

 private:
  CGameUI_friend_layer() = default;
  bool InitPanel(int mode, int closingValue, bool openChat, const cocos2d::CCSize& size, int slide);
  void BuildTabs();
  void SlideIn();
  void SlideOut();
  void OnSlideOutDone();
  cocos2d::CCPoint SlideVector() const;
  // Every widget's touches on or off; the panel takes none while closed.
  void SetTouchesLive(bool live);
  void AddObservers();
  void RemoveObservers();
  void ReloadRows(int focus);
  // The record's relations of the current tab, filtered by the typed text.
  void TakeRecordRows();
  std::string TypedText() const;
  bool IsEditing() const;
  void CloseKeyboard();
  void SendListRequest();
  void SendSearch();
  void SendFriendApply(const std::string& nickname, int64_t uid);
  void ShowNotice(const char* titleKey, const char* textKey);
  void ShowCodeBox(int32_t code, int tag, bool panelDelegate);
  void ShowTabKeyIcon(int index);

  int m_nMode = kModeOpenCard;
  int m_nClosingValue = 0;
  bool m_bOpenChat = false;
  int m_nSlide = kSlideFromRight;
  bool m_bOpen = false;
  bool m_bPickedThisOpening = false;
  bool m_bObserving = false;
  bool m_bSelectOnEnter = false;
  bool m_bTouchesLive = true;
  // A send that found its request busy goes at the next frame.
  bool m_bListWanted = false;
  bool m_bSearchWanted = false;
  bool m_bApplySent = false;
  std::string m_strSearched;
  int32_t m_nCurrentTab = 1;
  int m_nFocusedRow = 0;
  int64_t m_nChosenUid = -1;
  std::string m_strChosenNickname;
  cocos2d::CCPoint m_ShownPosition;
  std::vector<SWebSaveRelationInfo> m_vecRows;
  std::vector<std::pair<GameUI_customBtn*, int>> m_vecLookButtons;
  cocos2d::CCLayer* m_pContent = nullptr;
  GameUI_customBtn* m_pBackdrop = nullptr;
  GameUI_customBtn* m_pOutsideCatcher = nullptr;
  GameUI_customBtn* m_pSearchButton = nullptr;
  GameUI_TextBox* m_pTextBox = nullptr;
  GameUI_picker* m_pList = nullptr;
  GameUI_customBtn* m_apTabs[kTabs] = {};
  cocos2d::CCSprite* m_apTabMarks[kTabs] = {};
  cocos2d::CCNode* m_apTabKeyIcons[kTabs] = {};
};
