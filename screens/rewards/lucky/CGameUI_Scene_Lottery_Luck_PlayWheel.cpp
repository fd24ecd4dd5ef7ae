// The draw screen's wheel: the ring of cells, the jackpot box, the prize
// list, the light trail of a spin and the announcements of won gifts.
#include <algorithm>

#include "GameSystem/src/system/functions/GameLog.h"
#include "cocos2d/actions/CCBlink.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCCatmullRomTo.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCPointArray.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/actions/CCTintBy.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rewards/lucky/CGameUI_Scene_Lottery_Luck_Play.h"
#include "screens/rewards/lucky/CLuckyHouseGiftText.h"

using namespace cocos2d;

namespace {

// Scaled by GetUIScale before it reaches RingPositions, like the other lengths here that are
// multiplied by s.
constexpr float kWheelRingLower = 45.0f;
// Draw order on the content layer: the board at the back, then cells and gold art, then the trail
// frames and the points box, then text. kWheelInCellZ counts only inside a cell button, whose icon
// and count are its children, so its 10 does not lift them over the trail frames at 4.
constexpr int kWheelBoardZ = 2;
constexpr int kWheelCellZ = 3;
constexpr int kWheelGoldZ = 3;
constexpr int kWheelBoxZ = 4;
constexpr int kWheelFrameZ = 4;
constexpr int kWheelPoolZ = 5;
constexpr int kWheelInCellZ = 10;
// The spin lasts this long whatever the number of steps, so a longer path only moves the light
// faster.
constexpr float kWheelSpinSeconds = 3.0f;
constexpr float kWheelFadeSeconds = 0.5f;
constexpr float kWheelBlinkSeconds = 2.0f;
constexpr unsigned int kWheelBlinks = 10;
constexpr float kWheelToastSeconds = 4.0f;
constexpr float kWheelCellToastSeconds = 2.0f;
const char* const kWheelPlaceholder = "GameUI_frame_Lucky_quest.png";
const char* const kWheelPrizePlaceholder = "GameUI_icon_pingjia_0_1.png";
const char* const kWheelFramePictures[3] = {"GameUI_frame_Lucky_Play_Select_0.png",
                                            "GameUI_frame_Lucky_Play_Select_1.png",
                                            "GameUI_frame_Lucky_Play_Select_2.png"};
// Where the head, middle and tail frames wait before a spin.
constexpr int kWheelFrameStart[3] = {2, 1, 0};
constexpr ccColor3B kWheelPoolColour = {255, 255, 100};
constexpr ccColor3B kWheelTrailColour = {255, 255, 0};

// Puts a gift's picture on an existing sprite. The size is applied after the swap so that it fits
// the new picture; when the swap fails, the sprite keeps both its old picture and its old scale. A
// null size leaves the scale alone.
void ShowWheelPicture(CCSprite* sprite, const SLuckyHouseGiftLook& look, const CCSize* size) {
  if (sprite == nullptr || !SwapUIPicture(sprite, look.folder.c_str(), look.picture.c_str())) return;
  if (size != nullptr) ScaleNodeToSize(sprite, *size);
}

}  // namespace

// Fills m_aRing, which BuildWheelDecoration and CreateSpinAction read, so it has to run before
// either of them. The cells start with a placeholder and an empty count until FillGifts runs with
// mode 0.
void CGameUI_Scene_Lottery_Luck_Play::BuildGiftRing() {
  CCLayer* content = GetContentLayer();
  const float s = GetUIScale();
  m_aRing = CLuckyHouseWheel::RingPositions(content->getContentSize(), m_CellSize, kWheelRingLower * s);
  for (int i = 0; i < CLuckyHouseWheel::kRingCells; ++i) {
    GameUI_customBtn* cell =
        GameUI_customBtn::create("", "GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png", this,
                                 cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnGiftCell), m_CellSize);
    m_apCells[i] = cell;
    if (cell == nullptr) continue;
    // Ring positions are lower left corners. The trail frames use the same anchor and size, so a
    // frame moved to m_aRing[i] covers cell i exactly.
    cell->setAnchorPoint(CCPoint(0, 0));
    cell->setPosition(m_aRing[i]);
    // The tag is the index into m_vecPool that OnBtnGiftCell reads back, so ring order and pool
    // order must stay the same.
    cell->setTag(i);
    content->addChild(cell, kWheelCellZ);
    m_apCellIcons[i] = PlaceUIPicture(cell, "frame", kWheelPlaceholder, m_CellSize, CCPoint(0.5f, 0.5f),
                                      CCPoint(m_CellSize.width / 2, m_CellSize.height / 2), kWheelInCellZ);
    m_apCellLabels[i] = AddUILabel(cell, "", CCPoint(m_CellSize.width - 2, 2), CCPoint(1, 0), kWheelInCellZ);
    if (m_apCellLabels[i] != nullptr) m_apCellLabels[i]->setColor(ccColor3B{255, 255, 255});
  }
  for (int i = 0; i < 3; ++i) {
    // The head waits on cell 2, the middle on 1 and the tail on 0, hidden until StartSpin shows
    // them.
    m_apFrames[i] = PlaceUIPicture(content, "frame", kWheelFramePictures[i], m_CellSize, CCPoint(0, 0),
                                   m_aRing[kWheelFrameStart[i]], kWheelFrameZ);
    if (m_apFrames[i] != nullptr) m_apFrames[i]->setVisible(false);
  }
}

