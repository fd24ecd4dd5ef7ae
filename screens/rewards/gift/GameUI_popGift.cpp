/*
 * Keeps one pop-up box per process and walks it through the pending gift notices. ShowNext takes a
 * notice off the list, sets picture and sentence from it, and hangs the box on a scene if it has
 * no parent yet. The OK button and the confirm keys both end in OnOk, which calls ShowNext again
 * until the list is empty and Close takes the box down. The layout is built once and reused.
 * Touches reach the box while it is in a scene, keys while it counts as shown.
 */
#include "screens/rewards/gift/GameUI_popGift.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "screens/framework/base/CGameUI_SceneBase.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rewards/gift/GiftNotices.h"

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Holds the reference that new gave the box; the destructor sets the pointer back to null.
GameUI_popGift* g_pPopGiftInstance = nullptr;
GameUI_popGift::GiftListSource g_pPopGiftListSource = nullptr;

constexpr int kPopGiftConfirmKey = 9010;
constexpr int kPopGiftStartKey = 9060;

// ShowNext counts on getting the same array at each call: what it removes must stay removed, or
// the box would show one notice for ever.
cocos2d::CCArray* PendingGiftNotices() {
  if (g_pPopGiftListSource != nullptr) return g_pPopGiftListSource();
  return CGameHttp_Server_Enter::GetSharedInstance()->GetGiftList();
}

}  // namespace

GameUI_popGift* GameUI_popGift::GetInstance() {
  if (g_pPopGiftInstance == nullptr) {
    auto* box = new GameUI_popGift();
    // Only a box whose init succeeded is kept, so after a failure the pointer stays null and the
    // next call tries again.
    if (!box->init()) {
      delete box;
      return nullptr;
    }
    g_pPopGiftInstance = box;
  }
  return g_pPopGiftInstance;
}

void GameUI_popGift::PurgeInstance() {
  GameUI_popGift* box = g_pPopGiftInstance;
  if (box == nullptr) return;
  // Close comes first: a parent holds a reference of its own, and release() alone would leave the
  // box alive on screen. The destructor then clears the instance pointer.
  box->Close();
  box->release();
}

void GameUI_popGift::SetGiftListSource(GiftListSource source) { g_pPopGiftListSource = source; }

GameUI_popGift::~GameUI_popGift() {
  // The notification centre does not retain its observers, so a box deleted while registered would
  // still be called.
  ObserveKeys(false);
  if (g_pPopGiftInstance == this) g_pPopGiftInstance = nullptr;
}

bool GameUI_popGift::init() {
  if (!CCLayer::init()) return false;
  BuildLayout();
  return true;
}

void GameUI_popGift::BuildLayout() {
  const float s = GetUIScale();
  const CCSize win = cocos2d::CCDirector::sharedDirector()->getWinSize();
  setContentSize(win);
  PlaceUIPicture(this, "bg", "GameUI_bg_shell.png", win, CCPoint(0, 0), CCPoint(0, 0), 1);

  const CCSize frameSize(600 * s, 280 * s);
  m_pFrame = CCNode::create();
  m_pFrame->setContentSize(frameSize);
  m_pFrame->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pFrame->setPosition(CCPoint(win.width / 2, win.height / 2));
  addChild(m_pFrame, 3);
  PlaceUIPicture(m_pFrame, "frame", "GameUI_frame_mssagebox.png", frameSize, CCPoint(0, 0), CCPoint(0, 0), 3);
  PlaceUIPicture(m_pFrame, "frame", "GameUI_frame_mssagebox_portrait_hollow.png", CCSize(240 * s, 282 * s),
                 CCPoint(0, 0), CCPoint(0, 50 * s), 5);

  // Top centre of the picture and the room it has. SetPicture reads both and adds to m_pFrame, so
  // all three must be set before its first call.
  m_PicturePoint = CCPoint(420 * s, 275 * s);
  m_PictureBox = CCSize(350 * s, 135 * s);
  SetPicture("GameUI_icon_credit.png", 5);

  m_pOkButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_GLOBAL_LAB_OK").c_str(),
                                         "GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png",
                                         this, cccontrol_selector(GameUI_popGift::OnOk), CCSize(130 * s, 40 * s),
                                         GetUIFontName(2), GetUIFontSize(2));
  // Used when the button could not be created, so that the text still gets its usual place.
  float buttonHigh = 40 * s;
  if (m_pOkButton != nullptr) {
    m_pOkButton->setAnchorPoint(CCPoint(1, 0));
    m_pOkButton->setPosition(CCPoint(595 * s, 5 * s));
    m_pFrame->addChild(m_pOkButton, 15);
    buttonHigh = m_pOkButton->getContentSize().height;
    if (IUIKit* kit = GetUIKit()) {
      const float side = 32 * s;
      kit->CreateGamepadKeyIcon(kPopGiftConfirmKey, m_pOkButton, CCPoint(4 * s, buttonHigh / 2), CCPoint(0, 0.5f),
                                CCSize(side, side), 0, nullptr);
    }
  }

  // The text fills the gap between button and picture. At scale 1 with a button 40 high it starts
  // at 52.5 + 40 = 92.5, and 275 - 135 - 92.5 leaves it 47.5. A taller button can shrink that to 0
  // but not below.
  const float bottom = 52.5f * s + buttonHigh;
  const float high = std::max(0.0f, m_PicturePoint.y - m_PictureBox.height - bottom);
  m_pContent = CreateUILabel("", 0, GetUIFontSize(0));
  if (m_pContent != nullptr) {
    m_pContent->setDimensions(CCSize(350 * s, high));
    m_pContent->setAnchorPoint(CCPoint(0, 0));
    m_pContent->setPosition(CCPoint(245 * s, bottom));
    m_pFrame->addChild(m_pContent, 10);
  }
}

