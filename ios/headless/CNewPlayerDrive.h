#pragma once
// A new player's first start, played through the window's own input as a
// finger and a keyboard would: the cover's touch, the guest short way, a
// nickname on the profile panel, the zone's confirm, then the main menu
// until its entry is done (a device whose guest played before goes on as
// that guest: the guest alert's later, then the zones). Each step waits for its screen (the running
// scene's node, the panel open on the cover) and acts on it once it has stood
// still a few frames; a step whose screen does not come within the frame
// limit is logged with the step's name and the drive fails. Main thread only.
#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class CGameUI_Scene_Cover;
class CGameUI_Scene_Mainmenu_Chart;

class CNewPlayerDrive {
 public:
  enum EStep : int32_t { kCover, kGuestPanel, kProfilePanel, kZonePanel, kMainMenu, kDone, kFailed };
  // Frames a screen may take to come (the logos alone take six seconds).
  static constexpr int32_t kStepFrameLimit = 1800;
  // Frames a screen stands unchanged before it is touched.
  static constexpr int32_t kSettleFrames = 20;

  explicit CNewPlayerDrive(std::string nickname, int32_t frameLimit = kStepFrameLimit);

  // One call after each drawn frame; true once the drive is done or failed.
  bool Frame();
  EStep GetStep() const { return m_eStep; }
  bool IsDone() const { return m_eStep == kDone; }
  bool HasFailed() const { return m_eStep == kFailed; }
  static const char* StepName(EStep step);

 private:
  // True when the step's screen is there and ready; acts on it when so.
  bool TryStep();
  // Taps the node's centre through the window's touch events; false when
  // the node cannot be touched (missing or hidden).
  bool TapNode(cocos2d::CCNode* node);
  static void TypeText(const std::string& text);
  static CGameUI_Scene_Cover* RunningCover();
  static CGameUI_Scene_Mainmenu_Chart* RunningMainMenu();
  void Advance(EStep next);

  std::string m_strNickname;
  int32_t m_nFrameLimit;
  EStep m_eStep = kCover;
  int32_t m_nStepFrames = 0;
  int32_t m_nReadyFrames = 0;
};
