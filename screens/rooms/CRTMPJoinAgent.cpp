#include "screens/rooms/CRTMPJoinAgent.h"

#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/IJoinRoomPrompt.h"

void CRTMPJoinAgent::TryStartJoinAgent() { TryStartRTMPJoinAgent(); }

int CRTMPJoinAgent::GetAgentMode() { return GetRTMPAgent()->GetMode(); }

void CRTMPJoinAgent::UpdatePrompt(cocos2d::CCNode* dialog, const cocos2d::CCPoint& corner) {
  UpdateRTMPAgentPrompt(dialog, corner);
}

int CRTMPJoinAgent::AcceptJoinPopup() {
  IJoinRoomPrompt* prompt = GetJoinRoomPrompt();
  return prompt != nullptr && prompt->IsShowing() ? prompt->Accept() : 0;
}

void CRTMPJoinAgent::ClearOfferedRooms() { GetRTMPAgent()->ClearOfferedRooms(); }
