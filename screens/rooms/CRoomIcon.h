#pragma once
// One room of the room list: a 300 x 80 cell (times the UI scale) with the
// room's number, name, battle mode, map and players and waiting or playing
// state, a lock for a room with a password and a mark for aim assist. A tap
// that ends inside raises touch up inside, which the list takes as a
// choice; the selection frame (child tag 1000) shows the chosen cell. It
// claims its touches at its own priority (1 unless set) while it is on
// stage. Main thread only.
#include <cstdint>

#include "screens/framework/widgets/CPushControl.h"

struct SRoomListEntry;

class CRoomIcon : public CPushControl {
 public:
  static constexpr int kSelectionFrameTag = 1000;
  static constexpr float kCellWidth = 300.0f;
  static constexpr float kCellHeight = 80.0f;
  static constexpr int kDefaultTouchPriority = 1;

  // Autoreleased; null when it cannot be made. The action gets the cell.
  static CRoomIcon* createWithRoom(int index, const SRoomListEntry& room, cocos2d::CCObject* target,
                                   cocos2d::extension::SEL_CCControlHandler action);

  virtual void SetSelected(bool selected);

  int GetIndex() const { return m_nIndex; }
  bool IsShownSelected();

 private:
  CRoomIcon() = default;
  bool InitWithRoom(int index, const SRoomListEntry& room);

  int32_t m_nIndex = -1;
};
