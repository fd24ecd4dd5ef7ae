/*
 * Runs the new-player guide through one shared layer that holds the current step, the pointer
 * sprite and the delegate waiting for a box to close. The Show and Check methods ask IsStepPending
 * first, which also takes the previous pointer away, and go no further for a step below the
 * current one. Showing a box or pointer stores the step at once; closing the box leads through
 * OnMsgBoxResult to the delegate. SendGuideStep reports to the server separately and leaves the
 * stored step alone.
 */
#include "screens/framework/widgets/GameUI_freshGuide.h"

#include <cstdio>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/actions/CCAnimate.h"
#include "cocos2d/actions/CCAnimation.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCControl.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CFreshGuideDelegate.h"

using namespace cocos2d;

namespace {

GameUI_freshGuide* g_pGuide = nullptr;

constexpr float kSide = 90.0f;

// The step travels as decimal text; the longest 32-bit value, -2147483648, needs 12 characters
// with its terminator. Without a reporting hook nothing is sent.
void LogAnalytics(const char* name, int32_t step) {
  char label[16];
  std::snprintf(label, sizeof(label), "%d", step);
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(name, label);
}

int32_t SavedStep() { return GLI_GetGuideStep(); }

}  // namespace

// The match is exact: 1008 gives state_guide_b_end, while 1007 and 1009 both fall to the default
// name.
const char* GetGuidePhaseEvent(int32_t step) {
  switch (step) {
    case 1008:
      return "state_guide_b_end";
    case 2003:
      return "state_guide_c_end";
    case 3001:
      return "state_guide_d_end";
    case 4003:
      return "state_guide_e_end";
    case 5004:
      return "state_guide_f_end";
    default:
      return "state_guide_a_end";
  }
}

// Leaves the node itself alone and goes through its descendants. The descent does not stop at a
// control, so a panel holding a button that contains another button counts 2.
int32_t SetNodeControlsEnabled(CCNode* node, bool enabled) {
  if (node == nullptr) return 0;
  CCArray* children = node->getChildren();
  if (children == nullptr) return 0;
  int32_t count = 0;
  for (unsigned int i = 0; i < children->count(); ++i) {
    CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
    if (auto* control = dynamic_cast<extension::CCControl*>(child)) {
      control->setEnabled(enabled);
      ++count;
    }
    if (child->getChildrenCount() > 0) count += SetNodeControlsEnabled(child, enabled);
  }
  return count;
}

// The reference from new belongs to g_pGuide. A parent adds its own, so taking the layer off a
// screen does not destroy it.
GameUI_freshGuide* GameUI_freshGuide::GetSharedInstance() {
  if (g_pGuide == nullptr) {
    g_pGuide = new GameUI_freshGuide();
    g_pGuide->CCLayer::init();
    // A CCLayer ignores its anchor when positioned unless told otherwise. ShowGuidePointer needs
    // the anchor, together with the content size, to choose which corner lies at the position.
    g_pGuide->ignoreAnchorPointForPosition(false);
    g_pGuide->setContentSize(CCSize(kSide, kSide));
  }
  return g_pGuide;
}

// ClearShown comes first so that the parent's reference is gone before the one from new is
// released. The global pointer is reset in the destructor, not here.
void GameUI_freshGuide::DestroySharedInstance() {
  if (g_pGuide == nullptr) return;
  g_pGuide->ClearShown();
  g_pGuide->release();
}

GameUI_freshGuide::~GameUI_freshGuide() {
  if (g_pGuide == this) g_pGuide = nullptr;
}

// Resolves the two markers in turn: kNotRead takes the value from the settings, and if that is
// kTakeSaved the save record decides. A setting of -1 with a saved step of 2003 gives 2003; a
// setting of 5 gives 5 without reading the save. The result is kept until SetGuideStep or
// ResetStep.
int32_t GameUI_freshGuide::GetGuideStep() {
  if (m_nStep == kNotRead) m_nStep = g_GameSettings.n_TestFreshGuideIndex;
  if (m_nStep == kTakeSaved) m_nStep = SavedStep();
  return m_nStep;
}

