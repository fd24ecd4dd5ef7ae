/*
 * Keeps a queue of ready-made labels and one current line, while cocos2d actions do the scrolling.
 * Update drives the rest: its poll calls Build, which turns the cache's messages into queued
 * labels, and its gap test passes the front label to StartLine. Build starts the very first line
 * itself, because the gap test needs a current label to measure. Each run ends in OnLineFinished,
 * which removes the label and hides the background once m_bDrained says that nothing follows.
 */
#include "screens/framework/widgets/GameUI_RollFrame.h"

#include <algorithm>

#include "GameSystem/src/records/chat/SChatCache.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "cocos2d/actions/CCBlink.h"
#include "cocos2d/actions/CCCallFuncN.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCMoveTo.h"
#include "cocos2d/actions/CCPlace.h"
#include "cocos2d/actions/CCScaleTo.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/actions/CCSpawn.h"
#include "cocos2d/actions/CCTintBy.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr float kPollSeconds = 2.0f;

// Build hands out the kinds: 0 for a notice without sender, 1 for a notice with one, 2 for chat,
// which lands in the default branch.
ccColor3B KindColour(int kind) {
  switch (kind) {
    case 0:
      return ccColor3B{255, 205, 0};
    case 1:
      return ccColor3B{150, 255, 255};
    default:
      return ccColor3B{255, 90, 255};
  }
}

std::string SenderLine(const SChatMessage& message) { return message.m_sNickname + ":" + message.m_sBody; }

}  // namespace

GameUI_RollFrame* GameUI_RollFrame::create(const CCSize& size, float gap, float speed, int framed) {
  GameUI_RollFrame* frame = new GameUI_RollFrame();
  if (!frame->InitFrame(size, gap, speed, framed)) {
    delete frame;
    return nullptr;
  }
  frame->autorelease();
  return frame;
}

GameUI_RollFrame::~GameUI_RollFrame() {
  // Only the current label carries an extra retain; waiting labels live as children of the frame.
  if (m_Current.label != nullptr) m_Current.label->release();
}

bool GameUI_RollFrame::InitFrame(const CCSize& size, float gap, float speed, int framed) {
  if (!CCLayer::init()) return false;
  setContentSize(size);
  m_LastChat.m_nChatId = -1;
  m_LastChat.m_nSenderUid = -1;
  if (framed == 1) {
    m_pBackground = CreateUIPicture("frame", "GameUI_frame_rollFrame.png");
    if (m_pBackground != nullptr) {
      m_pBackground->setAnchorPoint(CCPoint(0.5f, 0.5f));
      m_pBackground->setPosition(CCPoint(size.width / 2, size.height / 2));
      m_pBackground->setVisible(false);
      ScaleNodeToSize(m_pBackground, size);
      addChild(m_pBackground, 3);
    }
  }
  m_fGap = gap;
  m_fSpeed = speed;
  return true;
}

void GameUI_RollFrame::onEnter() {
  CCLayer::onEnter();
  GetChatCache().RequestFullList();
}

// Makes the label at once, though its turn may come much later. Being a child keeps it alive while
// m_Pending holds a plain pointer, and it parks at the window's width until StartLine places it.
GameUI_RollFrame::SLine GameUI_RollFrame::MakeLine(const std::string& text, int kind) {
  CCLabelTTF* label = CreateUILabel(text.c_str(), 0, GetUIFontSize(0));
  label->ignoreAnchorPointForPosition(false);
  label->setAnchorPoint(CCPoint(0, 0.94f));
  label->setPosition(CCPoint(GetLandscapeWinSize().width, 18 * GetUIScale()));
  label->setColor(KindColour(kind));
  addChild(label, 10);
  return SLine{label, kind};
}

// Chains the whole run into one action. With W 400, w 100, speed 50 and gap 100, the label comes
// in to x 300 in 2 seconds, reaches x 0 in 4, leaves to x -100 in 2 and rests 2 more before
// OnLineFinished. The speed is a divisor and has to be above zero.
void GameUI_RollFrame::StartLine(const SLine& line) {
  CCLabelTTF* label = line.label;
  const float W = getContentSize().width;
  const float w = label->boundingBox().size.width;
  const float y = 22 * GetUIScale();
  const float t1 = w / m_fSpeed;
  const float t2 = (W - 2 * w) / m_fSpeed;
  const float t3 = (W - 2 * w - m_fGap) / m_fSpeed;
  std::vector<CCFiniteTimeAction*> steps;
  steps.push_back(CCPlace::create(CCPoint(W, y)));
  steps.push_back(
      CCSpawn::createWithTwoActions(CCMoveTo::create(t1, CCPoint(std::max(0.0f, W - w), y)), CCFadeIn::create(t1)));
  if (t2 > 0.0f) steps.push_back(CCMoveTo::create(t2, CCPoint(0, y)));
  steps.push_back(CCSpawn::createWithTwoActions(CCMoveTo::create(t1, CCPoint(-w, y)), CCFadeOut::create(t1)));
  if (t3 > 0.0f) steps.push_back(CCScaleTo::create(t3, 1.0f));
  steps.push_back(CCCallFuncN::create(this, callfuncN_selector(GameUI_RollFrame::OnLineFinished)));
  CCFiniteTimeAction* sequence = steps.front();
  for (size_t i = 1; i < steps.size(); ++i) sequence = CCSequence::createWithTwoActions(sequence, steps[i]);
  label->runAction(sequence);

  // Retaining before releasing matters if both are the same label. The retain also outlives the
  // label's removal from the frame, as Update goes on measuring it.
  label->retain();
  if (m_Current.label != nullptr) m_Current.label->release();
  m_Current = line;
  m_bRunning = true;
}

