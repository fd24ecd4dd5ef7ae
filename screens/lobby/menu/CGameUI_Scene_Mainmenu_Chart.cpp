// CGameUI_Scene_Mainmenu_Chart: building, entering, the entry's boxes, the
// buttons and the keys.
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IPlayerPreview.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/GamepadKeys.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "platform/services/CNetworkStatus.h"
#include "screens/framework/base/CMenuFriendPanel.h"
#include "screens/framework/base/CMenuToolsBar.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/BattleScreenEffects.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/CNetworkStatusCache.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/kit/WindowShape.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_progress.h"
#include "screens/lobby/menu/CLostPointNotice.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/lobby/menu/IMainMenuNeighbours.h"

using namespace cocos2d;

// The game's support mail (GameSystem/src/system/functions/ProductTexts.h);
// that header also declares the game's own text look-up, which clashes with
// the screens' one.
void SendSupportMail();

namespace {

constexpr float kMenuFade = 0.5f;
constexpr float kNetworkCheckSeconds = 1.0f;
constexpr int kMenuConfirmKey = 9010;
constexpr int kColumnButtonZ = 3;
constexpr int kColumnCaptionZ = 10;
constexpr int kNetIconZ = 117;
constexpr int kNetLabelZ = 118;
constexpr int kZoneLabelZ = 119;
// Upper limit handed to CheckedFormat for the lost-point text, whose pattern comes from the
// language tables.
constexpr size_t kMaxLostPointText = 1024;
// The preview: its touch area under the panel, the controller's turn keys
// and stick, and the look keys.
constexpr int kPreviewAreaZ = 0;
// Left and right are polled every frame to turn the fighter, while up and down arrive as key
// events and choose the look.
constexpr int kDpadRight = 9000;
constexpr int kDpadUp = 9002;
constexpr int kDpadLeft = 9004;
constexpr int kDpadDown = 9006;
constexpr int kLeftStickX = 1000;
// A sideways movement no larger than this, in either direction, counts as no drag.
constexpr float kMinDragDelta = 0.001f;
constexpr float kPanelWidthBesidePreview = 480.0f;
constexpr float kPanelWidthBesidePreviewNear4To3 = 420.0f;
// Windows narrower than this ratio get the smaller panel: 4:3 is about 1.33 and falls below it,
// 3:2 is 1.5 and does not.
constexpr float kNarrowPanelAspect = 1.45f;
// Guide steps the menu meets.
constexpr int32_t kNewsGuideStep = 34;
constexpr int32_t kNewsDefaultTab = 7;
// OnFreshGuide points at the next button with this step, and OnNextButton checks the same step
// when the button is pressed.
constexpr int32_t kNextGuideStep = 5;
constexpr int32_t kGamepadLobbyStep = 34;
constexpr int32_t kGamepadNoticeStep = 2003;
constexpr int32_t kToolsGuideStep = 1008;
constexpr int32_t kLuckyHouseStep = 2000;
constexpr int32_t kLuckyHousePointerStep = 2001;
constexpr int32_t kSkippedLuckyHouseStep = 3000;

// The process's flags: no main menu has run its entry yet; the lost-point box is up.
bool s_bFirstMainMenuEntry = true;
// Set by ShowLostPointNotice and cleared by the box's button 1 in OnMsgBoxResult. RunEntry holds
// back the entry pop-ups while it is true.
bool s_bLostPointBoxOpen = false;
// Keeps the message about the missing gift pop-up to one log line until ResetProcessFlags.
bool s_bGiftPopupMissingLogged = false;

using ButtonAction = void (CGameUI_Scene_Mainmenu_Chart::*)(CCObject*, extension::CCControlEvent);

// One button of the right column. BuildButtonColumn creates the button from it, and
// PressColumnButton finds the handler in it by tag.
struct SColumnButton {
  int tag;
  const char* picture;  // "_0.png" and "_1.png" follow
  const char* captionKey;
  float anchorX;
  float dx;  // from the column's middle, points at scale 1
  float y;
  ButtonAction action;
  int keyCode;  // 0: no hint
};

// The pairs stand on both sides of the column's middle: anchor 1 with -5 ends five points left of
// it, anchor 0 with 5 starts five points right of it, which leaves a gap of ten. The next button
// is not listed, because it has its own size and builder.
const SColumnButton kColumnButtons[5] = {
    {CGameUI_Scene_Mainmenu_Chart::kNewsTag, "GameUI_components_news", "GAME_UI_MAINMENU_NEWS", 0.5f, 0, 130,
     &CGameUI_Scene_Mainmenu_Chart::OnNewsButton, 0},
    {CGameUI_Scene_Mainmenu_Chart::kSignatureTag, "GameUI_components_signatureBtn", "GAME_UI_MAINMENU_SIGNATURE", 1,
     -5, 230, &CGameUI_Scene_Mainmenu_Chart::OnSignatureButton, 9010},
    {CGameUI_Scene_Mainmenu_Chart::kSupportTag, "GameUI_components_jumpBtn_Support", "GAME_UI_GLOBAL_LAB_FEEDBACK", 0,
     5, 230, &CGameUI_Scene_Mainmenu_Chart::OnSupportButton, 9011},
    {CGameUI_Scene_Mainmenu_Chart::kAchievementTag, "GameUI_components_jumpBtn_Achievement",
     "GAME_UI_GLOBAL_LAB_ACHIEVEMENT", 1, -5, 330, &CGameUI_Scene_Mainmenu_Chart::OnAchievementButton, 9020},
    {CGameUI_Scene_Mainmenu_Chart::kRankingTag, "GameUI_components_jumpBtn_Ranking", "GAME_UI_GLOBAL_LAB_RANK", 0, 5,
     330, &CGameUI_Scene_Mainmenu_Chart::OnRankingButton, 9021},
};

// The column buttons the left trigger's A, B, X and Y press.
int TriggerButtonOf(int keyCode) {
  // These codes have to agree with the key codes in kColumnButtons, from which the hints are
  // drawn; otherwise a hint would show a key that presses another button. Zero means that the key
  // has no column button.
  switch (keyCode) {
    case 9010:
      return CGameUI_Scene_Mainmenu_Chart::kSignatureTag;
    case 9011:
      return CGameUI_Scene_Mainmenu_Chart::kSupportTag;
    case 9020:
      return CGameUI_Scene_Mainmenu_Chart::kAchievementTag;
    case 9021:
      return CGameUI_Scene_Mainmenu_Chart::kRankingTag;
    default:
      return 0;
  }
}

// One look button under the preview, with the look it stands for and the D-pad key shown on it.
struct SLookButton {
  int tag;
  int look;
  const char* background;
  const char* frame;
  float x;  // points at scale 1
  int z;
  ButtonAction action;
  int keyCode;
};

// At scale 1 the buttons are 80 wide, so blue covers 5 to 85 and red 95 to 175. The keys must
// match the choice in OnKeyDown, where up means blue and down means red.
const SLookButton kLookButtons[2] = {
    {CGameUI_Scene_Mainmenu_Chart::kBlueTeamTag, CGameUI_Scene_Mainmenu_Chart::kBlueTeamLook,
     "GameUI_bg_TeamBlue.png", "GameUI_frame_colorBlue.png", 5, 10,
     &CGameUI_Scene_Mainmenu_Chart::OnBlueTeamButton, kDpadUp},
    {CGameUI_Scene_Mainmenu_Chart::kRedTeamTag, CGameUI_Scene_Mainmenu_Chart::kRedTeamLook, "GameUI_bg_TeamRed.png",
     "GameUI_frame_colorRed.png", 95, 20, &CGameUI_Scene_Mainmenu_Chart::OnRedTeamButton, kDpadDown},
};

// The anchor makes the position the label's upper left corner. The label starts as a blank until
// ShowNetworkState fills it in, and callers must expect null.
CCLabelTTF* AddMenuLabel(CCNode* parent, float fontSize, const CCPoint& position, int z) {
  CCLabelTTF* label = CreateUILabel(" ", 0, fontSize);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0, 1));
  label->setPosition(position);
  parent->addChild(label, z);
  return label;
}

