#pragma once
// The new-player guide: the current step of a numbered sequence that the
// menu screens lead through. It answers whether a step is still due, shows
// the guide's boxes and its animated pointer, keeps the step in the
// player's save record, reports it to analytics and the game server, and
// calls a screen back when a guide box closes. It knows no screen itself.
// Main thread only.
#include <cstdint>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/scene/CCLayer.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "screens/framework/boxes/CMsgBoxDelegate.h"

namespace cocos2d {
class CCSprite;
}
class CFreshGuideDelegate;

class GameUI_freshGuide : public cocos2d::CCLayer, public CMsgBoxDelegate {
 public:
  static constexpr int32_t kNotRead = -2;
  static constexpr int32_t kTakeSaved = -1;
  static constexpr int32_t kLastStep = 9999;
  static constexpr int kZOrder = 2000;

  // Created on first use; never autoreleased. DestroySharedInstance ends it.
  static GameUI_freshGuide* GetSharedInstance();
  static void DestroySharedInstance();
  ~GameUI_freshGuide() override;

  void ResetStep() { m_nStep = kNotRead; }
  int32_t GetGuideStep();
  // Clears what the guide showed; whether the step is at or above the
  // current one.
  bool IsStepPending(int32_t step);
  void SetGuideStep(int32_t step);
  // Tells the game server; the waiting overlay shows until it answers,
  // whether it succeeds or not.
  void SendGuideStep(int32_t step);
  bool ShowGuideMessage(int32_t step, CFreshGuideDelegate* delegate, cocos2d::CCNode* parent);
  // Kind 0 to 3: the position is the pointer's top-left, top-right,
  // bottom-left or bottom-right corner.
  bool ShowGuidePointer(int32_t step, cocos2d::CCNode* parent, const cocos2d::CCPoint& position, int kind);
  bool CheckGuideStep(int32_t step, CFreshGuideDelegate* delegate);
  // A screen that leaves while its guide box is open.
  void ForgetDelegate(CFreshGuideDelegate* delegate);

  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  cocos2d::CCSprite* GetPointer() { return m_pPointer; }

 private:
  GameUI_freshGuide() = default;
  void ClearShown();

  int32_t m_nStep = kNotRead;
  CFreshGuideDelegate* m_pPendingDelegate = nullptr;
  cocos2d::CCSprite* m_pPointer = nullptr;
};

// Enables or disables every control below the node, depth first; how many.
int32_t SetNodeControlsEnabled(cocos2d::CCNode* node, bool enabled);
// The analytics name of a step's phase.
const char* GetGuidePhaseEvent(int32_t step);
