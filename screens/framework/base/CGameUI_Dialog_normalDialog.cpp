/*
 * Builds the dialog's fixed frame in BuildDialog and keeps it current every frame. The back button
 * and the back keys both lead to OnBack, which pops the scene that ShowInOwnScene pushed. In a
 * battle, a null m_pBackground lets the fight show through: onEnter hides the HUD, UpdateFrame
 * renews the screen effects and onExit puts the HUD flag back. The join agent is optional, so it
 * is tested for null before each use.
 */
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

#include <algorithm>

#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCControl.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/bridge/BattleScreenEffects.h"
#include "screens/framework/bridge/IJoinAgent.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

IJoinAgent* g_pJoinAgent = nullptr;

CCLayer* SizedLayer(const CCSize& size) {
  CCLayer* layer = CCLayer::create();
  layer->setContentSize(size);
  layer->ignoreAnchorPointForPosition(false);
  layer->setAnchorPoint(CCPoint(0, 0));
  return layer;
}

}  // namespace

void SetJoinAgent(IJoinAgent* agent) { g_pJoinAgent = agent; }
IJoinAgent* GetJoinAgent() { return g_pJoinAgent; }

bool CGameUI_Dialog_normalDialog::ShowInOwnScene(CGameUI_Dialog_normalDialog* dialog) {
  if (dialog == nullptr) return false;
  CCScene* scene = CCScene::create();
  // The scene retains the dialog and the director retains the scene, so popping the scene lets go
  // of both.
  scene->addChild(dialog);
  CCDirector::sharedDirector()->pushScene(scene);
  return true;
}

bool CGameUI_Dialog_normalDialog::init() { return BuildDialog(2); }

// Run it once per dialog: each run adds another strip, bar and content layer. A picture that
// cannot be created is left out and the rest is still built.
bool CGameUI_Dialog_normalDialog::BuildDialog(int style) {
  if (!CGameUI_SceneBase::init()) return false;
  m_nStyle = style;
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  setContentSize(win);

  if (style == 1 || style == 2) {
    CCSprite* background = style == 1 ? CreateUIPicture("frame", "GameUI_frame_normal_2.png")
                                      : CreateUIPicture("bg", "GameUI_bg_normalBg.png");
    if (background != nullptr) {
      // Mode 1 covers the whole window and keeps the proportions; what sticks out lies beyond the
      // window's edges.
      ScaleNodeToFit(background, win, 1);
      background->setAnchorPoint(CCPoint(0.5f, 0.5f));
      background->setPosition(CCPoint(win.width / 2, win.height / 2));
      addChild(background);
      m_pBackground = background;
    }
  }

  const float stripHeight = 80 * s;
  m_pBottomStrip = SizedLayer(CCSize(win.width, stripHeight));
  m_pBottomStrip->setPosition(CCPoint(0, 0));
  addChild(m_pBottomStrip, 2);
  if (CCSprite* strip = CreateUIPicture("frame", "GameUI_frame_normal_0.png")) {
    ScaleNodeToSize(strip, CCSize(win.width, stripHeight));
    strip->setAnchorPoint(CCPoint(0, 0));
    m_pBottomStrip->addChild(strip);
  }

  const float barHeight = s * GetTopBarHeight();
  m_pTopBar = SizedLayer(CCSize(win.width, barHeight));
  m_pTopBar->setPosition(CCPoint(0, win.height - barHeight));
  addChild(m_pTopBar, 2);
  if (CCSprite* bar = CreateUIPicture("frame", "GameUI_frame_playerBar_2.png")) {
    ScaleNodeToSize(bar, CCSize(win.width, barHeight));
    bar->setAnchorPoint(CCPoint(0, 0));
    m_pTopBar->addChild(bar);
  }

  // Without a kit there is no back button, and OnKeyDown then does not go back on the keys either.
  if (IUIKit* kit = GetUIKit()) {
    const std::string normal = CheckImageFile("components", "GameUI_components_playerBarBack_0.png");
    const std::string pressed = CheckImageFile("components", "GameUI_components_playerBarBack_1.png");
    m_pBackButton = kit->CreateImageButton(normal.c_str(), pressed.c_str(), this,
                                           cccontrol_selector(CGameUI_Dialog_normalDialog::OnBackButtonEvent),
                                           CCSize(120 * s, barHeight - 2 * s));
    if (m_pBackButton != nullptr) {
      m_pBackButton->setAnchorPoint(CCPoint(0, 0));
      m_pBackButton->setPosition(CCPoint(2.5f * s, 2.5f * s));
      m_pTopBar->addChild(m_pBackButton, 1);
      const CCSize own = m_pBackButton->getContentSize();
      kit->CreateGamepadKeyIcon(9063, m_pBackButton, CCPoint(own.width - 2 * s, own.height / 2), CCPoint(1, 0.5f),
                                CCSize(32 * s, 32 * s), 0, nullptr);
    }
  }

  float ornamentLeft = win.width;
  if (CCSprite* ornament = CreateUIPicture("frame", "GameUI_frame_dialogTitle_0.png")) {
    ScaleNodeToFit(ornament, CCSize(win.width, barHeight), 0);
    ornament->setAnchorPoint(CCPoint(1, 0));
    ornament->setPosition(CCPoint(win.width, 0));
    m_pTopBar->addChild(ornament);
    m_pTitleOrnament = ornament;
    // The content size is unscaled, so the scale is applied here: an ornament 200 wide at scale
    // 0.5 in a window 960 wide begins at 860, and the title ends 2 to the left of that.
    ornamentLeft = win.width - ornament->getContentSize().width * ornament->getScaleX();
  }
  m_pTitleLabel = CreateUILabel("Dialog Title", 3, GetUIFontSize(3));
  m_pTitleLabel->setAnchorPoint(CCPoint(1, 0));
  m_pTitleLabel->setPosition(CCPoint(ornamentLeft - 2, 2.5f * s));
  m_pTopBar->addChild(m_pTitleLabel, 1);

  if (CCSprite* host = CreateUIPicture("icon", "GameUI_icon_hostAgent.png")) {
    ScaleNodeToSize(host, CCSize(34 * s, 30 * s));
    host->setAnchorPoint(CCPoint(1, 1));
    // Near the bar's top right, left of the title ornament.
    host->setPosition(CCPoint(ornamentLeft - 8 * s, barHeight - 4 * s));
    host->setVisible(false);
    m_pTopBar->addChild(host, 7);
    m_pHostAgentIcon = host;
  }

  // Leaves a margin of 10 on every side between the strip and the bar. At scale 1, with a window
  // 640 high and a bar of 66, the height is 640 - 66 - 80 - 20 = 474, from y 90 to 564, and the
  // bar begins at 574.
  m_pContentLayer = SizedLayer(CCSize(win.width - 20 * s, win.height - barHeight - stripHeight - 20 * s));
  m_pContentLayer->setPosition(CCPoint(10 * s, 10 * s + stripHeight));
  addChild(m_pContentLayer, 2);
  return true;
}