// The sprite's picture scaled to fit the box.
void FitSprite(CCSprite* sprite, const CCSize& box) {
  // The content size does not include the sprite's scale, so fitting the same sprite again starts
  // afresh instead of shrinking it further. The check below avoids dividing by zero for a picture
  // without a size.
  const CCSize own = sprite->getContentSize();
  const CCSize fitted = FitSizeInto(own, box);
  if (own.width > 0 && own.height > 0) {
    sprite->setScaleX(fitted.width / own.width);
    sprite->setScaleY(fitted.height / own.height);
  }
}

void LogMenuEvent(const char* event, const char* label) {
  // The reporting hook is optional; without it the event is dropped.
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(event, label);
}

}  // namespace

CCScene* CGameUI_Scene_Mainmenu_Chart::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  // When the layer cannot be built, the caller still gets a scene, only an empty one.
  if (CGameUI_Scene_Mainmenu_Chart* layer = create()) scene->addChild(layer);
  return scene;
}

CGameUI_Scene_Mainmenu_Chart* CGameUI_Scene_Mainmenu_Chart::create() {
  auto* layer = new CGameUI_Scene_Mainmenu_Chart();
  // A failed init leaves the layer outside the autorelease pool, so it is deleted by hand. The
  // destructor therefore has to work on a half-built menu.
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// Puts the flags back to their starting values, so that the next menu to finish its transition
// runs the whole entry again, news and notices included.
void CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags() {
  s_bFirstMainMenuEntry = true;
  s_bLostPointBoxOpen = false;
  s_bGiftPopupMissingLogged = false;
}

bool CGameUI_Scene_Mainmenu_Chart::IsLostPointBoxOpen() { return s_bLostPointBoxOpen; }

CGameUI_Scene_Mainmenu_Chart::CGameUI_Scene_Mainmenu_Chart() { setTag(kNodeTag); }

CGameUI_Scene_Mainmenu_Chart::~CGameUI_Scene_Mainmenu_Chart() {
  // A guide box still open must not call a menu that is gone.
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
  // One reference is given back here, so whatever fills m_pExpBar must hold one for the menu.
  if (m_pExpBar != nullptr) m_pExpBar->release();
}

bool CGameUI_Scene_Mainmenu_Chart::init() {
  if (!BuildScene(kFullFrame, false, true)) return false;
  // Taken once, because it decides which buttons exist: a controller connected later does not
  // remove the news button. OnNextButton uses the same value for the controller notice.
  m_bGamepadAtBuild = IsGamepadConnected() == 1;
  // Also read once, so that building, entering, drawing and leaving agree on whether there is a
  // preview, even if the setting changes meanwhile.
  m_bPreview = g_GameSettings.b_3DRoleMainmenuEable != 0;
  const float s = GetUIScale();
  // The row and the touch area add their nodes to the content layer without checking it again, so
  // they may be built only inside this block.
  if (CCLayer* content = GetContentLayer()) {
    BuildNetworkRow(s, content->getContentSize());
    BuildStatsPanel(s, content->getContentSize());
    if (m_bPreview) BuildPreviewTouchArea(s, content->getContentSize());
  }
  BuildButtonColumn(s);
  BuildNextButton(s);
  if (m_bPreview) BuildLookButtons(s);
  // The trigger's hint: in the content layer beside the look buttons, else in the bottom strip.
  CCLayer* hintParent = m_bPreview ? GetContentLayer() : GetBottomLayer();
  IUIKit* kit = GetUIKit();
  if (kit != nullptr && hintParent != nullptr) {
    kit->CreateGamepadKeyIcon(kLeftTriggerPollCode, hintParent, CCPoint(20 * s, (m_bPreview ? 15 : 10) * s),
                              CCPoint(0, 0), CCSize(25.6f * s, 25.6f * s), 0,
                              "GAMEU_GAMEPAD_LAB_CHOOSE_MANIFESTO_RANK");
  }
  // Near 3:2 the chat button goes to the left edge. Otherwise it moves right by 30 percent of the
  // window's width: at scale 1 and a width of 960 that is 20 + 288 = 308.
  SetChatButtonX(IsAspectRatioNear3To2() ? 0.0f : 20 * s + 0.3f * GetLandscapeWinSize().width);
  return true;
}

void CGameUI_Scene_Mainmenu_Chart::BuildNetworkRow(float s, const CCSize& content) {
  CCLayer* layer = GetContentLayer();
  // This picture only gives the sprite something to start with; ShowNetworkState puts in the one
  // for the connection or hides the icon. A sprite that fails here stays null, which
  // ShowNetworkState checks.
  m_pNetStateIcon = CreateUIPicture("icon", "GameUI_icon_coin.png");
  if (m_pNetStateIcon != nullptr) {
    FitSprite(m_pNetStateIcon, CCSize(16 * s, 16 * s));
    m_pNetStateIcon->setAnchorPoint(CCPoint(0, 1));
    m_pNetStateIcon->setPosition(CCPoint(4 * s, content.height - 14 * s));
    layer->addChild(m_pNetStateIcon, kNetIconZ);
  }
  // The icon covers 4 to 20 at scale 1, so the label at 24 leaves a gap of four points.
  m_pNetStateLabel = AddMenuLabel(layer, GetUIFontSize(0) * 0.8f, CCPoint(24 * s, content.height - 10 * s),
                                  kNetLabelZ);
  // Ten scaled points above the content layer's upper edge, so the zone name stands higher than
  // the network row.
  m_pZoneNameLabel = AddMenuLabel(layer, GetUIFontSize(0), CCPoint(4 * s, content.height + 10 * s), kZoneLabelZ);
}

void CGameUI_Scene_Mainmenu_Chart::BuildButtonColumn(float s) {
  CCLayer* column = GetRightPanel();
  if (column == nullptr) return;
  // Each button's x is counted from here, so the column stays centred whatever the panel's width.
  const float middle = column->getContentSize().width / 2;
  IUIKit* kit = GetUIKit();
  for (const SColumnButton& entry : kColumnButtons) {
    // A controller reaches the news through the tool bar.
    if (entry.tag == kNewsTag && m_bGamepadAtBuild) continue;
    const std::string normal = std::string(entry.picture) + "_0.png";
    const std::string pressed = std::string(entry.picture) + "_1.png";
    GameUI_imgBtn* button = GameUI_imgBtn::create(normal.c_str(), pressed.c_str(), this,
                                                  static_cast<extension::SEL_CCControlHandler>(entry.action),
                                                  CCSize(60 * s, 60 * s));
    // A button that could not be made is left out. GetColumnButton later returns null for its tag,
    // and its callers allow for that.
    if (button == nullptr) continue;
    button->setAnchorPoint(CCPoint(entry.anchorX, 0));
    button->setPosition(CCPoint(middle + entry.dx * s, entry.y * s));
    // The tag is the only link to the button afterwards: key presses, enabling and the guide all
    // look it up through GetColumnButton.
    column->addChild(button, kColumnButtonZ, entry.tag);
    if (CCLabelTTF* caption = CreateUILabel(GetUITextByKey(entry.captionKey).c_str(), 0, GetUIFontSize(0))) {
      caption->setAnchorPoint(CCPoint(0.5f, 1));
      caption->setPosition(CCPoint(30 * s, 5 * s));
      button->addChild(caption, kColumnCaptionZ);
    }
    // With gore switched off the signature button is still built, but inactive.
    if (entry.tag == kSignatureTag && g_GameOption.IsGoreOn() == 0) button->SetActive(false);
    if (entry.keyCode != 0 && kit != nullptr) {
      // These hints belong to the keys that work only while the left trigger is held, so
      // UpdateKeyHints pulses them just then.
      m_vecTriggerKeyHints.push_back(kit->CreateGamepadKeyIcon(entry.keyCode, button, CCPoint(30 * s, 60 * s),
                                                               CCPoint(0.5f, 1), CCSize(25.6f * s, 25.6f * s), 0,
                                                               nullptr));
    }
  }
}

void CGameUI_Scene_Mainmenu_Chart::BuildNextButton(float s) {
  CCLayer* column = GetRightPanel();
  if (column == nullptr) return;
  GameUI_customBtn* next = GameUI_customBtn::create(
      GetUITextByKey("GAME_UI_MAINMENU_NEXT").c_str(), "GameUI_components_primaryBtn_0.png",
      "GameUI_components_primaryBtn_1.png", this,
      cccontrol_selector(CGameUI_Scene_Mainmenu_Chart::OnNextButton), CCSize(180 * s, 70 * s), GetUIFontName(5),
      GetUIFontSize(5));
  if (next == nullptr) return;
  next->setAnchorPoint(CCPoint(0.5f, 0));
  next->setPosition(CCPoint(column->getContentSize().width / 2, 5));
  column->addChild(next, kColumnButtonZ, kNextTag);
  // A presses this button only while the trigger is not held, so its hint goes into the plain
  // list. At scale 1 its top is at 84, which is 14 points above the button's height of 70.
  if (IUIKit* kit = GetUIKit()) {
    m_vecPlainKeyHints.push_back(kit->CreateGamepadKeyIcon(kMenuConfirmKey, next, CCPoint(90 * s, 84 * s),
                                                           CCPoint(0.5f, 1), CCSize(32 * s, 32 * s), 0, nullptr));
  }
}

// The width the panel takes when the preview stands beside it. At scale 1 a window of 1024 by 768
// gives 420 and one of 960 by 640 gives 480; a window without a height also gives 480.
float CGameUI_Scene_Mainmenu_Chart::PreviewPanelWidth(float s) {
  const CCSize window = GetLandscapeWinSize();
  const bool near4To3 = window.height > 0 && window.width / window.height < kNarrowPanelAspect;
  return (near4To3 ? kPanelWidthBesidePreviewNear4To3 : kPanelWidthBesidePreview) * s;
}

void CGameUI_Scene_Mainmenu_Chart::BuildPreviewTouchArea(float s, const CCSize& content) {
  // With a content width of 960, a panel of 480 and scale 1 the area is 450 wide and covers 10 to
  // 460. On a very narrow layer the result could be negative, so it is cut off at zero below.
  const float width = content.width - PreviewPanelWidth(s) - 30 * s;
  m_pPreviewTouchArea = GameUI_control::create(CCSize(std::max(width, 0.0f), content.height - 20 * s));
  if (m_pPreviewTouchArea == nullptr) return;
  // Layers in cocos2d ignore their anchor when placed. This makes the anchor count, so that the
  // position means the upper left corner.
  m_pPreviewTouchArea->ignoreAnchorPointForPosition(false);
  m_pPreviewTouchArea->setAnchorPoint(CCPoint(0, 1));
  m_pPreviewTouchArea->setPosition(CCPoint(10 * s, content.height - 10 * s));
  GetContentLayer()->addChild(m_pPreviewTouchArea, kPreviewAreaZ);
}

// Builds the blue and red buttons along the upper edge of the bottom strip. Each is a common
// button picture with a background and a frame laid over it.
void CGameUI_Scene_Mainmenu_Chart::BuildLookButtons(float s) {
  CCLayer* strip = GetBottomLayer();
  if (strip == nullptr) return;
  const CCSize size(80 * s, 60 * s);
  IUIKit* kit = GetUIKit();
  for (const SLookButton& entry : kLookButtons) {
    GameUI_imgBtn* button = GameUI_imgBtn::create("GameUI_components_loginBtn_Item_0.png",
                                                  "GameUI_components_loginBtn_Item_1.png", this,
                                                  static_cast<extension::SEL_CCControlHandler>(entry.action), size);
    if (button == nullptr) continue;
    PlaceUIPicture(button, "bg", entry.background, size, CCPoint(0, 0), CCPoint(0, 0), 0);
    PlaceUIPicture(button, "frame", entry.frame, size, CCPoint(0, 0), CCPoint(0, 0), 0);
    button->setAnchorPoint(CCPoint(0, 1));
    button->setPosition(CCPoint(entry.x * s, strip->getContentSize().height));
    // The button for the current look starts selected; SetPreviewTeam moves the selection later.
    button->setSelected(entry.look == m_nPreviewTeam);
    strip->addChild(button, entry.z, entry.tag);
    if (kit != nullptr) {
      m_vecPlainKeyHints.push_back(kit->CreateGamepadKeyIcon(entry.keyCode, button, CCPoint(40 * s, 60 * s),
                                                             CCPoint(0.5f, 1), CCSize(25.6f * s, 25.6f * s), 0,
                                                             nullptr));
    }
  }
}

// Null when there is no strip, no child with the tag, or a child that is not a control.
extension::CCControl* CGameUI_Scene_Mainmenu_Chart::GetLookButton(int tag) {
  CCLayer* strip = GetBottomLayer();
  return strip != nullptr ? dynamic_cast<extension::CCControl*>(strip->getChildByTag(tag)) : nullptr;
}

void CGameUI_Scene_Mainmenu_Chart::onEnter() {
  GameUI_normalScene::onEnter();
  RoomFlowController().StopRTMPAgent(1);
  // Entering also happens when a screen pushed over the menu is closed, so the preview is opened
  // and its fighter shown again each time.
  if (m_bPreview && g_GameNeighbours.preview != nullptr) {
    CCDirector::sharedDirector()->setPostProcessingEnabled(true);
    g_GameNeighbours.preview->Open();
    ShowPreviewFighter();
  }
  RefreshNetworkRow();
}

void CGameUI_Scene_Mainmenu_Chart::onExit() {
  GameUI_normalScene::onExit();
  // Undoes what onEnter switched on. It also runs when another screen is pushed over the menu, so
  // that screen does not inherit the setting.
  if (m_bPreview) CCDirector::sharedDirector()->setPostProcessingEnabled(false);
}

void CGameUI_Scene_Mainmenu_Chart::ShowPreviewFighter() {
  IPlayerPreview* preview = g_GameNeighbours.preview;
  if (!m_bPreview || preview == nullptr) return;
  // Team skin 1 is the blue look.
  preview->ShowPlayer(m_nPreviewTeam == kBlueTeamLook ? 1 : 0, 0);
}

void CGameUI_Scene_Mainmenu_Chart::SetPreviewTeam(int look) {
  // Choosing the current look again changes nothing and does not ask the preview for the fighter
  // once more.
  if (look == m_nPreviewTeam) return;
  m_nPreviewTeam = look;
  // Both buttons are set in the same pass, so exactly the one for the new look is selected.
  for (const SLookButton& entry : kLookButtons) {
    if (extension::CCControl* button = GetLookButton(entry.tag)) button->setSelected(entry.look == look);
  }
  ShowPreviewFighter();
}

void CGameUI_Scene_Mainmenu_Chart::OnBlueTeamButton(CCObject*, extension::CCControlEvent) {
  SetPreviewTeam(kBlueTeamLook);
}

void CGameUI_Scene_Mainmenu_Chart::OnRedTeamButton(CCObject*, extension::CCControlEvent) {
  SetPreviewTeam(kRedTeamLook);
}

void CGameUI_Scene_Mainmenu_Chart::draw() {
  GameUI_normalScene::draw();
  if (!m_bPreview) return;
  BorrowPostProcessing();
  if (m_pPreviewTouchArea == nullptr) return;
  // The area clears its movement when it is drawn, after this layer: each movement turns once.
  const CCSize drag = m_pPreviewTouchArea->GetMoveDelta();
  const float width = m_pPreviewTouchArea->getContentSize().width;
  // The turn depends on the share of the area that was crossed, not on points: a drag of 45 across
  // a width of 450 turns by 0.1 times the factor. An area cut down to zero width is skipped to
  // avoid a division by zero.
  if (std::fabs(drag.width) > kMinDragDelta && width > 0) {
    TurnPreview(drag.width / width * g_GameSettings.f_3DRoleMainmenuTurnAngleFactor);
  }
}

void CGameUI_Scene_Mainmenu_Chart::BorrowPostProcessing() {
  CCPostProcessing* post = CCDirector::sharedDirector()->getPostProcessing();
  // Called on every draw, but the work is done only when the node hangs elsewhere. If another
  // screen took it in the meantime, the menu fetches it back on its next draw.
  if (post == nullptr || post->getParent() == this) return;
  TakePostProcessingNode(this);
  if (CCLayer* content = GetContentLayer()) {
    if (CCNode* backdrop = content->getChildByTag(kBackdropTag)) backdrop->setVisible(false);
  }
  // A battle may have left its flash or grey behind.
  SetNeutralScreenEffects(post);
}

void CGameUI_Scene_Mainmenu_Chart::TurnPreview(float angle) {
  if (IPlayerPreview* preview = g_GameNeighbours.preview) preview->Rotate(angle);
}

void CGameUI_Scene_Mainmenu_Chart::TurnPreviewByGamepad(float dt) {
  CMenuFriendPanel* friends = GetFriendPanel();
  // While the friend panel is visible, the D-pad and the stick do not turn the fighter.
  if (friends != nullptr && friends->isVisible()) return;
  float direction = 0.0f;
  // Left wins over right when both are held, and either wins over the stick. A key turns at full
  // speed, the stick in proportion to its value.
  if (IsGamepadKeyPressed(kDpadLeft) != 0) {
    direction = -1.0f;
  } else if (IsGamepadKeyPressed(kDpadRight) != 0) {
    direction = 1.0f;
  } else {
    const float stick = GetGamepadAxisValue(kLeftStickX);
    const float deadZone = g_GameOption.m_fMoveStickDeadZone;
    // With a dead zone of 0.2 a stick at 0.1 is ignored, while one at -0.5 turns left at half
    // speed.
    if (stick <= -deadZone || stick >= deadZone) direction = stick;
  }
  // Multiplying by the frame time keeps the turning speed the same at any frame rate.
  if (direction != 0.0f) TurnPreview(direction * g_GameSettings.f_3DRole_TurnSpeedFactor_GamePad * dt);
}

void CGameUI_Scene_Mainmenu_Chart::onEnterTransitionDidFinish() {
  GLI_SetGameMode(kGameMode);
  // The frame attaches and refreshes the shared player bar.
  GameUI_normalScene::onEnterTransitionDidFinish();
  LogMenuEvent("ui_mainmenu", "Chart");
  RefreshLevelBox();
  PlayMainMenuMusic();
  // The entry waits for the transition to finish, as RunEntry does nothing in the state before
  // this. Coming back from a pushed screen finds a later state and does not start it again.
  if (m_nEntryState == kEntryNotStarted) m_nEntryState = kEntryStarted;
}

void CGameUI_Scene_Mainmenu_Chart::RefreshNetworkRow() {
  // Reset here rather than in UpdateFrame, so that the call from onEnter also starts a full second
  // of waiting.
  m_fNetworkCheckTime = 0.0f;
  // The row keeps its own once-a-second pace: ask afresh, not the kept answer.
  CNetworkStatusCache::Forget();
  const int status = GetNetworkStatus();
  // Labels and texture are touched only when the status differs from the one shown.
  if (status != m_nNetworkStatus) ShowNetworkState(status);
}

void CGameUI_Scene_Mainmenu_Chart::ShowNetworkState(int status) {
  m_nNetworkStatus = status;
  const bool wifi = status == platform::CNetworkStatus::kLocalNetwork;
  const bool mobile = status == platform::CNetworkStatus::kMobileNetwork;
  // Any status other than these two clears the whole row, the zone name included.
  if (!wifi && !mobile) {
    if (m_pNetStateIcon != nullptr) m_pNetStateIcon->setVisible(false);
    if (m_pNetStateLabel != nullptr) m_pNetStateLabel->setString("");
    if (m_pZoneNameLabel != nullptr) m_pZoneNameLabel->setString("");
    return;
  }
  if (m_pNetStateIcon != nullptr) {
    // The status number is part of the file name, so a status of 1 asks for
    // GameUI_icon_netState_1.png.
    const std::string name = "GameUI_icon_netState_" + std::to_string(status) + ".png";
    const std::string file = CheckImageFile("icon", name.c_str());
    // If the texture cannot be loaded, the icon keeps its former picture and is still made
    // visible.
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str())) {
      m_pNetStateIcon->setTexture(texture);
      // Changing the texture leaves the sprite's old rectangle in place; without this line a
      // picture of another size would be cut or overrun. The new size then needs a new fit.
      m_pNetStateIcon->setTextureRect(CCRect(0, 0, texture->getContentSize().width,
                                             texture->getContentSize().height));
      FitSprite(m_pNetStateIcon, CCSize(16 * GetUIScale(), 16 * GetUIScale()));
    }
    m_pNetStateIcon->setVisible(true);
  }
  if (m_pNetStateLabel != nullptr) {
    m_pNetStateLabel->setString(GetUITextByKey(wifi ? "GAME_UI_GLOBAL_LAB_WIFI" : "GAME_UI_GLOBAL_LAB_WWAN").c_str());
    m_pNetStateLabel->setColor(wifi ? ccc3(0, 255, 0) : ccc3(200, 200, 255));
  }
  if (m_pZoneNameLabel != nullptr) m_pZoneNameLabel->setString(g_AccountInfo.m_strZoneName.c_str());
}

