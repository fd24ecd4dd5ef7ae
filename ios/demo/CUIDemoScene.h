#pragma once
// The 2D framework's demo (zorvo --ui-demo). Each page's title is a
// bitmap-font label. Page 1: a panel with a list view of zones (a tap picks
// one) and two push buttons on nine-slice backgrounds; "Next page" fades to
// page 2, the other button counts its presses. Page 2: a table of numbered cells (a tap picks
// one), a slider with its value, a text field that takes the keyboard when
// tapped (Return ends the input) and "Next page", and below the panel a
// framed text box of several lines that scrolls by dragging and takes the
// keyboard when tapped (Return adds a line). Page 3, the widgets: a
// picture button that fills a snapping progress bar, a check box, a frame
// animation, a message box and a toast with language texts, and "Back" to
// page 1; below the panel a name box, a password box and a button that
// shows the waiting overlay for two seconds, and at the top left a button
// that opens the menu frame's page.
#include <string>

#include "cocos2d/extensions/CCInvocation.h"
#include "cocos2d/extensions/CCListViewDelegate.h"
#include "cocos2d/extensions/CCTableViewDataSource.h"
#include "cocos2d/extensions/CCTableViewDelegate.h"
#include "cocos2d/input/CCTouchDelegate.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/framework/widgets/CCheckBoxDelegate.h"
#include "screens/framework/widgets/CTextBoxDelegates.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCTextFieldTTF;
namespace extension {
class CCControlButton;
class CCListView;
class CCControlSlider;
class CCTableView;
}  // namespace extension
}  // namespace cocos2d

class GameUI_customBtn;
class GameUI_progress;

class GameUI_TextBox;
class GameUI_New_TextBox;