// Needs m_aRing filled: the board hangs from cell 0 and the middle art lies level with cell 7.
void CGameUI_Scene_Lottery_Luck_Play::BuildWheelDecoration() {
  CCLayer* content = GetContentLayer();
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  const CCPoint middle(area.width / 2, m_aRing[7].y + m_CellSize.height / 2);
  // The board is centred three cell heights below the top edge of cell 0. With cells 40 high and
  // cell 0 at y 300, that edge is 340 and the centre 220, so six rows span 100 to 340; the extra
  // 12 * s leaves a margin of 6 * s on each side.
  PlaceUIPicture(content, "frame", "GameUI_frame_Lucky_Play_setting.png",
                 CCSize(m_CellSize.width * 6 + 12 * s, m_CellSize.height * 6 + 12 * s), CCPoint(0.5f, 0.5f),
                 CCPoint(area.width / 2, m_aRing[0].y + m_CellSize.height - m_CellSize.height * 3), kWheelBoardZ);
  if (CCSprite* gold = CreateGoldFrameAnimation()) {
    gold->setPosition(middle);
    ScaleNodeToSize(gold, CCSize(m_CellSize.width * 3, m_CellSize.height * 2));
    content->addChild(gold, kWheelGoldZ);
  }
  // Shares its z with the gold frame animation; children of equal z draw in the order they were
  // added, so this picture must be added second to stay on top.
  PlaceUIPicture(content, "frame", "GameUI_frame_Lucky_Play_gold.png", CCSize(m_CellSize.width * 2, m_CellSize.height),
                 CCPoint(0.5f, 0.5f), middle, kWheelGoldZ);
  const CCPoint box(area.width / 2, area.height * 0.3f);
  PlaceUIPicture(content, "frame", "GameUI_frame_normal_3.png", CCSize(m_CellSize.width * 2.5f, 30 * s),
                 CCPoint(0.5f, 0), box, kWheelBoxZ);
  m_pPoolLabel = AddUILabel(content, "", CCPoint(box.x, box.y + 4 * s), CCPoint(0.5f, 0), kWheelPoolZ);
  if (m_pPoolLabel != nullptr) m_pPoolLabel->setColor(kWheelPoolColour);
}

CCSprite* CGameUI_Scene_Lottery_Luck_Play::CreateGoldFrameAnimation() {
  return CreateFrameAnimationSprite(1, "GameUI_Frame_Lucky_Play_DoldFrame_%d.png", 0, 1, 0.1f, "frame", 0);
}

void CGameUI_Scene_Lottery_Luck_Play::BuildPrizeList() {
  CCLayer* panel = GetRightPanel();
  const float s = GetUIScale();
  const CCSize area = panel->getContentSize();
  const float x = area.width / 2;
  // y is the top edge of the title, which is anchored at its top; the prize places are measured
  // down from the lowered y.
  float y = area.height - 4 * s;
  AddUILabel(panel, GetUITextByKey("GAME_UI_GASHAPON_PRESENT"), CCPoint(x, y), CCPoint(0.5f, 1), kWheelPoolZ);
  y -= 22 * s;
  // The first prize large; the second and third side by side under it.
  m_aPrizeSizes[0] = CCSize(120 * s, 54 * s);
  m_aPrizeSizes[1] = m_aPrizeSizes[2] = CCSize(60 * s, 40 * s);
  // The lower prizes sit at a quarter and three quarters of the panel's width. At scale 1 the
  // first icon ends at y - 87 and the lower ones begin at y - 120, which leaves 33 for the first
  // prize's text and the captions below it.
  const CCPoint places[kPrizeSlots] = {CCPoint(x, y - 60 * s), CCPoint(x - area.width / 4, y - 140 * s),
                                       CCPoint(x + area.width / 4, y - 140 * s)};
  const char* const captions[kPrizeSlots] = {"GAME_UI_LUCK_PLAY_FIRST", "GAME_UI_LUCK_PLAY_SECOND",
                                             "GAME_UI_LUCK_PLAY_THIRD"};
  PlaceUIPicture(panel, "frame", "GameUI_frame_weapon_background.png", CCSize(150 * s, 80 * s), CCPoint(0.5f, 0.5f),
                 places[0], kWheelBoardZ);
  for (int i = 0; i < kPrizeSlots; ++i) {
    const CCSize& size = m_aPrizeSizes[i];
    AddUILabel(panel, GetUITextByKey(captions[i]), CCPoint(places[i].x, places[i].y + size.height / 2 + 2 * s),
               CCPoint(0.5f, 0), kWheelPoolZ);
    m_apPrizeIcons[i] =
        PlaceUIPicture(panel, "icon", kWheelPrizePlaceholder, size, CCPoint(0.5f, 0.5f), places[i], kWheelPoolZ);
    m_apPrizeLabels[i] = AddUILabel(panel, "", CCPoint(places[i].x, places[i].y - size.height / 2 - 2 * s),
                                    CCPoint(0.5f, 1), kWheelPoolZ);
    if (m_apPrizeLabels[i] != nullptr) {
      // A height of 0 lets the label wrap at the width and grow downwards. For a panel 200 wide at
      // scale 1 the widths are 192 and 96, so the two lower texts, centred at 50 and 150, stop at
      // 98 and start at 102.
      m_apPrizeLabels[i]->setDimensions(CCSize(i == 0 ? area.width - 8 * s : area.width / 2 - 4 * s, 0));
    }
  }
}