void CGameUI_Scene_Mainmenu_Chart::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  // The entry advances by at most one state a frame, so each wait in it is simply a return until
  // the next frame.
  RunEntry();
  m_fNetworkCheckTime += dt;
  if (m_fNetworkCheckTime >= kNetworkCheckSeconds) RefreshNetworkRow();
  // The hints and the turning by stick need a controller; everything above runs with or without
  // one.
  if (IsGamepadConnected() != 1) return;
  UpdateKeyHints();
  if (m_bPreview) TurnPreviewByGamepad(dt);
}

// Takes the first menu of the process through its entry: the news, then the lost-point box, then
// the gift pop-up and the guide. Each stage waits until the one before it is closed.
void CGameUI_Scene_Mainmenu_Chart::RunEntry() {
  IMainMenuNeighbours* neighbours = GetMainMenuNeighbours();
  const bool newsOpen = neighbours != nullptr && neighbours->IsNewsDialogOpen();
  switch (m_nEntryState) {
    case kEntryStarted:
      // Later menus go straight to the end and show none of the entry's boxes.
      if (!s_bFirstMainMenuEntry) {
        m_nEntryState = kEntryDone;
        return;
      }
      s_bFirstMainMenuEntry = false;
      // The bar and the column stay disabled during the entry; ShowEntryPopups decides at the end
      // whether to enable them.
      SetTopBarEnabled(false);
      m_nEntryState = kEntryWaitingForNews;
      // The news is left out while its guide step is pending. Nothing is open then, so the next
      // frame moves on to the lost-point notice.
      if (!GameUI_freshGuide::GetSharedInstance()->IsStepPending(kNewsGuideStep)) OnNewsButton(nullptr, 0);
      return;
    case kEntryWaitingForNews:
      if (newsOpen) return;
      ShowLostPointNotice();
      m_nEntryState = kEntryWaitingForNotice;
      return;
    case kEntryWaitingForNotice:
      // When no box was needed the flag is already false, and this wait ends on the following
      // frame.
      if (newsOpen || s_bLostPointBoxOpen) return;
      // Set before the pop-ups are shown, so that they are asked for only once.
      m_nEntryState = kEntryDone;
      ShowEntryPopups();
      return;
    default:
      return;
  }
}

