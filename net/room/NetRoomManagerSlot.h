#pragma once
// The process's room and host manager: installed by its constructor and
// removed by its destructor; null before it is built and after it is gone.
// Main thread.
class INetRoomManager;

INetRoomManager* GetNetRoomManager();
// The slot does not own the manager.
void SetNetRoomManager(INetRoomManager* manager);