void GameUI_RollFrame::ShowBackground() {
  if (m_pBackground != nullptr && !m_pBackground->isVisible()) m_pBackground->setVisible(true);
}

void GameUI_RollFrame::Build() {
  m_NoticeTexts.clear();
  std::vector<SChatMessage> chats;
  std::vector<SChatMessage> notices;
  SChatCache& cache = GetChatCache();
  // Takes both lists; the notices join the cache's history.
  cache.TakePendingMessages(&chats, &notices);
  if (!chats.empty()) m_LastChat = chats.front();
  // push_front turns the order round: chats A, B ahead of a waiting C leave the queue as B, A, C.
  for (const SChatMessage& chat : chats) m_Pending.push_front(MakeLine(SenderLine(chat), 2));
  for (const SChatMessage& notice : notices) {
    if (notice.m_nSenderUid != 0) {
      m_Pending.push_back(MakeLine(SenderLine(notice), 1));
    } else {
      m_NoticeTexts.push_back(notice.m_sBody);
      m_Pending.push_back(MakeLine(notice.m_sBody, 0));
    }
  }
  // The first copies are already queued, so two rounds follow: notices N and M run as N, M, N, M,
  // N, M.
  for (int pass = 1; pass < kNoticeRepeats; ++pass) {
    for (const std::string& text : m_NoticeTexts) m_Pending.push_back(MakeLine(text, 0));
  }
  if (!m_Pending.empty() && m_bFirstStart) {
    m_bFirstStart = false;
    const SLine front = m_Pending.front();
    m_Pending.pop_front();
    StartLine(front);
    ShowBackground();
  }
}

void GameUI_RollFrame::Update(CCNode* blink) {
  const float now = GetGameTime();
  if (now > m_fLastPoll + kPollSeconds) {
    m_fLastPoll = now;
    SChatCache& cache = GetChatCache();
    if (cache.HasPendingMessages()) Build();
    // Asked for after Build, so whatever this brings waits for the next poll at the earliest.
    cache.PollNewList();
  }
  if (!m_bRunning || m_Current.label == nullptr) return;
  const float W = getContentSize().width;
  const float w = m_Current.label->boundingBox().size.width;
  const float x = m_Current.label->getPositionX();
  // Waits until the tail is the scaled gap away from the right edge. With W 400, w 100, gap 100
  // and scale 1, the next line starts once x is below 200. A finished label rests at -w, which
  // passes too if the strip is wider than the scaled gap.
  if (x >= W - w - m_fGap * GetUIScale()) return;
  if (m_Pending.empty()) {
    // The current line may still be scrolling; the flag only lets OnLineFinished hide the
    // background.
    m_bDrained = true;
    return;
  }
  m_bDrained = false;
  ShowBackground();
  const SLine next = m_Pending.front();
  m_Pending.pop_front();
  StartLine(next);
  if (blink != nullptr && next.kind == 2) {
    CCFiniteTimeAction* tint = CCTintBy::create(0.5f, -205, -62, -208);
    blink->runAction(CCSequence::create(tint, CCBlink::create(2.0f, 10), tint->reverse(), nullptr));
  }
}

void GameUI_RollFrame::OnLineFinished(CCNode* label) {
  if (m_bDrained && m_pBackground != nullptr) m_pBackground->setVisible(false);
  // A line that has run leaves the strip; the current one is kept (and
  // retained) for the gap test until the next starts.
  if (label != nullptr && label->getParent() == this) {
    label->retain();  // its own action is running this call
    label->removeFromParentAndCleanup(true);
    label->autorelease();
  }
}

std::vector<std::string> GameUI_RollFrame::GetPendingTexts() const {
  std::vector<std::string> texts;
  for (const SLine& line : m_Pending) texts.push_back(line.label->getString());
  return texts;
}