void CGameUI_Scene_Mainmenu_Chart::ShowLostPointNotice() {
  const int32_t lost = CGameHttp_Server_Enter::GetSharedInstance()->GetLostPoint();
  // The box appears only for a loss of at least one point that has not been acknowledged. The flag
  // is written either way, because RunEntry waits on it.
  s_bLostPointBoxOpen = !CLostPointNotice::IsNoticed() && lost >= 1;
  if (!s_bLostPointBoxOpen) return;
  // The text comes from the language tables.
  std::string text;
  CheckedFormat(&text, GetUITextByKey("GAME_UI_LOST_POINT_CONTENT").c_str(), {lost}, kMaxLostPointText);
  CGameUI_messagebox::MessageBox(nullptr, kLostPointBoxTag, this, "", text.c_str(), 0);
}

void CGameUI_Scene_Mainmenu_Chart::ShowEntryPopups() {
  if (IMainMenuNeighbours* neighbours = GetMainMenuNeighbours()) {
    neighbours->ShowGiftPopup(this);
  } else if (!s_bGiftPopupMissingLogged) {
    s_bGiftPopupMissingLogged = true;
    GameLog("Waring: the gift pop-up is not available yet");
  }
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  // The chain stops at the first message that is shown, so no more than one guide message opens
  // here. Steps 0, 2 and 4 are tried in this order.
  bool shown = guide->ShowGuideMessage(0, this, this) || guide->ShowGuideMessage(2, this, this) ||
               guide->ShowGuideMessage(4, this, this);
  // The lucky house message has its turn only if none of the others appeared and the guide has
  // reached step 1008.
  if (!shown && guide->GetGuideStep() >= kToolsGuideStep) shown = guide->ShowGuideMessage(kLuckyHouseStep, this, this);
  // With a guide message on screen the buttons remain disabled, and OnFreshGuide enables just the
  // one the guide points at.
  SetTopBarEnabled(!shown);
}