// Swaps the whole picture node. The name is stored before the node is created, so GetPictureName
// tells what was asked for even when the picture is missing and its place stays empty.
void GameUI_popGift::SetPicture(const std::string& picture, int z) {
  if (m_pGiftPicture != nullptr) {
    m_pGiftPicture->removeFromParentAndCleanup(true);
    m_pGiftPicture = nullptr;
  }
  m_strPicture = picture;
  m_pGiftPicture = CreateUIPicture("icon", picture.c_str());
  if (m_pGiftPicture == nullptr) {
    GameLog("Warning: GameUI_popGift: no picture %s", picture.c_str());
    return;
  }
  m_pGiftPicture->setAnchorPoint(CCPoint(0.5f, 1));
  m_pGiftPicture->setPosition(m_PicturePoint);
  ScaleNodeToFit(m_pGiftPicture, m_PictureBox, 0);
  m_pFrame->addChild(m_pGiftPicture, z);
}

// The parent counts only while the box hangs nowhere; later calls, such as OnOk's with null, keep
// the present one. With notices A and B pending, the first call shows B, OK shows A, and the next
// OK finds none and closes the box.
bool GameUI_popGift::ShowNext(CCNode* parent) {
  cocos2d::CCArray* pending = PendingGiftNotices();
  SGiftNotice notice;
  if (!TakeLastGiftNotice(pending, &notice)) {
    Close();
    return false;
  }
  const SGiftNoticeLook look = LookOfGiftNotice(notice, RecordTables());
  SetPicture(look.picture, 10);
  if (m_pContent != nullptr) m_pContent->setString(GiftNoticeSentence(notice, look).c_str());
  if (getParent() == nullptr) {
    CCNode* host = parent != nullptr ? parent : cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (host == nullptr) {
      GameLog("Warning: GameUI_popGift::ShowNext: no scene to show the notice in");
      return false;
    }
    host->addChild(this, kZOrder);
  }
  // Observed once per showing: adding again while a key is being told
  // would tell this box the same key twice.
  if (!m_bShown) ObserveKeys(true);
  m_bShown = true;
  return true;
}

// May be called on a box that is not showing: observers and flag are reset first, and without a
// parent nothing else happens.
void GameUI_popGift::Close() {
  ObserveKeys(false);
  m_bShown = false;
  CCNode* parent = getParent();
  if (parent == nullptr) return;
  if (auto* scene = dynamic_cast<CGameUI_SceneBase*>(parent)) scene->SetKeyCooldown(kParentKeyCooldown);
  // The instance outlives the showing: the static reference keeps it.
  removeFromParentAndCleanup(false);
}

std::string GameUI_popGift::GetContentText() const {
  return m_pContent != nullptr ? std::string(m_pContent->getString()) : std::string();
}

void GameUI_popGift::ObserveKeys(bool on) {
  cocos2d::extension::CCNotificationCenter* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // Removing both before adding means that repeated calls with true still leave one registration
  // of each.
  centre->removeObserver(this, kUIKeyDownEvent);
  centre->removeObserver(this, kUIKeyUpEvent);
  if (!on) return;
  centre->addObserver(this, callfuncO_selector(GameUI_popGift::OnKeyDownEvent), kUIKeyDownEvent, nullptr);
  centre->addObserver(this, callfuncO_selector(GameUI_popGift::OnKeyUpEvent), kUIKeyUpEvent, nullptr);
}

void GameUI_popGift::onEnter() {
  CCLayer::onEnter();
  cocos2d::CCTouchDispatcher* dispatcher = cocos2d::CCDirector::sharedDirector()->getTouchDispatcher();
  // The last argument makes the dispatcher swallow a claimed touch; with ccTouchBegan claiming all
  // of them, the box is modal.
  dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
  // Registered after the box at its priority, the button is asked first.
  if (m_pOkButton != nullptr) {
    // The button entered the scene inside CCLayer::onEnter and may already be registered there.
    // The dispatcher takes a delegate only once, so the old registration goes before the new one.
    dispatcher->removeDelegate(m_pOkButton);
    dispatcher->addTargetedDelegate(m_pOkButton, m_nTouchPriority, true);
  }
}

void GameUI_popGift::onExit() {
  cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
  CCLayer::onExit();
}

// Whatever the button leaves is the box's: nothing below it is touched.
bool GameUI_popGift::ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) { return true; }

void GameUI_popGift::OnOk(cocos2d::CCObject*, unsigned int) {
  // A last OK closes the box through ShowNext.
  ShowNext(nullptr);
}

// A key counts only where a tap on OK would: frame visible, button present and enabled. It then
// goes through OnOk, so both ways step through the list alike. While a toast is open, keys are
// ignored here.
void GameUI_popGift::OnKeyDownEvent(cocos2d::CCObject* object) {
  if (IsToastOpen()) return;
  auto* event = dynamic_cast<CUIKeyEvent*>(object);
  if (event == nullptr || m_pFrame == nullptr || !m_pFrame->isVisible()) return;
  const int code = event->GetKeyCode();
  if (code != kPopGiftConfirmKey && code != kPopGiftStartKey) return;
  if (m_pOkButton == nullptr || !m_pOkButton->isEnabled()) return;
  PlayUISound("ui_click.ogg");
  OnOk(m_pOkButton, 0);
}

// Key up does nothing; heard only so that both notifications are the box's.
void GameUI_popGift::OnKeyUpEvent(cocos2d::CCObject*) {}
