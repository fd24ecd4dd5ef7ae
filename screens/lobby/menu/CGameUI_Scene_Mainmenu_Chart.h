#pragma once
// The main menu: the hub after the shell, on the menu frame with the shared
// player bar and tool bar. It shows the network state and the zone, a
// column of buttons (news, kill signature, support mail, achievements,
// ranking) and the next button that leads to the campaign lobby or, on a
// controller or a near-3:2 window past the guide's step 34, to the
// controller lobby.
//
// Its first entry runs once per instance: on the process's first main menu
// the news dialog, then the notice of the points lost while away, then the
// gift pop-up and the guide's messages. The network state is cached and read
// again once a second. Every screen it opens goes through the screen
// builders. Main thread only.
//
// With "b_3DRoleMainmenuEable" the player's fighter stands in 3D behind the
// content (the game system's preview, drawn through the director's
// post-processing node, which the menu borrows as its bottom child while it
// is shown); a drag on the free part of the content layer or the
// controller's d-pad and stick turn it, and two buttons switch its look
// between the blue and the red team.
#include <cstdint>
#include <vector>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class GameUI_control;
class GameUI_progress;
struct SMerchandiseDesc;

class CGameUI_Scene_Mainmenu_Chart : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 101;
  static constexpr int kGameMode = -1;
  // Buttons of the right column.
  static constexpr int kNewsTag = 2000;
  static constexpr int kSignatureTag = 2001;
  static constexpr int kSupportTag = 2002;
  static constexpr int kAchievementTag = 2003;
  static constexpr int kRankingTag = 2004;
  static constexpr int kNextTag = 2005;
  // Boxes.
  static constexpr int kGamepadNoticeBoxTag = 12342;
  static constexpr int kLostPointBoxTag = 12367;
  // The statistics panel and its boxes.
  static constexpr int kStatsPanelTag = 1100;
  static constexpr int kLevelBoxTag = 1001;
  static constexpr int kStatsBoxTag = 1002;
  // Steps of the entry.
  static constexpr int kEntryNotStarted = 0;
  static constexpr int kEntryStarted = 1;
  static constexpr int kEntryWaitingForNotice = 2;
  static constexpr int kEntryDone = 3;
  static constexpr int kEntryWaitingForNews = 4;
  // The tool bar's lucky-house button, which the guide points at.
  static constexpr int kLuckyHouseButtonTag = 8;
  // The preview's look buttons in the bottom strip, and the looks.
  static constexpr int kBlueTeamTag = 1006;
  static constexpr int kRedTeamTag = 1007;
  static constexpr int kRedTeamLook = 1;
  static constexpr int kBlueTeamLook = 2;

  // A scene holding the menu; empty when the menu could not be built.
  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Mainmenu_Chart* create();
  // The process's flags as a new process has them (tests).
  static void ResetProcessFlags();
  static bool IsLostPointBoxOpen();

  CGameUI_Scene_Mainmenu_Chart();
  ~CGameUI_Scene_Mainmenu_Chart() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void draw() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnBack() override;
  void SetTopBarEnabled(bool enabled) override;
  void OnToolsBarEvent(int code) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnFreshGuide(int step) override;

  void OnNewsButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnSignatureButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnSupportButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnAchievementButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnRankingButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnNextButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBlueTeamButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnRedTeamButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  // The preview's look (kBlueTeamLook or kRedTeamLook): the buttons show it
  // and the fighter is rebuilt in it; the current look changes nothing.
  void SetPreviewTeam(int look);
  // The back of the player bar: the cover in place of the menu.
  void OnPlayerBarBack();
  // Refills the level box from the player record; without one it stays.
  void RefreshLevelBox();
  // One unlock icon (the wide or the tall shape) at the centre, pushing its shop when touched.
  void AddUnlockIcon(cocos2d::CCNode* parent, const SMerchandiseDesc& row, const cocos2d::CCPoint& centre,
                     const cocos2d::CCSize& wide, const cocos2d::CCSize& tall);
  void OnUnlockIconTouched(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

  int GetEntryState() const { return m_nEntryState; }
  bool HasPreview() const { return m_bPreview; }
  int GetPreviewTeam() const { return m_nPreviewTeam; }
  GameUI_control* GetPreviewTouchArea() { return m_pPreviewTouchArea; }
  // The bottom strip's look button of the tag, or null.
  cocos2d::extension::CCControl* GetLookButton(int tag);
  // The right column's button of the tag, or null.
  cocos2d::extension::CCControl* GetColumnButton(int tag);
  cocos2d::CCLayer* GetStatsPanel();
  GameUI_progress* GetExpBar() { return m_pExpBar; }
  cocos2d::CCLabelTTF* GetExpLabel() { return m_pExpLabel; }
  cocos2d::CCLabelTTF* GetLevelLabel() { return m_pLevelLabel; }
  cocos2d::CCSprite* GetNetStateIcon() { return m_pNetStateIcon; }
  cocos2d::CCLabelTTF* GetNetStateLabel() { return m_pNetStateLabel; }
  cocos2d::CCLabelTTF* GetZoneNameLabel() { return m_pZoneNameLabel; }
  const std::vector<cocos2d::CCNode*>& GetTriggerKeyHints() const { return m_vecTriggerKeyHints; }
  const std::vector<cocos2d::CCNode*>& GetPlainKeyHints() const { return m_vecPlainKeyHints; }

 private:
  void BuildNetworkRow(float s, const cocos2d::CCSize& content);
  // The statistics panel (its own source file).
  void BuildStatsPanel(float s, const cocos2d::CCSize& content);
  void BuildLevelBox(cocos2d::CCLayer* panel, float s, float width, float top, float row);
  void BuildUnlockBox(cocos2d::CCLayer* panel, float s, float width, float bottom, float row);
  void BuildStatsBoxes(cocos2d::CCLayer* panel, float s, float width, float row);
  void BuildButtonColumn(float s);
  void BuildNextButton(float s);
  // The statistics panel's width beside the preview: narrower on a window
  // nearer 4:3.
  static float PreviewPanelWidth(float s);
  void BuildPreviewTouchArea(float s, const cocos2d::CCSize& content);
  void BuildLookButtons(float s);
  // The fighter rebuilt in the current look, when the preview is there.
  void ShowPreviewFighter();
  // The post-processing node as this layer's bottom child, the content's
  // backdrop hidden; only when the node is not already here.
  void BorrowPostProcessing();
  void TurnPreview(float angle);
  // The controller's turn of the fighter, per frame.
  void TurnPreviewByGamepad(float dt);
  // Reads the network state and shows it; once a second from the frame.
  void RefreshNetworkRow();
  void ShowNetworkState(int status);
  void RunEntry();
  void ShowLostPointNotice();
  void ShowEntryPopups();
  void UpdateKeyHints();
  // Presses the column's button as a touch would, when it is there, shown
  // and enabled; false otherwise.
  bool PressColumnButton(int tag);
  void PushNamed(const char* name);

  GameUI_progress* m_pExpBar = nullptr;  // retained
  cocos2d::CCSprite* m_pRankIcon = nullptr;
  cocos2d::CCLabelTTF* m_pLevelLabel = nullptr;
  cocos2d::CCLabelTTF* m_pRankNameLabel = nullptr;
  cocos2d::CCLabelTTF* m_pExpLabel = nullptr;
  cocos2d::CCSprite* m_pNetStateIcon = nullptr;
  cocos2d::CCLabelTTF* m_pNetStateLabel = nullptr;
  cocos2d::CCLabelTTF* m_pZoneNameLabel = nullptr;
  int32_t m_nEntryState = kEntryNotStarted;
  int32_t m_nPreviewTeam = kBlueTeamLook;
  GameUI_control* m_pPreviewTouchArea = nullptr;
  std::vector<cocos2d::CCNode*> m_vecTriggerKeyHints;
  std::vector<cocos2d::CCNode*> m_vecPlainKeyHints;
  // -1 until read; then the last status shown.
  int32_t m_nNetworkStatus = -1;
  float m_fNetworkCheckTime = 0.0f;
  bool m_bGamepadAtBuild = false;
  // The configuration's switch as it was at build.
  bool m_bPreview = false;
};