void CGameUI_Scene_Mainmenu_Chart::UpdateKeyHints() {
  const bool held = IsGamepadLeftTriggerHeld();
  // A, B, X and Y belong to the column while the trigger is held, not to the bar.
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetKeysActive(!held);
  // While the trigger is held A, B, X and Y are the column's shortcuts: their hints pulse, the plain ones hide.
  for (CCNode* hint : m_vecTriggerKeyHints) ShowPulsingKeyHint(hint, held);
  for (CCNode* hint : m_vecPlainKeyHints) {
    // Visible while held, or hidden while not held, is the wrong state in both cases, so one
    // comparison finds when to switch. A hint that is already right is left alone.
    if (hint != nullptr && hint->isVisible() == held) hint->setVisible(!held);
  }
}

extension::CCControl* CGameUI_Scene_Mainmenu_Chart::GetColumnButton(int tag) {
  CCLayer* column = GetRightPanel();
  // Also null for a button that was never built, such as the news button when a controller was
  // connected at build time.
  return column != nullptr ? dynamic_cast<extension::CCControl*>(column->getChildByTag(tag)) : nullptr;
}

bool CGameUI_Scene_Mainmenu_Chart::PressColumnButton(int tag) {
  extension::CCControl* button = GetColumnButton(tag);
  // The key obeys the same limits as a touch: a hidden or disabled button is not pressed. The
  // false result lets OnKeyDown pass the key on.
  if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
  PlayUISound("ui_click.ogg");
  // The next button has no row in kColumnButtons, so the loop below would not find its handler.
  if (tag == kNextTag) {
    OnNextButton(button, extension::CCControlEventTouchUpInside);
    return true;
  }
  for (const SColumnButton& entry : kColumnButtons) {
    if (entry.tag == tag) (this->*entry.action)(button, extension::CCControlEventTouchUpInside);
  }
  return true;
}

