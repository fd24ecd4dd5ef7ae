#pragma once
// The join prompt as the matchmaking agent meets it: a room offered on a
// layer at a position, whether one is showing, and accepting the showing
// one. The prompt itself is a screen of its own; it takes the room back out
// with TakePendingRoom(1) when it closes. Without a prompt installed the
// agent offers nothing visibly and its pending room stays. Not owned. Main
// thread only.
#include "cocos2d/core/CCPoint.h"

namespace cocos2d {
class CCNode;
}
struct SRoomListItem;

class IJoinRoomPrompt {
 public:
  virtual ~IJoinRoomPrompt() = default;
  virtual void Show(const SRoomListItem& room, cocos2d::CCNode* layer, const cocos2d::CCPoint& position) = 0;
  virtual bool IsShowing() = 0;
  // 1 when a prompt is live and visible and joining its room started.
  virtual int Accept() = 0;
};

void SetJoinRoomPrompt(IJoinRoomPrompt* prompt);
IJoinRoomPrompt* GetJoinRoomPrompt();
