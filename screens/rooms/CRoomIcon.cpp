/*
 * Builds one cell of the room list out of pictures and labels. The factory makes the cell, fills
 * it from the room entry and only then connects the tap action. The entry is read only while the
 * cell is built, so a changed room needs a new cell. Selection afterwards just shows or hides a
 * frame found by its tag.
 */
#include "screens/rooms/CRoomIcon.h"

#include <string>

#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/rooms/RoomEntryTexts.h"
#include "screens/rooms/SRoomListEntry.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

constexpr float kLabelScale = 0.85f;
const ccColor3B kPlayingColour = {255, 0, 0};

// A label of the cell; the text is shown as it is, never used as a format.
CCLabelTTF* AddLabel(CCNode* cell, const std::string& text, const CCPoint& anchor, const CCPoint& at) {
  CCLabelTTF* label = CreateUILabel(text.c_str(), 0, GetUIFontSize(0) * kLabelScale);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  cell->addChild(label, 3);
  return label;
}

}  // namespace

CRoomIcon* CRoomIcon::createWithRoom(int index, const SRoomListEntry& room, CCObject* target,
                                     SEL_CCControlHandler action) {
  auto* icon = new CRoomIcon();
  // Until autorelease is called the factory owns the cell, so a failed init must delete it here.
  if (!icon->InitWithRoom(index, room)) {
    delete icon;
    return nullptr;
  }
  icon->autorelease();
  if (target != nullptr && action != nullptr) {
    icon->addTargetWithActionForControlEvents(target, action, CCControlEventTouchUpInside);
  }
  return icon;
}

bool CRoomIcon::InitWithRoom(int index, const SRoomListEntry& room) {
  if (!CCControl::init()) return false;
  m_nIndex = index;
  setDefaultTouchPriority(kDefaultTouchPriority);
  setEnabled(true);
  // Layers ignore their anchor point for positioning by default; switching that off lets the list
  // place the cell by its anchor.
  ignoreAnchorPointForPosition(false);
  const float s = GetUIScale();
  const CCSize size(kCellWidth * s, kCellHeight * s);
  setContentSize(size);
  PlaceUIPicture(this, "frame", "GameUI_frame_normal_3.png", size, CCPoint(0, 0), CCPoint(0, 0), 0);
  // The selection frame lies at depth 1, over the normal frame at 0 and under the marks at 2 and
  // the labels at 3. It starts hidden.
  if (CCSprite* frame =
          PlaceUIPicture(this, "frame", "GameUI_frame_normal_5.png", size, CCPoint(0, 0), CCPoint(0, 0), 1)) {
    frame->setTag(kSelectionFrameTag);
    frame->setVisible(false);
  }
  // Both marks can show together: at scale 1 the lock spans heights 27.5 to 52.5 of the 80, the
  // aim mark 0 to 25.
  const CCSize mark(25 * s, 25 * s);
  if (room.HasPassword()) {
    PlaceUIPicture(this, "icon", "GameUI_icon_suo.png", mark, CCPoint(0, 0.5f), CCPoint(0, size.height / 2), 2);
  }
  if (room.HasAimAssist()) {
    PlaceUIPicture(this, "icon", "GameUI_icon_aim.png", mark, CCPoint(0, 0), CCPoint(0, 0), 2);
  }
  AddLabel(this, room.m_szRoomId, CCPoint(0, 1), CCPoint(5 * s, size.height - 5 * s));
  AddLabel(this, room.m_szName, CCPoint(0.5f, 1), CCPoint(size.width / 2, size.height - 10 * s));
  AddLabel(this, BattleModeText(room.m_nCompetitionMode, false), CCPoint(1, 1),
           CCPoint(size.width - 5 * s, size.height - 5 * s));
  std::string players;
  // Three of eight players give the level name followed by "3/8".
  CheckedFormat(&players, "%s %d/%d", {LevelNameText(room.m_nMapId), room.m_nCurrPlayers, room.m_nMaxPlayers});
  AddLabel(this, players, CCPoint(0.5f, 0), CCPoint(size.width / 2, 10 * s));
  const char* state = room.IsWaiting() ? "GAME_UI_JOINROOM_STATE_WAITING" : "GAME_UI_JOINROOM_STATE_PLAYING";
  CCLabelTTF* stateLabel = AddLabel(this, GetUITextByKey(state), CCPoint(1, 0), CCPoint(size.width - 5 * s, 10 * s));
  if (stateLabel != nullptr && !room.IsWaiting()) stateLabel->setColor(kPlayingColour);
  return true;
}

void CRoomIcon::SetSelected(bool selected) {
  // The frame is missing when its picture could not be placed; selecting the cell then changes
  // nothing.
  if (CCNode* frame = getChildByTag(kSelectionFrameTag)) frame->setVisible(selected);
}

bool CRoomIcon::IsShownSelected() {
  CCNode* frame = getChildByTag(kSelectionFrameTag);
  return frame != nullptr && frame->isVisible();
}