bool CGameUI_Scene_Mainmenu_Chart::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // While the trigger is held, A means the signature button and not the next button, and the D-pad
  // does not change the look. Keys without a usable column button go on to the frame.
  if (IsGamepadLeftTriggerHeld()) {
    const int tag = TriggerButtonOf(code);
    if (tag != 0 && PressColumnButton(tag)) return true;
  } else if (code == kMenuConfirmKey && PressColumnButton(kNextTag)) {
    return true;
  } else if (m_bPreview && (code == kDpadUp || code == kDpadDown)) {
    PlayUISound("ui_click.ogg");
    // The look is set directly, without going through the look buttons, so it works even if one of
    // them could not be built.
    SetPreviewTeam(code == kDpadUp ? kBlueTeamLook : kRedTeamLook);
    return true;
  }
  return GameUI_normalScene::OnKeyDown(event);
}

void CGameUI_Scene_Mainmenu_Chart::OnBack() { OnPlayerBarBack(); }

void CGameUI_Scene_Mainmenu_Chart::SetTopBarEnabled(bool enabled) {
  GameUI_normalScene::SetTopBarEnabled(enabled);
  // Goes through the whole tag range from news to next. A new column button needs a tag inside
  // this range, or it stays usable while the bar is disabled; tags without a button are skipped.
  for (int tag = kNewsTag; tag <= kNextTag; ++tag) {
    extension::CCControl* button = GetColumnButton(tag);
    // Picture buttons are switched through their own SetEnabled; other controls fall back to the
    // plain setEnabled.
    if (auto* picture = dynamic_cast<CPictureButton*>(button)) {
      picture->SetEnabled(enabled);
    } else if (button != nullptr) {
      button->setEnabled(enabled);
    }
  }
}

