#pragma once
// What the logic-to-UI bridge hands on to screens and services built
// elsewhere: the shared player bar, the room-flow
// controller, the game-mode switch of the room layer and the avatar
// requests to the game server. Installed with SetUIBridgeNeighbours by
// whoever builds them; until then the bridge logs and does without. Not
// owned. Main thread only.
#include <cstdint>

class IUIBridgeNeighbours {
 public:
  virtual ~IUIBridgeNeighbours() = default;
  virtual void RefreshPlayerBar() = 0;
  // Room-flow controller: the room-creation result and a room state.
  virtual void OnCreateRoomResult(int result) = 0;
  virtual void ForwardRoomState(int value) = 0;
  virtual void SetGameMode(int mode) = 0;
  // The bound account's avatar address (empty: none); sends it to the
  // server (update, then sync).
  virtual const char* GetSnsAvatarUrl(int platform) = 0;
  virtual void SendAvatar(const char* url) = 0;
};

void SetUIBridgeNeighbours(IUIBridgeNeighbours* neighbours);
IUIBridgeNeighbours* GetUIBridgeNeighbours();
