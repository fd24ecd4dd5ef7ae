/*
 * Keeps the room list behind one lock: Publish stamps each room with the address from SetServer,
 * which must therefore come first, and readers get copies.
 */
#include "server/room/CRoomSnapshot.h"

void CRoomSnapshot::SetServer(const std::string& ip, int32_t port, size_t maxRooms) {
  std::lock_guard<std::mutex> hold(m_Lock);
  m_Server.ip = ip;
  m_Server.port = port;
  m_nMaxRooms = maxRooms;
}

void CRoomSnapshot::Publish(std::vector<SRoom> rooms) {
  std::lock_guard<std::mutex> hold(m_Lock);
  for (SRoom& room : rooms) {
    room.serverIp = m_Server.ip;
    room.serverPort = m_Server.port;
  }
  m_Rooms.swap(rooms);
}

std::vector<IRoomDirectory::SRoom> CRoomSnapshot::Rooms() const {
  std::lock_guard<std::mutex> hold(m_Lock);
  return m_Rooms;
}

std::vector<IRoomDirectory::SRoomServer> CRoomSnapshot::FreeServers() const {
  std::lock_guard<std::mutex> hold(m_Lock);
  // No server is offered before SetServer gives a positive port, or once the rooms reach the
  // limit.
  if (m_Server.port <= 0 || m_Rooms.size() >= m_nMaxRooms) return {};
  return {m_Server};
}