void CGameUI_Dialog_normalDialog::onEnter() {
  CGameUI_SceneBase::onEnter();
  if (IsInBattle() && HidesBattleHUD()) {
    m_nKeptHUDHidden = g_TestSettings.b_HideAllUI;
    m_bKeptHUD = true;
    g_TestSettings.b_HideAllUI = 1;
  }
}

void CGameUI_Dialog_normalDialog::onExit() {
  // Goes by what onEnter did instead of testing the battle again, since the battle or the
  // background may have changed while the dialog was open.
  if (m_bKeptHUD) {
    g_TestSettings.b_HideAllUI = m_nKeptHUDHidden;
    m_bKeptHUD = false;
  }
  CGameUI_SceneBase::onExit();
  // onExit also runs when another scene is pushed over this one, so the agent is tried then too,
  // not only on closing.
  if (getTag() != kNoJoinAgentTag && g_pJoinAgent != nullptr) g_pJoinAgent->TryStartJoinAgent();
}

void CGameUI_Dialog_normalDialog::OnBack() {
  // popScene ends the running scene, whichever it is, so the dialog has to be in a scene of its
  // own.
  if (m_bCloseOnBack) CCDirector::sharedDirector()->popScene();
}

void CGameUI_Dialog_normalDialog::ShowBattleBehind() {
  CCDirector* director = CCDirector::sharedDirector();
  director->setPostProcessingEnabled(true);
  ApplyBattleScreenEffects(TakePostProcessingNode(this), ActiveGameSystem());
}

void CGameUI_Dialog_normalDialog::UpdateFrame(float dt) {
  CGameUI_SceneBase::UpdateFrame(dt);
  // Tested every frame, so the effects are no longer renewed once the battle ends or a background
  // is set.
  if (IsInBattle() && HidesBattleHUD()) ShowBattleBehind();
  if (m_pHostAgentIcon != nullptr) {
    m_pHostAgentIcon->setVisible(g_pJoinAgent != nullptr && g_pJoinAgent->GetAgentMode() == 1);
  }
  if (!IsMessageBoxOpen() && m_pTopBar != nullptr && g_pJoinAgent != nullptr) {
    const CCSize win = GetLandscapeWinSize();
    // The point is at the right edge just under the top bar: (960, 574) for a 960 x 640 window and
    // a bar 66 high.
    g_pJoinAgent->UpdatePrompt(this, CCPoint(win.width, win.height - m_pTopBar->getContentSize().height));
  }
}

bool CGameUI_Dialog_normalDialog::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  if (code == 9043 || code == 9053) {
    // Only an accepted join uses up the key; otherwise it goes on to the base class.
    if (g_pJoinAgent != nullptr && g_pJoinAgent->AcceptJoinPopup() == 1) {
      PlayUISound("ui_click.ogg");
      return true;
    }
  } else if (code >= 9061 && code <= 9065) {
    // A disabled or hidden button blocks these keys as well, so SetCloseEnabled(false) covers
    // both. The keys call OnBack directly, so an override of OnCloseButton changes only the
    // button.
    if (m_pBackButton != nullptr && m_pBackButton->isEnabled() && m_pBackButton->isVisible()) {
      PlayUISound("ui_click.ogg");
      OnBack();
      return true;
    }
  }
  return CGameUI_SceneBase::OnKeyDown(event);
}

void CGameUI_Dialog_normalDialog::SetCloseEnabled(bool enabled) {
  m_bCloseEnabled = enabled;
  if (m_pBackButton != nullptr) m_pBackButton->setEnabled(enabled);
}

void CGameUI_Dialog_normalDialog::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  // Tags 3000 to 3003 belong to the kit's player bar; a derived dialog that overrides this must
  // pass them down to keep them working.
  if (tag < 3000 || tag > 3003) return;
  if (IUIKit* kit = GetUIKit()) kit->OnPlayerBarMessageBoxResult(box, button, tag, jump);
}

void CGameUI_Dialog_normalDialog::OnCloseButton() { OnBack(); }

void CGameUI_Dialog_normalDialog::OnBackButtonEvent(CCObject*, unsigned int) { OnCloseButton(); }