class CUIDemoScene : public cocos2d::CCScene,
                     public cocos2d::CCTouchDelegate,
                     public cocos2d::extension::CCTableViewDataSource,
                     public cocos2d::extension::CCTableViewDelegate,
                     public cocos2d::extension::CCListViewDelegate,
                     public CCheckBoxDelegate,
                     public CTextBoxEnterPressDelegate {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr unsigned int kCellCount = 40;
  static constexpr unsigned int kZoneCount = 12;
  static const char* const kTitleFont;
  static const char* const kButtonPicture;
  static const char* const kButtonPressedPicture;
  static const char* const kPanelPicture;
  static const char* const kSliderTrackPicture;
  static const char* const kSliderProgressPicture;
  static const char* const kSliderThumbPicture;
  static const char* const kCheckOnPicture;
  static const char* const kCheckOffPicture;

  // Page 1, 2 or 3; autoreleased, null for another page number.
  static CUIDemoScene* create(int page);
  bool initWithPage(int page);

  // The text field hears taps while the page runs.
  void onEnter() override;
  void onExit() override;

  int GetPage() const { return m_nPage; }
  int GetPresses() const { return m_nPresses; }
  cocos2d::extension::CCControlButton* GetNavigationButton() { return m_pNavigation; }
  cocos2d::extension::CCControlButton* GetCounterButton() { return m_pCounter; }
  cocos2d::extension::CCTableView* GetTable() { return m_pTable; }
  cocos2d::extension::CCControlSlider* GetSlider() { return m_pSlider; }
  cocos2d::CCTextFieldTTF* GetTextField() { return m_pTextField; }
  GameUI_New_TextBox* GetFramedBox() { return m_pFramedBox; }
  // The page's title: a bitmap-font label, or a TTF label should the font
  // be missing.
  cocos2d::CCNode* GetTitle() { return m_pTitle; }
  cocos2d::extension::CCListView* GetZoneList() { return m_pZones; }
  // The last picked cell or zone, -1 before any.
  int GetPickedCell() const { return m_nPicked; }
  int GetPickedZone() const { return m_nPickedZone; }
  const char* GetStatusText() const;

  // Fades to the other page.
  void OnNavigate(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnCount(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnSlide(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  // The widget page: +10 (back to 0 past full), a message box, a toast.
  void OnFill(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnMessageBox(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnToast(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnMenuFrame(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnWait(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnWaitOver(float);
  void OnTextBoxEnterPressed() override;
  void OnCheckBoxChanged(CGameUI_CheckBox* box, int32_t identifier, bool checked) override;
  GameUI_customBtn* GetFillButton() { return m_pFill; }
  GameUI_progress* GetProgress() { return m_pProgress; }
  CGameUI_CheckBox* GetCheckBox() { return m_pCheckBox; }
  GameUI_TextBox* GetNameBox() { return m_pNameBox; }
  GameUI_TextBox* GetPasswordBox() { return m_pPasswordBox; }
  cocos2d::extension::CCControlButton* GetWaitButton() { return m_pWait; }
  cocos2d::extension::CCControlButton* GetMenuFrameButton() { return m_pMenuFrame; }

  // The table's data: cells of the numbers 1 to kCellCount.
  cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
  cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                        unsigned int idx) override;
  unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
  void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;

  // The zone list's data: rows "Zone 1" to "Zone kZoneCount".
  void CCListView_numberOfCells(cocos2d::extension::CCListView* list,
                                cocos2d::extension::CCListViewDelegateData* data) override;
  void CCListView_cellForRow(cocos2d::extension::CCListView* list,
                             cocos2d::extension::CCListViewDelegateData* data) override;
  void CCListView_didClickCellAtRow(cocos2d::extension::CCListView* list,
                                    cocos2d::extension::CCListViewDelegateData* data) override;
  void CCListView_didScrollToRow(cocos2d::extension::CCListView*, cocos2d::extension::CCListViewDelegateData*) override {}

  // A tap on the text field attaches it to the keyboard; a tap elsewhere
  // ends the input.
  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

 private:
  // A button with the demo's normal and pressed backgrounds.
  static cocos2d::extension::CCControlButton* MakeButton(const char* title);
  void BuildFirstPage(const cocos2d::CCPoint& centre, const cocos2d::CCSize& panel);
  void BuildSecondPage(const cocos2d::CCPoint& centre, const cocos2d::CCSize& panel);
  void BuildWidgetPage(const cocos2d::CCPoint& centre, const cocos2d::CCSize& panel);
  void BuildInputRow(const cocos2d::CCPoint& centre, const cocos2d::CCSize& panel);
  void SetStatus(const std::string& text);

  int m_nPage = 0;
  int m_nPresses = 0;
  int m_nPicked = -1;
  int m_nPickedZone = -1;
  cocos2d::CCNode* m_pTitle = nullptr;
  cocos2d::extension::CCListView* m_pZones = nullptr;
  cocos2d::extension::CCControlButton* m_pNavigation = nullptr;
  cocos2d::extension::CCControlButton* m_pCounter = nullptr;
  cocos2d::CCLabelTTF* m_pStatus = nullptr;
  cocos2d::extension::CCTableView* m_pTable = nullptr;
  cocos2d::extension::CCControlSlider* m_pSlider = nullptr;
  cocos2d::CCLabelTTF* m_pSliderValue = nullptr;
  cocos2d::CCTextFieldTTF* m_pTextField = nullptr;
  GameUI_New_TextBox* m_pFramedBox = nullptr;
  GameUI_customBtn* m_pFill = nullptr;
  GameUI_customBtn* m_pBox = nullptr;
  GameUI_customBtn* m_pToast = nullptr;
  cocos2d::extension::CCControlButton* m_pWait = nullptr;
  cocos2d::extension::CCControlButton* m_pMenuFrame = nullptr;
  GameUI_TextBox* m_pNameBox = nullptr;
  GameUI_TextBox* m_pPasswordBox = nullptr;
  GameUI_progress* m_pProgress = nullptr;
  CGameUI_CheckBox* m_pCheckBox = nullptr;
};
