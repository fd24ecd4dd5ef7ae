#pragma once
// The real-time matchmaking agent as the dialogs meet it: restarted when a
// dialog closes, its host mode shown by an icon, its prompt drawn at a
// point of the open dialog, and its join pop-up accepted by a trigger. The
// real-time multiplayer installs its object with SetJoinAgent; without one
// there is no agent and the dialogs show nothing of it. Not owned. Main
// thread only.
#include "cocos2d/core/CCPoint.h"

namespace cocos2d {
class CCNode;
}

class IJoinAgent {
 public:
  virtual ~IJoinAgent() = default;
  virtual void TryStartJoinAgent() = 0;
  // 1 while the agent hosts.
  virtual int GetAgentMode() = 0;
  virtual void UpdatePrompt(cocos2d::CCNode* dialog, const cocos2d::CCPoint& corner) = 0;
  // 1 when a join pop-up is live and visible and joining its room started.
  virtual int AcceptJoinPopup() = 0;
  // A join pop-up is live and visible (none without an agent).
  virtual bool HasJoinPopup() { return false; }
  // Forgets the rooms already offered (a new start of the game offers them
  // again). Nothing to forget without an agent.
  virtual void ClearOfferedRooms() {}
};

void SetJoinAgent(IJoinAgent* agent);
IJoinAgent* GetJoinAgent();
