/*
 * Builds the tab once in create, then runs a request cycle for each entry: onEnter subscribes to
 * the reply and fail notifications, the end of the opening transition sends the request, and
 * onExit unsubscribes. A good reply is reduced to one yes-or-no answer, stored in the layer and in
 * a file-level flag that outlives it. Subscribing has to come before sending, because the outcome
 * reaches the layer only as a notification.
 */
#include "screens/rewards/notice/CVipLayer.h"

#include <map>
#include <string>

#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/player/GameHttp_VIP_GiftInfo.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/rewards/notice/SVipGiftInfo.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr int kVipLayerZ = 5;
constexpr int kVipFontSlot = 5;
constexpr int32_t kVipFirstControllerKey = 9000;
const cocos2d::ccColor3B kVipLabelColour = {255, 255, 0};

// Kept outside the layer so the answer survives the layer's destruction; it has no lock, so reads
// and writes belong on one thread.
bool g_bVipGiftWaiting = false;

}  // namespace

bool VipGiftWaitingFlag() { return g_bVipGiftWaiting; }
void SetVipGiftWaitingFlag(bool waiting) { g_bVipGiftWaiting = waiting; }

// A layer whose init fails is not yet autoreleased, so it is deleted directly. The content size
// must be set before BuildLayout, which derives its positions from it.
CVipLayer* CVipLayer::create(const CCSize& pageSize) {
  auto* layer = new CVipLayer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  layer->setContentSize(pageSize);
  layer->BuildLayout();
  return layer;
}

void CVipLayer::BuildLayout() {
  const CCSize size = getContentSize();
  const float s = GetUIScale();
  const float font = GetUIFontSize(kVipFontSlot);
  // Both texts hang from their top edge (anchor y 1). On a page 400 high the title's top is at
  // 340, and the description's top lies two font sizes below that.
  const float top = size.height * 0.85f;
  m_pTitleLabel = AddUILabel(this, GetUITextByKey("GAME_UI_NOTICE_VIP"), CCPoint(size.width / 2, top),
                             CCPoint(0.5f, 1), kVipLayerZ, kVipFontSlot);
  m_pDescLabel = AddUILabel(this, GetUITextByKey("GAME_UI_NOTICE_VIP_DESC"), CCPoint(size.width / 2, top - 2 * font),
                            CCPoint(0.5f, 1), kVipLayerZ, kVipFontSlot);
  for (cocos2d::CCLabelTTF* label : {m_pTitleLabel, m_pDescLabel}) {
    if (label == nullptr) continue;
    label->setHorizontalAlignment(cocos2d::kCCTextAlignmentCenter);
    label->setColor(kVipLabelColour);
  }
  m_pPicture = PlaceUIPicture(this, "components", kPicture, CCSize(180 * s, 140 * s), CCPoint(0.5f, 0.8f),
                              CCPoint(size.width / 2, size.height / 2), kVipLayerZ);
}

void CVipLayer::onEnter() {
  CNoticBaseLayer::onEnter();
  cocos2d::extension::CCNotificationCenter* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(CVipLayer::svrReply_VIPGiftInfo), kReplyNotification, nullptr);
  center->addObserver(this, callfuncO_selector(CVipLayer::svrFail_VIPGiftInfo), kFailNotification, nullptr);
  m_bObserving = true;
}

void CVipLayer::onEnterTransitionDidFinish() {
  CNoticBaseLayer::onEnterTransitionDidFinish();
  RequestVIPGiftInfo();
}

void CVipLayer::onExit() {
  CNoticBaseLayer::onExit();
  // Observers are removed only if onEnter added them, and clearing the flag makes a second exit do
  // nothing.
  if (!m_bObserving) return;
  cocos2d::extension::CCNotificationCenter* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  center->removeObserver(this, kReplyNotification);
  center->removeObserver(this, kFailNotification);
  m_bObserving = false;
}

void CVipLayer::Show() { setVisible(true); }

void CVipLayer::Hide() { setVisible(false); }

// Answers true for key codes from 9000 up without acting on them: 8999 gives false, 9000 gives
// true, and a null event gives false.
bool CVipLayer::OnKeyDown(CUIKeyEvent* event) {
  return event != nullptr && event->GetKeyCode() >= kVipFirstControllerKey;
}

void CVipLayer::RequestVIPGiftInfo() {
  GameHttp_VIP_GiftInfo* request = GameHttp_VIP_GiftInfo::GetSharedInstance();
  // The earlier send's reply reaches this layer under the same name.
  if (request->IsPending()) return;
  // The request object is shared, so both names are set before Send to make its outcome arrive
  // under the names onEnter observes.
  request->SetSuccessNotification(kReplyNotification);
  request->SetFailNotification(kFailNotification);
  if (!request->Send()) GameLog("Warning: CVipLayer::RequestVIPGiftInfo() not sent");
}

void CVipLayer::ShowCodeBox(const char* titleKey, int32_t code) {
  // On the scene: the tab may be hidden behind another when the reply lands.
  cocos2d::CCNode* root = this;
  while (root->getParent() != nullptr) root = root->getParent();
  CGameUI_messagebox::MessageBoxOfCode(root, 0, this, titleKey, code);
}

void CVipLayer::svrReply_VIPGiftInfo(cocos2d::CCObject* object) {
  auto* request = dynamic_cast<GameHttp_VIP_GiftInfo*>(object);
  if (request == nullptr) return;
  if (request->GetCode() != ApiNames::kCodeOk) {
    ShowCodeBox("GAME_UI_RECHARGE_LAB_MSG_TIPS", request->GetCode());
    GameLog("Warning: CVipLayer::svrReply_VIPGiftInfo() code=%d, msg='%s'", request->GetCode(),
            request->GetMsg().c_str());
    return;
  }
  // The level, the day flag and the gift map are read under one lock so that they belong to the
  // same reply; the evaluation then works on the local values with the lock released.
  request->Lock();
  const int32_t level = request->GetVipLevel();
  const bool dayTaken = request->IsDayGiftTaken();
  const std::map<int32_t, SVipGiftInfo> gifts = ReadVipGiftInfos(request->GetGiftList());
  request->Unlock();
  m_bGiftWaiting = EvaluateVipGiftWaiting(level, dayTaken, gifts);
  SetVipGiftWaitingFlag(m_bGiftWaiting);
}

void CVipLayer::svrFail_VIPGiftInfo(cocos2d::CCObject* object) {
  auto* request = dynamic_cast<GameHttp_VIP_GiftInfo*>(object);
  // An object of another type, or null, still counts as a failure: it is logged and shown with
  // code -1.
  const int32_t code = request != nullptr ? request->GetCode() : -1;
  GameLog("Warning: CVipLayer::svrFail_VIPGiftInfo() code=%d, reason='%s'", code,
          request != nullptr ? request->GetFailReason().c_str() : "");
  ShowCodeBox("GAMEHTTP_COMMON_TIMEOUT", code);
}
