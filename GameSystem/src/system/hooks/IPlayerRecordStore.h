#pragma once
// The player-record store as the game system drives it (created with the
// game system, updated on a timer, cleaned up after battles). The game
// system installs its own store (CWebSaveSystem) in
// g_GameNeighbours.playerRecords unless another is installed already.
class IPlayerRecordStore {
 public:
  virtual ~IPlayerRecordStore() = default;
  // Negative when the store cannot work; the game system then shuts it down
  // and uses it no more.
  virtual int Init() = 0;
  virtual void Shutdown() = 0;
  // Called every "f_WebSaveSystemUpdateInterval" seconds with the time passed.
  virtual void Update(float elapsed) = 0;
  // My online record drops the values of a battle that was not reported.
  virtual void DiscardMyPendingBattleValues() = 0;
  // Removes the records queued for removal.
  virtual void RemoveQueuedRecords() = 0;
};
