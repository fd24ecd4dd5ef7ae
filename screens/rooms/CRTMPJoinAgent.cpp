/*
 * Adapts the dialogs' join-agent interface without state of its own: the agent calls go to the
 * process-wide agent, the two pop-up calls to the join prompt's instance, which may be null.
 */
#include "screens/rooms/CRTMPJoinAgent.h"

#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/CGameUI_PopJoinRoom.h"

void CRTMPJoinAgent::TryStartJoinAgent() { TryStartRTMPJoinAgent(); }

int CRTMPJoinAgent::GetAgentMode() { return GetRTMPAgent()->GetMode(); }

void CRTMPJoinAgent::UpdatePrompt(cocos2d::CCNode* dialog, const cocos2d::CCPoint& corner) {
  UpdateRTMPAgentPrompt(dialog, corner);
}

// A missing or hidden prompt gives 0 without an attempt to join.
int CRTMPJoinAgent::AcceptJoinPopup() {
  CGameUI_PopJoinRoom* prompt = CGameUI_PopJoinRoom::GetInstance();
  return prompt != nullptr && prompt->isVisible() && prompt->JoinRoom() ? 1 : 0;
}

bool CRTMPJoinAgent::HasJoinPopup() {
  const CGameUI_PopJoinRoom* prompt = CGameUI_PopJoinRoom::GetInstance();
  return prompt != nullptr && prompt->isVisible();
}

void CRTMPJoinAgent::ClearOfferedRooms() { GetRTMPAgent()->ClearOfferedRooms(); }