void CGameUI_Scene_Mainmenu_Chart::OnToolsBarEvent(int code) {
  GameUI_normalScene::OnToolsBarEvent(code);
  // Pressing the lucky house button ends the guide's hold on the menu: once the pointer step 2001
  // has been reached, all buttons are enabled again.
  if (code == kLuckyHouseButtonTag &&
      GameUI_freshGuide::GetSharedInstance()->GetGuideStep() >= kLuckyHousePointerStep) {
    SetTopBarEnabled(true);
  }
}

void CGameUI_Scene_Mainmenu_Chart::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  // Only button 1 counts as an answer here; for any other the frame's handling above is all that
  // happens.
  if (button != 1) return;
  if (tag == kLostPointBoxTag) {
    // Clearing the flag lets RunEntry go on to the pop-ups, and the noticed mark keeps later calls
    // of ShowLostPointNotice from opening the box again.
    s_bLostPointBoxOpen = false;
    CLostPointNotice::SetNoticed(true);
  } else if (tag == kGamepadNoticeBoxTag) {
    PushNamed(kScreenGamepadHelp);
  }
}

// Continues the guide when one of its messages is finished. Messages 0, 2 and 4 follow each other
// and end with a pointer at the next button; the lucky house message ends with a pointer at the
// tool bar.
void CGameUI_Scene_Mainmenu_Chart::OnFreshGuide(int step) {
  GameUI_normalScene::OnFreshGuide(step);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  if (step == 0 || step == 2) {
    // Step 0 leads to message 2, and step 2 to message 4.
    guide->ShowGuideMessage(step + 2, this, this);
  } else if (step == 4) {
    extension::CCControl* next = GetColumnButton(kNextTag);
    if (next == nullptr) return;
    // The column was disabled when the message opened, so the button the player is told to press
    // has to be enabled on its own.
    if (auto* picture = dynamic_cast<CPictureButton*>(next)) picture->SetEnabled(true);
    const CCSize size = next->boundingBox().size;
    // The pointer aims at a spot 20 percent across and 80 percent up: for a button of 180 by 70
    // that is (36, 56).
    guide->ShowGuidePointer(kNextGuideStep, next, CCPoint(0.2f * size.width, 0.8f * size.height), 3);
  } else if (step == kLuckyHouseStep) {
    CMenuToolsBar* tools = GetToolsBar();
    auto* lucky = tools != nullptr ? dynamic_cast<CPictureButton*>(tools->getChildByTag(kLuckyHouseButtonTag))
                                   : nullptr;
    // Without the button there is nothing to point at. The guide is moved to step 3000, both sent
    // and set locally, so that it does not wait for a press that cannot come.
    if (lucky == nullptr) {
      guide->SendGuideStep(kSkippedLuckyHouseStep);
      guide->SetGuideStep(kSkippedLuckyHouseStep);
      return;
    }
    lucky->SetEnabled(true);
    const CCSize size = lucky->boundingBox().size;
    guide->ShowGuidePointer(kLuckyHousePointerStep, lucky, CCPoint(0.2f * size.width, 0.8f * size.height), 3);
  }
}

