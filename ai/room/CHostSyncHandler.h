#pragma once
// The room manager's handling of the battle's shared world: the broadcasts
// of ids 101 to 117 and the requests to the host, 301 to 305. The host is
// the one authority: the messages only it sends (101, 103 to 109, 114, 116,
// 117) are taken only from its net id and only where this device is not the
// host; the shared ones (bombs, blasts, kill-streak calls and their marks,
// VIP choices) are taken everywhere from the device that may send them.
// Requests are answered only on the host, always to the header's sender.
// Main thread only.
#include <cstdint>

class CNetRoomManager;

class CHostSyncHandler {
 public:
  explicit CHostSyncHandler(CNetRoomManager& manager) : m_Manager(manager) {}

  // 1 when applied; 0 when ignored or refused (with a log line).
  int OnHostSyncMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);
  int OnHostRequestMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);

  // Only the host sends it and only the others apply it.
  static bool IsHostOnly(uint16_t id);

 private:
  int OnSharedMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);
  int OnHostOnlyMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size);
  int OnSelectVIP(int32_t senderNetId, const uint8_t* body, uint32_t size);
  int OnPlayersTop(int32_t senderNetId, const uint8_t* body, uint32_t size);
  int OnRevivePointRequest(int32_t senderNetId, const uint8_t* body, uint32_t size);
  int OnVIPInfoRequest(int32_t senderNetId, const uint8_t* body, uint32_t size);

  CNetRoomManager& m_Manager;
};