// Writes gift i into slot i of the ring or the prize list. Gifts beyond the slots are ignored, and
// slots beyond the list keep what they showed.
void CGameUI_Scene_Lottery_Luck_Play::FillGifts(const std::vector<SLuckyHouseGift>& gifts, int mode) {
  const float s = GetUIScale();
  const size_t slots = mode == 0 ? CLuckyHouseWheel::kRingCells : kPrizeSlots;
  for (size_t i = 0; i < std::min(gifts.size(), slots); ++i) {
    const SLuckyHouseGift& gift = gifts[i];
    // The look depends on m_nPoolPoints, so the points must be stored before the gifts are filled
    // in.
    const SLuckyHouseGiftLook look = CLuckyHouseGiftText::Look(gift.m_nGiftType, gift.m_nResId, gift.m_nCnt,
                                                               m_nPoolPoints);
    // The slot is left as it is, but the index still advances, so later gifts keep their own
    // cells.
    if (!look.shown) continue;
    const CCSize ringSize(look.ringSize.width * s, look.ringSize.height * s);
    if (mode == 0) {
      ShowWheelPicture(m_apCellIcons[i], look, &ringSize);
      if (m_apCellLabels[i] != nullptr) m_apCellLabels[i]->setString(look.ringCount.c_str());
      continue;
    }
    if (gift.m_nGiftType == SLuckyHouseGift::kMerchandise) {
      // Merchandise keeps the proportions of its ring size instead of taking the slot's: 50 x 30
      // in the ring becomes 100 x 60 as first prize and stays 50 x 30 as second or third.
      const CCSize prizeSize = i == 0 ? CCSize(ringSize.width * 2, ringSize.height * 2) : ringSize;
      ShowWheelPicture(m_apPrizeIcons[i], look, &prizeSize);
    } else {
      ShowWheelPicture(m_apPrizeIcons[i], look, &m_aPrizeSizes[i]);
    }
    if (m_apPrizeLabels[i] == nullptr) continue;
    m_apPrizeLabels[i]->setString(look.prize.c_str());
    if (look.coloured) m_apPrizeLabels[i]->setColor(look.colour);
  }
}

std::string CGameUI_Scene_Lottery_Luck_Play::DescribeGift(int32_t type, int32_t resId, int32_t cnt) const {
  return CLuckyHouseGiftText::Describe(type, resId, cnt, m_nPoolPoints);
}

void CGameUI_Scene_Lottery_Luck_Play::OnBtnGiftCell(CCObject* sender, extension::CCControlEvent) {
  auto* cell = dynamic_cast<CCNode*>(sender);
  if (cell == nullptr) return;
  const int i = cell->getTag();
  // Covers a tap before the pool has arrived, and cells past the end of a short pool.
  if (i < 0 || i >= static_cast<int>(m_vecPool.size())) return;
  const SLuckyHouseGift& gift = m_vecPool[static_cast<size_t>(i)];
  const std::string text = DescribeGift(gift.m_nGiftType, gift.m_nResId, gift.m_nCnt);
  if (text.empty()) return;
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(text.c_str(), this, 0, kWheelCellToastSeconds, CCSize(360 * s, 60 * s), nullptr,
                                     nullptr, 0, 0, 0, 0);
}