void GameUI_freshGuide::ClearShown() {
  if (m_pPointer != nullptr) {
    m_pPointer->stopAllActions();
    m_pPointer->removeFromParentAndCleanup(true);
    m_pPointer = nullptr;
  }
  // The layer is shared and shown again later, so it is detached without cleanup, unlike the
  // pointer, which is made anew for each showing.
  if (getParent() != nullptr) removeFromParentAndCleanup(false);
}

// The pointer goes even when the answer is false. With 9 as the current step, 9 and 10 are pending
// and 8 is not, so the current step can be shown again.
bool GameUI_freshGuide::IsStepPending(int32_t step) {
  ClearShown();
  return step >= GetGuideStep();
}

void GameUI_freshGuide::SetGuideStep(int32_t step) {
  LogAnalytics(GetGuidePhaseEvent(step), step);
  m_nStep = step;
  GLI_SetGuideStep(step);
}

void GameUI_freshGuide::SendGuideStep(int32_t step) {
  LogAnalytics("state_guide", step);
  IUIKit* kit = GetUIKit();
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  // Leaves before the overlay is shown: without a server hook no answer would come to hide it.
  if (requests == nullptr) return;
  if (kit != nullptr) kit->ShowWaiting();
  // The overlay goes whatever the answer: success, failure or time-out.
  requests->UpdateGuide(step, [](bool) {
    // The kit is fetched again because the answer may come later; nothing is captured, so the
    // callback does not depend on the guide layer still existing.
    if (IUIKit* current = GetUIKit()) current->HideWaiting();
  });
}

bool GameUI_freshGuide::ShowGuideMessage(int32_t step, CFreshGuideDelegate* delegate, CCNode* parent) {
  if (!IsStepPending(step)) return false;
  SetGuideStep(step);
  m_pPendingDelegate = delegate;
  char key[64];
  // Steps 8 and 26 have a text of their own for gamepads: step 8 reads GAME_UI_GUIDE_MSG_8_GAMEPAD
  // instead of GAME_UI_GUIDE_MSG_8.
  if (IsGamepadConnected() == 1 && (step == 8 || step == 26)) {
    std::snprintf(key, sizeof(key), "GAME_UI_GUIDE_MSG_%d_GAMEPAD", step);
  } else {
    std::snprintf(key, sizeof(key), "GAME_UI_GUIDE_MSG_%d", step);
  }
  const std::string text = GetUITextByKey(key);
  CGameUI_messagebox::MessageBoxGuide(parent, 0, this, text.c_str(), 1, 0, 1);
  return true;
}