void CGameUI_Scene_Mainmenu_Chart::PushNamed(const char* name) { PushScreen(name, SScreenArgs(), kMenuFade); }

void CGameUI_Scene_Mainmenu_Chart::OnNewsButton(CCObject*, extension::CCControlEvent) {
  // The news dialog opens on its default tab, the consecutive-login reward.
  SScreenArgs args;
  args.values[0] = kNewsDefaultTab;
  PushScreen(kScreenNews, args, kMenuFade);
}

void CGameUI_Scene_Mainmenu_Chart::OnSignatureButton(CCObject*, extension::CCControlEvent) {
  PushNamed(kScreenSignature);
}

void CGameUI_Scene_Mainmenu_Chart::OnSupportButton(CCObject*, extension::CCControlEvent) { SendSupportMail(); }

void CGameUI_Scene_Mainmenu_Chart::OnAchievementButton(CCObject*, extension::CCControlEvent) {
  PushNamed(kScreenAchievement);
}

void CGameUI_Scene_Mainmenu_Chart::OnRankingButton(CCObject*, extension::CCControlEvent) {
  PushNamed(kScreenRanking);
}

// Leaves the menu for a lobby, unless the controller notice is due; in that case this press opens
// the notice and the player stays on the menu.
void CGameUI_Scene_Mainmenu_Chart::OnNextButton(CCObject*, extension::CCControlEvent) {
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  // The check comes before the step is read, so that the decisions below see whatever step the
  // guide has after it.
  guide->CheckGuideStep(kNextGuideStep, this);
  const int32_t step = guide->GetGuideStep();
  // The stored count limits how often the notice appears: a count of 2 uses up two presses, and
  // the third goes on to the lobby. The new count is saved before the box opens.
  if (step >= kGamepadNoticeStep && m_bGamepadAtBuild && g_GameOption.m_nGamepadHintCount >= 1) {
    --g_GameOption.m_nGamepadHintCount;
    g_GameOption.SaveOptionFile();
    CGameUI_messagebox::MessageBox(this, kGamepadNoticeBoxTag, this,
                                   GetUITextByKey("GAME_MSG_TITLE_NOTES").c_str(),
                                   GetUITextByKey("GAME_UI_GAMEPAD_MSG_1st_CONTENT").c_str(), 3);
    return;
  }
  // The controller is asked for again here, so one connected after the menu was built still leads
  // to the controller lobby. A window near 3:2 gets that lobby even without one. Before guide step
  // 34 both cases go to the campaign lobby.
  const bool padLobby = (IsGamepadConnected() == 1 || IsAspectRatioNear3To2()) && step >= kGamepadLobbyStep;
  ReplaceScreen(padLobby ? kScreenGamepadLobby : kScreenLobbyCampaign, SScreenArgs(), kMenuFade);
  // Reached only when the menu is really left for a lobby; onEnter stops the agent again on the
  // next visit.
  RoomFlowController().TryStartRTMPJoinAgent();
}

// The key for going back also ends here, through OnBack, so both ways lead to the cover screen.
void CGameUI_Scene_Mainmenu_Chart::OnPlayerBarBack() { ReplaceScreen(kScreenCover, SScreenArgs(), kMenuFade); }