// The plan is made before anything changes, so a false return leaves the frames, the sound and
// m_bSpinning untouched.
bool CGameUI_Scene_Lottery_Luck_Play::StartSpin(int target, int count) {
  std::array<CLuckyHouseWheel::STrack, 3> tracks;
  if (!CLuckyHouseWheel::PlanSpin(target, count, &tracks)) {
    GameLog("Warning: CGameUI_Scene_Lottery_Luck_Play::StartSpin(%d, %d) has no cell to stop on", target, count);
    return false;
  }
  m_bSpinning = true;
  StartCountingSound();
  for (int i = 0; i < 3; ++i) {
    CCSprite* frame = m_apFrames[i];
    if (frame == nullptr) continue;
    // An earlier spin may still be tinting, blinking or fading, and its actions would fight the
    // new ones over the same frame.
    frame->stopAllActions();
    // CCTintBy works from the current colour, so the head must start from the trail colour each
    // time or the tints would add up over several spins. The opacity is reset because the other
    // two frames end faded out.
    frame->setColor(kWheelTrailColour);
    frame->setOpacity(255);
    frame->setVisible(true);
    frame->runAction(CreateSpinAction(tracks[static_cast<size_t>(i)].kind, tracks[static_cast<size_t>(i)].steps,
                                      tracks[static_cast<size_t>(i)].tag));
  }
  return true;
}

// Builds one frame's run along its planned cells; the tag decides how it ends. The head reports
// the stop and then blinks on the won cell, while the other two fade away.
CCAction* CGameUI_Scene_Lottery_Luck_Play::CreateSpinAction(int kind, int steps, int tag) {
  const std::vector<int> path = CLuckyHouseWheel::Path(CLuckyHouseWheel::STrack{kind, steps, tag});
  CCPointArray* points = CCPointArray::create(static_cast<unsigned int>(path.size()));
  // The curve passes through its control points in absolute positions, so the frame travels from
  // cell to cell and ends on the last cell of the path.
  for (int cell : path) points->addControlPoint(m_aRing[static_cast<size_t>(cell)]);
  CCFiniteTimeAction* move = CCCatmullRomTo::create(kWheelSpinSeconds, points);
  CCFiniteTimeAction* action = nullptr;
  if (tag == CLuckyHouseWheel::kHeadTag) {
    // OnSpinDone comes straight after the move, so the spin counts as over at 3 seconds, while the
    // tint and the blinking go on until 5.5.
    action = CCSequence::create(CCFadeIn::create(0), move,
                                CCCallFunc::create(this, callfunc_selector(CGameUI_Scene_Lottery_Luck_Play::OnSpinDone)),
                                CCTintBy::create(kWheelFadeSeconds, -205, -62, -208),
                                CCBlink::create(kWheelBlinkSeconds, kWheelBlinks), nullptr);
  } else {
    action = CCSequence::create(CCFadeIn::create(0), move, CCFadeOut::create(kWheelFadeSeconds), nullptr);
  }
  action->setTag(tag);
  return action;
}

// Called only from the head's action. If that action is stopped early this never runs, which is
// why HideHighlightFrames ends the spin itself.
void CGameUI_Scene_Lottery_Luck_Play::OnSpinDone() {
  m_bSpinning = false;
  StopCountingSound();
  PlayUISound("ui_levelup.ogg");
}

// Announces one won gift per call and takes it off the list; calls on an empty list do nothing, so
// an extra timer tick is harmless.
void CGameUI_Scene_Lottery_Luck_Play::ShowNextWonGift(float) {
  if (m_vecWon.empty()) return;
  // A copy, because the erase on the next line would invalidate a reference to the front element.
  const SLuckyHouseWonGift gift = m_vecWon.front();
  m_vecWon.erase(m_vecWon.begin());
  const std::string text =
      GetUITextByKey("GAMEUI_PVE_LOTTEY_MSG_TITLE") + "   " + DescribeGift(gift.m_nGiftType, gift.m_nResId, gift.m_nCnt);
  const float s = GetUIScale();
  // Unlike a cell's toast, this one passes the screen and kAnnounceToastId, so its closing can be
  // told apart. It stays for 4 seconds while the next comes after one, so several can be open
  // together.
  CGameUI_popMessage::ShowPopMessage(text.c_str(), this, 0, kWheelToastSeconds, CCSize(400 * s, 90 * s), nullptr, this,
                                     kAnnounceToastId, 0, 1, 0);
  // Batches run no spin: each gift has its own sound.
  if (m_nHouse == kAdvanceHouse && m_nDrawCount != 1 && !m_bLastDrawFree) PlayUISound("ui_levelup.ogg");
}

// Stopping the actions also drops the head's pending OnSpinDone, so a spin still running has its
// flag and counting sound ended here, without the win sound.
void CGameUI_Scene_Lottery_Luck_Play::HideHighlightFrames() {
  for (CCSprite* frame : m_apFrames) {
    if (frame == nullptr) continue;
    frame->stopAllActions();
    frame->setVisible(false);
  }
  if (m_bSpinning) {
    m_bSpinning = false;
    StopCountingSound();
  }
}
