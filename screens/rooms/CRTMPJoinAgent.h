#pragma once
// The matchmaking agent as the dialogs' join agent: their restart, host
// icon, prompt and pop-up trigger forwarded to the process's agent. The
// shell installs one with SetJoinAgent at start.
#include "screens/framework/bridge/IJoinAgent.h"

class CRTMPJoinAgent : public IJoinAgent {
 public:
  void TryStartJoinAgent() override;
  int GetAgentMode() override;
  void UpdatePrompt(cocos2d::CCNode* dialog, const cocos2d::CCPoint& corner) override;
  int AcceptJoinPopup() override;
  bool HasJoinPopup() override;
  void ClearOfferedRooms() override;
};
