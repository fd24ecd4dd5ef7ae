#pragma once
// Told when a friend panel opened for a choice closes: cancelled when it
// closed without one. Main thread only.
class GameUI_friend_layer_delegate {
 public:
  virtual ~GameUI_friend_layer_delegate() = default;
  virtual void OnFriendLayerClosed(bool cancelled) = 0;
};