bool GameUI_freshGuide::ShowGuidePointer(int32_t step, CCNode* parent, const CCPoint& position, int kind) {
  if (!IsStepPending(step)) return false;
  SetGuideStep(step);
  CCAnimation* animation = CCAnimation::create();
  char name[64];
  // Frame 1 comes twice so that the loop swings back and forth; one round takes 4 x 0.2 = 0.8
  // seconds.
  for (int frame : {0, 1, 2, 1}) {
    std::snprintf(name, sizeof(name), "GameUI_frame_guide_%d_%d.png", kind, frame);
    animation->addSpriteFrameWithFileName(CheckImageFile("frame", name).c_str());
  }
  animation->setDelayPerUnit(0.2f);
  animation->setRestoreOriginalFrame(true);
  std::snprintf(name, sizeof(name), "GameUI_frame_guide_%d_1.png", kind);
  m_pPointer = CreateUIPicture("frame", name);
  // True means that the step was due, not that a pointer is visible: the step is already stored,
  // but the layer stays off the stage.
  if (m_pPointer == nullptr) return true;
  ScaleNodeToSize(m_pPointer, CCSize(kSide, kSide));
  m_pPointer->setAnchorPoint(CCPoint(0, 0));
  m_pPointer->setPosition(CCPoint(0, 0));
  const CCPoint anchors[4] = {CCPoint(0, 1), CCPoint(1, 1), CCPoint(0, 0), CCPoint(1, 0)};
  const CCPoint places[4] = {CCPoint(0, kSide), CCPoint(kSide, kSide), CCPoint(0, 0), CCPoint(kSide, 0)};
  // Layer and sprite take the same corner as anchor. For kind 1 the sprite hangs by its top-right
  // corner at (90, 90) of the layer, and the layer's own top-right corner then lies at the given
  // position.
  if (kind >= 0 && kind <= 3) {
    setAnchorPoint(anchors[kind]);
    m_pPointer->setAnchorPoint(anchors[kind]);
    m_pPointer->setPosition(places[kind]);
  }
  addChild(m_pPointer);
  setPosition(position);
  m_pPointer->runAction(CCRepeatForever::create(CCAnimate::create(animation)));
  // addChild needs a node without a parent; IsStepPending has already detached the layer from an
  // earlier one.
  if (parent != nullptr) parent->addChild(this, kZOrder);

  IUIKit* kit = GetUIKit();
  if (kit != nullptr && IsGamepadConnected() == 1 && (step == 9 || step == 27)) {
    // Puts a key combination over the pointer's middle. At scale 1 the plus stands at (45, 45) and
    // the icons at x 15 and 75, with sides of 38.4 and 64.
    const float s = GetUIScale();
    const CCPoint c(kSide / 2, kSide / 2);
    CCLabelTTF* plus = CreateUILabel("+", 6, GetUIFontSize(6));
    plus->setAnchorPoint(CCPoint(0.5f, 0.5f));
    plus->setColor(ccColor3B{255, 255, 255});
    plus->setPosition(c);
    m_pPointer->addChild(plus, 100);
    const float side = 32 * s;
    CCNode* left = kit->CreateGamepadKeyIcon(9052, m_pPointer, CCPoint(c.x - 30 * s, c.y), CCPoint(0.5f, 0.5f),
                                             CCSize(1.2f * side, 1.2f * side), 0, nullptr);
    CCNode* right = kit->CreateGamepadKeyIcon(step == 9 ? 9020 : 9011, m_pPointer, CCPoint(c.x + 30 * s, c.y),
                                              CCPoint(0.5f, 0.5f), CCSize(2 * side, 2 * side), 0, nullptr);
    for (CCNode* icon : {left, right}) {
      if (icon != nullptr) icon->runAction(PulseForever(0.3f, 1.4f, 0.3f, 0.8f));
    }
  }
  return true;
}

// Calls the delegate at once, without a box, and does not store the step. The waiting delegate is
// dropped even when the step is not due, so a box still open no longer calls back.
bool GameUI_freshGuide::CheckGuideStep(int32_t step, CFreshGuideDelegate* delegate) {
  m_pPendingDelegate = nullptr;
  if (!IsStepPending(step)) return false;
  if (delegate != nullptr) delegate->OnFreshGuide(step);
  return true;
}

void GameUI_freshGuide::ForgetDelegate(CFreshGuideDelegate* delegate) {
  // The comparison keeps a leaving screen from cancelling the callback of another one that has
  // since opened a box.
  if (m_pPendingDelegate == delegate) m_pPendingDelegate = nullptr;
}

void GameUI_freshGuide::OnMsgBoxResult(CGameUI_messagebox*, int, int tag, int) {
  if (tag != 0) return;
  // The delegate hears the step current at closing, which differs from the box's own if
  // SetGuideStep ran in between.
  const int32_t step = GetGuideStep();
  CFreshGuideDelegate* delegate = m_pPendingDelegate;
  // Cleared before the call because OnFreshGuide may open the next box and store a new delegate,
  // which clearing afterwards would wipe out.
  m_pPendingDelegate = nullptr;
  // The current step is compared with itself here; what the call adds is clearing the pointer, and
  // it stands first so that this happens without a delegate too.
  if (IsStepPending(step) && delegate != nullptr) delegate->OnFreshGuide(step);
}
