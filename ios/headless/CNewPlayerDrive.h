#pragma once
// A new player's first start, played through the window's own input as a
// finger and a keyboard would: the cover's touch, the guest short way, a
// nickname on the profile panel, the zone's confirm (a device whose guest
// played before goes on as that guest: the guest alert's later, then the
// zones); then the news dialog and the gift notices the menu opens closed
// and, once the main menu's entry is done, its Next, the depot
// level's icon in the campaign lobby, the lobby's Next and the loading
// screen's continue, until the depot battle plays under its HUD. Each step waits for its screen (the running
// scene's node, the panel open on the cover) and acts on it once it has stood
// still a few frames; a step whose screen does not come within the frame
// limit is logged with the step's name and the drive fails, and so does a
// level entry answered by a box. Main thread only.
#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class CGameUI_Scene_Cover;
class CGameUI_Scene_Lobby_Campaign;
class CGameUI_Scene_Mainmenu_Chart;
class CGameUI_messagebox;

class CNewPlayerDrive {
 public:
  enum EStep : int32_t {
    kCover,
    kGuestPanel,
    kProfilePanel,
    kZonePanel,
    kMainMenu,
    kCampaignLobby,
    kLoading,
    kBattle,
    kDone,
    kFailed
  };
  // The level the road plays: the depot, first of the first chapter.
  static constexpr int32_t kRoadLevel = 1007;
  // Frames a screen may take to come (the logos alone take six seconds).
  static constexpr int32_t kStepFrameLimit = 1800;
  // Frames a screen stands unchanged before it is touched.
  static constexpr int32_t kSettleFrames = 20;
  // Frames the battle plays before the road ends: the HUD is up by then.
  static constexpr int32_t kBattleSettleFrames = 60;

  // With a menu picture path the main menu's frame is saved there before
  // its Next is tapped; with a news picture path the news dialog's frame,
  // once its tabs are listed, before it is closed.
  // `battleFrames` is how long the battle plays before the road ends.
  explicit CNewPlayerDrive(std::string nickname, int32_t frameLimit = kStepFrameLimit,
                           std::string menuPicture = std::string(), std::string newsPicture = std::string(),
                           int32_t battleFrames = kBattleSettleFrames);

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
  static CGameUI_Scene_Lobby_Campaign* RunningCampaignLobby();
  // The last message box on the running scene or its top layer, or null.
  static CGameUI_messagebox* OpenBox();
  // The news dialog the menu's entry opens: its boxes answered, its frame
  // saved, then its close button, each once it has stood still. False when
  // none shows.
  bool CloseNewsDialog();
  // The gift pop-up over the menu: each notice's OK once it has stood
  // still. False when none shows.
  bool CloseGiftPopup();
  // The lobby's step: closes a hint box, chooses the depot, taps Next.
  bool ActOnLobby(CGameUI_Scene_Lobby_Campaign* lobby);
  // The battle's screen: its HUD scene runs and its rules play.
  static bool IsBattlePlaying();
  void Fail(const std::string& why);
  void Advance(EStep next);

  std::string m_strNickname;
  int32_t m_nFrameLimit;
  int32_t m_nBattleFrames;
  std::string m_strMenuPicture;
  bool m_bMenuPictureTaken = false;
  std::string m_strNewsPicture;
  bool m_bNewsPictureTaken = false;
  EStep m_eStep = kCover;
  int32_t m_nStepFrames = 0;
  int32_t m_nReadyFrames = 0;
  int32_t m_nNewsFrames = 0;
  int32_t m_nGiftFrames = 0;
};
