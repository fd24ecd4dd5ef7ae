#pragma once
// A strip that scrolls one-line texts from right to left: new chat messages
// and server notices from the chat cache, polled every two seconds of game
// time. Lines run one after another with a fixed gap between the tail of
// one and the head of the next; a poll's chat lines go before every line
// that waits. Notices without a sender run three times. The owner calls
// Update every frame. Main thread only.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "GameSystem/src/records/chat/SChatMessage.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class GameUI_RollFrame : public cocos2d::CCLayer {
 public:
  // How often a notice without sender runs in all.
  static constexpr int kNoticeRepeats = 3;

  // Framed 1 adds the hidden background picture. Autoreleased.
  static GameUI_RollFrame* create(const cocos2d::CCSize& size, float gap, float speed, int framed);
  ~GameUI_RollFrame() override;

  void onEnter() override;
  // The blink node (a chat button), or null, blinks when an update starts a
  // chat line.
  void Update(cocos2d::CCNode* blink);
  void OnLineFinished(cocos2d::CCNode* label);

  // The texts waiting to run, front first.
  std::vector<std::string> GetPendingTexts() const;
  // The line started last, or null.
  cocos2d::CCLabelTTF* GetCurrentLabel() { return m_Current.label; }
  int GetCurrentKind() const { return m_Current.kind; }
  bool IsDrained() const { return m_bDrained; }
  cocos2d::CCSprite* GetBackground() { return m_pBackground; }
  const SChatMessage& GetLastChat() const { return m_LastChat; }

 private:
  struct SLine {
    cocos2d::CCLabelTTF* label = nullptr;  // a child of the frame
    int32_t kind = 0;
  };

  bool InitFrame(const cocos2d::CCSize& size, float gap, float speed, int framed);
  void Build();
  SLine MakeLine(const std::string& text, int kind);
  void StartLine(const SLine& line);
  void ShowBackground();

  cocos2d::CCSprite* m_pBackground = nullptr;
  std::deque<SLine> m_Pending;
  std::vector<std::string> m_NoticeTexts;
  float m_fLastPoll = 0.0f;
  bool m_bRunning = false;
  SLine m_Current;  // its label retained while current
  bool m_bFirstStart = true;
  float m_fGap = 200.0f;
  float m_fSpeed = 45.0f;
  bool m_bDrained = false;
  SChatMessage m_LastChat;
};
