#pragma once
// The process's room-flow controller: installed by whoever builds it and
// removed before it is destroyed; the slot does not own it. Main thread.
class IRoomFlowController;

// Null while none is installed.
IRoomFlowController* GetRoomFlowController();
void SetRoomFlowController(IRoomFlowController* controller);
// The installed controller, or one that logs each call and does nothing
// else: callers need not test for none.
IRoomFlowController& RoomFlowController();
