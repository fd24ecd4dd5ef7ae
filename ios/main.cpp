// Process entry: launches the application shell and runs the main loop until
// the window closes, the director is purged or the requested number of
// frames is drawn. Without a demo flag the game system runs: it starts with
// the application and loads the resource folder. With --engine-demo the engine viewer draws the demo
// content's 3D frame through the post-processing node of its 2D scene;
// --map NAME shows that battle map of the resource folder instead of the
// crate. --ui-demo shows the 2D framework's demo pages. --level ID loads
// that level of the level table into the game system's battle state once
// the resources are loaded, and shows it under the battle scene. --preview opens the main menu's 3D preview of
// the player's fighter over its demo design and map. Debug builds take
// --command TEXT (repeatable): each text runs through the game system's
// debug console after start-up ("?" prints the commands). Without
// --resources the built demo content is the resource folder; --seed N makes
// a run's random numbers repeatable; --help prints
// the usage. --online starts at the logo scene (the first start copies the
// packed resources), then the cover, pointed at the game server
// of the configuration (ZORVO_GAME_SERVER_URL); with --play-new-player it
// plays a new player's taps from the cover through the main menu and the
// campaign lobby into the depot battle, saves the menu's frame beside the
// screenshot ("-menu") and the battle's once it plays, and ends. A run
// that cannot start (no resource folder, a level missing or refused) ends
// with one error line and status 1; bad arguments with 2.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/body/CUI3DPlayerActor.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CUI3DPlayerState.h"
#include "GameSystem/src/system/hooks/CGameReporting.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "VoEngine/src/core/VoEngine.h"
#include "cocos2d/platform/CCDirectorCaller.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/AppController.h"
#include "ios/CGameServices.h"
#include "ios/CGameSystemEntry.h"
#include "ios/COfflineBattle.h"
#include "ios/CShellConfig.h"
#include "ios/CShellPlatformBridge.h"
#include "ios/DefaultContent.h"
#include "ios/EAGLView.h"
#include "ios/GameEntryGlue.h"
#include "ios/IOSBridge.h"
#include "ios/SLaunchOptions.h"
#include "ios/ShellDeviceInfo.h"
#include "ios/demo/CEngineDemoScene.h"
#include "ios/demo/CEngineDemoView.h"
#include "ios/demo/CUIDemoScene.h"
#include "ios/headless/CNewPlayerDrive.h"
#include "platform/app/CRunLoop.h"
#include "platform/sound/COpenALOutput.h"
#include "platform/sound/COpenALWarmUp.h"
#include "platform/url/CCurlGlobal.h"
#include "platform/url/CUrlDownloader.h"
#include "screens/armory/ArmoryScreens.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/CUIKit.h"
#include "screens/lobby/LobbyScreens.h"
#include "screens/lobby/menu/CGameUI_toolsBar.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/report/ReportScreens.h"
#include "screens/rewards/capsule/GashaponScreens.h"
#include "screens/rewards/gift/CRewardsMenuNeighbours.h"
#include "screens/rewards/lucky/LuckyHouseScreens.h"
#include "screens/rewards/notice/CNoticeGiftTabs.h"
#include "screens/rewards/notice/NewsScreens.h"
#include "screens/rewards/quest/QuestScreens.h"
#include "screens/rooms/CRTMPJoinAgent.h"
#include "screens/rooms/RoomScreens.h"
#include "screens/shell/CGameUI_Layer_AutoUpdate.h"
#include "screens/shell/ICoverUpdateLayer.h"
#include "screens/shell/ShellScreens.h"
#include "screens/social/achievements/AchievementScreens.h"
#include "screens/social/chat/ChatScreens.h"
#include "screens/social/friends/FriendScreens.h"
#include "screens/social/guide/AssistantScreens.h"
#include "screens/social/guide/HelpScreens.h"
#include "screens/social/mail/MailScreens.h"
#include "screens/social/ranking/HeroRankScreens.h"
#include "screens/social/ranking/RankingScreens.h"
#include "screens/stores/StoreScreens.h"

namespace {

// Takes the flag out of the arguments; true when it was there.
bool TakeFlag(std::vector<char*>* args, const char* flag) {
  bool found = false;
  for (auto it = args->begin() + 1; it != args->end();) {
    if (std::strcmp(*it, flag) == 0) {
      found = true;
      it = args->erase(it);
    } else {
      ++it;
    }
  }
  return found;
}

// Takes --map NAME out of the arguments into *name; false when the name is
// missing (*bad then holds the option found in its place, if any).
bool TakeMapOption(std::vector<char*>* args, std::string* name, std::string* bad) {
  for (auto it = args->begin() + 1; it != args->end();) {
    if (std::strcmp(*it, "--map") != 0) {
      ++it;
      continue;
    }
    it = args->erase(it);
    if (it == args->end() || (*it)[0] == '\0' || std::strncmp(*it, "--", 2) == 0) {
      if (it != args->end()) *bad = *it;
      return false;
    }
    *name = *it;
    it = args->erase(it);
  }
  return true;
}

// Takes --level ID out of the arguments into *level (-1 without one); false
// when the id is missing or not a number, with *bad the value given (empty
// when none was).
bool TakeLevelOption(std::vector<char*>* args, int* level, std::string* bad) {
  *level = -1;
  for (auto it = args->begin() + 1; it != args->end();) {
    if (std::strcmp(*it, "--level") != 0) {
      ++it;
      continue;
    }
    it = args->erase(it);
    if (it == args->end()) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(*it, &end, 10);
    if (end == *it || *end != '\0' || errno != 0 || value < 0 || value > 0x7FFFFFFF) {
      *bad = *it;
      return false;
    }
    *level = static_cast<int>(value);
    it = args->erase(it);
  }
  return true;
}

// Takes every --command TEXT out of the arguments, in order; false when a
// text is missing.
bool TakeCommandOptions(std::vector<char*>* args, std::vector<std::string>* commands) {
  for (auto it = args->begin() + 1; it != args->end();) {
    if (std::strcmp(*it, "--command") != 0) {
      ++it;
      continue;
    }
    it = args->erase(it);
    if (it == args->end()) return false;
    commands->push_back(*it);
    it = args->erase(it);
  }
  return true;
}

// The console lines of --command, on standard output.
class CStdoutConsole : public IDebugConsole {
 public:
  void Print(int, const char* text) override {
    std::fputs(text != nullptr ? text : "", stdout);
    std::fflush(stdout);
  }
};

// The error line of an option's missing or bad value: the value quoted when
// one was given.
int RefuseValue(const char* what, const std::string& bad) {
  std::fprintf(stderr, "zorvo: %s%s\n", what, bad.empty() ? "" : (", not " + SLaunchOptions::Quoted(bad.c_str())).c_str());
  return 2;
}

// The name the new player's road types on the profile panel.
constexpr const char* kNewPlayerNickname = "Rookie";

// One error line of the run, after whatever the log has written so far.
void ErrorLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ErrorLine(const char* format, ...) {
  std::fflush(stdout);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

// True when the folder exists (the resource root must, before anything
// starts: a game without it can only fail).
bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  if (SLaunchOptions::AsksForHelp(argc, argv)) {
    std::printf("%s\n", SLaunchOptions::Usage());
    return 0;
  }
  std::vector<char*> args(argv, argv + argc);
  const bool engineDemo = TakeFlag(&args, "--engine-demo");
  const bool uiDemo = TakeFlag(&args, "--ui-demo");
  const bool preview = TakeFlag(&args, "--preview");
  const bool online = TakeFlag(&args, "--online");
  std::vector<std::string> commands;
  if (!TakeCommandOptions(&args, &commands)) {
    std::fprintf(stderr, "zorvo: --command needs a text\n");
    return 2;
  }
#ifndef ZORVO_DEBUG_CONSOLE
  if (!commands.empty()) {
    std::fprintf(stderr, "zorvo: --command is taken by debug builds only\n");
    return 2;
  }
#endif
  if (engineDemo && uiDemo) {
    std::fprintf(stderr, "zorvo: --engine-demo and --ui-demo are two different demos\n");
    return 2;
  }
  std::string mapName;
  std::string bad;
  if (!TakeMapOption(&args, &mapName, &bad)) return RefuseValue("--map needs a map file name", bad);
  int level = -1;
  if (!TakeLevelOption(&args, &level, &bad)) return RefuseValue("--level needs a level id", bad);
  if ((preview || !commands.empty()) && (engineDemo || uiDemo)) {
    std::fprintf(stderr, "zorvo: --preview and --command run in the game, not in a demo\n");
    return 2;
  }
  if (preview && level >= 0) {
    std::fprintf(stderr, "zorvo: --preview shows the menu's fighter; a battle (--level) closes it\n");
    return 2;
  }
  if (level >= 0 && (engineDemo || uiDemo)) {
    std::fprintf(stderr, "zorvo: --level runs in the game, not in a demo\n");
    return 2;
  }
  if (online && (engineDemo || uiDemo || preview || level >= 0)) {
    std::fprintf(stderr, "zorvo: --online starts at the cover, not in a demo, the preview or a battle\n");
    return 2;
  }
  if (!mapName.empty() && !engineDemo) {
    std::fprintf(stderr, "zorvo: --map is shown by --engine-demo\n");
    return 2;
  }
  SLaunchOptions options = SLaunchOptions::Parse(static_cast<int>(args.size()), args.data());
  if (!options.ok) {
    std::fprintf(stderr, "zorvo: %s\n%s\n", options.error.c_str(), SLaunchOptions::Usage());
    return 2;
  }
  // The save folder before anything reads it: the device's id and the
  // partner session are read from it long before the application launches.
  if (!options.saveFolder.empty()) cocos2d::CCFileUtils::setSaveFolder(options.saveFolder.c_str());
  // The sound device opens on a thread of its own while the window is made;
  // the engine's sound system takes it with its context (the channel count
  // is the configuration's default, as the engine starts before reading it).
  platform::COpenALWarmUp soundWarmUp(platform::COpenALOutput::ContextAttributes(g_GameSettings.n_maxchannels));
  if (options.battleSeconds > 0 && !options.playNewPlayer) {
    std::fprintf(stderr, "zorvo: --battle-seconds is the new player's road's battle: it goes with --play-new-player\n");
    return 2;
  }
  if (options.playNewPlayer && !online) {
    std::fprintf(stderr, "zorvo: --play-new-player plays from the cover: it goes with --online\n");
    return 2;
  }
  if (online && !CShellConfig::Shared().HasGameServerUrl()) {
    std::fprintf(stderr, "zorvo: --online needs the game server's address in ZORVO_GAME_SERVER_URL\n");
    return 1;
  }
  if (options.resourceRoot.empty()) options.resourceRoot = kDefaultContent;
  if (!IsFolder(options.resourceRoot)) {
    std::fprintf(stderr, "zorvo: no resource folder %s\n", SLaunchOptions::Quoted(options.resourceRoot.c_str()).c_str());
    return 1;
  }

  std::unique_ptr<CEngineDemoView> demo;
  CShellPlatformBridge platformBridge;
  CGameSystemEntry gameEntry(GameSystem());
  CGameServices gameServices;
  CGameReporting reporting;
  // Outside a room this device hosts its own battle: its neighbours, the
  // touch keys and the battle HUD's registry.
  COfflineBattle offlineBattle;
  CUI3DPlayerState playerPreview(GameSystem());
  CRTMPJoinAgent joinAgent;
  // The preview shows the player's own third-person fighter.
  CUI3DPlayerState::SetActorFactory([] { return std::make_unique<CUI3DPlayerActor>(); });
  // The widgets' fonts, texts, pictures, buttons and sounds; the logic's
  // way into the screens. Pictures are checked in the resource folder,
  // where the textures are loaded from.
  CUIKit uiKit(options.resourceRoot);
  SetUIKit(&uiKit);
  // libcurl is loaded and set up by the first download or server request
  // (CCurlGlobal::Init), not here: the start-up transfers nothing.
  const bool game = !engineDemo && !uiDemo;
  if (engineDemo) {
    demo = std::make_unique<CEngineDemoView>(options.resourceRoot, Engine::CEngine::kRenderDeviceGLES20, mapName);
    InstallGameEntry(demo.get(), nullptr);
  }
  if (game) {
    g_GameNeighbours.platform = &platformBridge;
    g_GameNeighbours.reporting = &reporting;
    g_GameNeighbours.preview = &playerPreview;
    // The dialogs meet the matchmaking agent through it.
    SetJoinAgent(&joinAgent);
    offlineBattle.Install();
    // The room client after the room and host manager (the offline
    // battle's, the process's one).
    gameServices.StartRoomClient();
    gameServices.ConnectGameServer(CShellConfig::Shared());
    // Online the first scene is the logo, then the cover; the cover asks
    // the platform whether there is a network when the player starts.
    gameServices.SetOnlineStart(online);
    RegisterShellScreens();
    // The menus' player bar, tool bar and friend panel.
    CLobbyMenuNeighbours::Install();
    CLobbyMenuNeighbours::SetToolsBarFactory(&CGameUI_toolsBar::CreateForMenu);
    RegisterLobbyScreens();
    RegisterArmoryScreens();
    RegisterRoomScreens();
    InstallAchievementPop();
    InstallStoreBuyer();
    InstallKillerCard();
    RegisterStoreScreens();
    RegisterReportScreens();
    RegisterLuckyHouseScreens();
    RegisterGashaponScreens();
    RegisterQuestScreens();
    RegisterNewsScreens();
    RegisterMailBoxScreens();
    RegisterChatScreens();
    RegisterFriendScreens();
    RegisterRankingScreens();
    RegisterHeroRankScreens();
    RegisterHelpScreens();
    RegisterAchievementScreens();
    RegisterAssistantScreens();
    // The tool bar's marks of the news dialog's gift tabs.
    CNoticeGiftTabs::Install();
    // The main menu's gift pop-up and news-dialog flag.
    CRewardsMenuNeighbours::Install();
    // The cover's data updates, and the engine's paths again after one.
    SetCoverUpdateStarter(&CGameUI_Layer_AutoUpdate::StartOnCover);
    CGameUI_Layer_AutoUpdate::SetFilesChangedHook(&InitEngineResPaths);
    FillShellDeviceInfo();
    // Controller buttons and the pause on coming back reach the game
    // through its services.
    InstallGameEntry(&gameEntry, &gameServices);
  }

  AppController controller;
  if (!controller.didFinishLaunching(options)) {
    std::fprintf(stderr, "zorvo: could not open the GL view\n");
    return 1;
  }
  // The game system seeds from the clock as it starts; a given seed replaces
  // that, so two runs play the same battle.
  if (options.seed > 0) std::srand(static_cast<unsigned int>(options.seed));
  if (demo && !demo->IsReady()) {
    std::fprintf(stderr, "zorvo: engine demo: %s\n", demo->GetError().c_str());
    return 1;
  }
  bool failed = false;
  if (game) {
    // The game's resources, as the engine's resource paths are loaded after
    // the device start-up: the folder, then the application's package.
    // A level of the command line is a campaign battle, as the lobby starts
    // one: its rules run offline.
    if (level >= 0) GameSystem()->SetGameMode(CGameSystem::kModeCampaign);
    GameSystem_LoadResourceFromPath(options.resourceRoot.c_str());
    GameSystem_LoadResourceFromPackage(GetBarBundlePath());
    if (!gameEntry.GetLastLoadResult()) {
      ErrorLine("zorvo: the game's resources in %s did not load; the game does not run", options.resourceRoot.c_str());
      failed = true;
    } else if (SLevelInfoDesc row; level >= 0 && FillLevelInfoDesc(GameSystem()->GetTableMng(), level, &row) < 0) {
      ErrorLine("zorvo: level %d is not in \"%s\"", level, kLevelTableName);
      failed = true;
    } else if (level >= 0 && !GameSystem()->LoadLevelById(level, 0)) {
      ErrorLine("zorvo: level %d did not load", level);
      failed = true;
    } else if (level >= 0 && !GameSystem()->GetLevelContentGap().empty()) {
      // The game could play it, but not as a player should see it.
      ErrorLine("zorvo: level %d is refused: %s", level, GameSystem()->GetLevelContentGap().c_str());
      failed = true;
    } else if (level >= 0) {
      // Without a game camera the battle is seen from its first waypoint.
      gameEntry.ViewBattleFromFirstWaypoint();
      // No battle screen yet resumes the battle the level's loading paused:
      // it runs at once.
      gameEntry.Resume();
    }
    if (preview && gameEntry.GetLastLoadResult()) {
      playerPreview.Open();
      if (!playerPreview.HasCamera()) {
        ErrorLine("zorvo: the 3D preview's design or map did not load");
        failed = true;
      }
    }
    if (!commands.empty()) {
      CStdoutConsole console;
      IDebugConsole::Install(&console);
      for (const std::string& text : commands) GameSystem()->RunCommand(text.c_str());
      IDebugConsole::Install(nullptr);
    }
  }

  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // The demos' scenes take the place of the first scene before it is drawn.
  cocos2d::CCScene* demoScene = nullptr;
  // A level runs under the battle scene: it holds the 3D frame through the
  // post-processing node and hands touches to the HUD's keys. The viewers
  // show their 3D frame the same way through a scene of their own.
  if (level >= 0 && !failed) {
    demoScene = COfflineBattle::CreateBattleScene();
  }
  if (engineDemo || preview) demoScene = CEngineDemoScene::create();
  if (uiDemo) demoScene = CUIDemoScene::create(1);
  // Online the logo is the first scene: it copies the packed resources on
  // the first start and fades into the cover, which reads its texts as it
  // is built, long after the resources loaded.
  if (online && !failed && !gameServices.IsFirstSceneMade()) {
    ErrorLine("zorvo: the logo scene could not be made");
    failed = true;
  }
  if (demoScene != nullptr) director->replaceScene(demoScene);

  platform::CRunLoop& loop = platform::CRunLoop::Main();
  // Mouse, touch-screen and keys reach the 2D framework as touches and the
  // back key (see EAGLView for the mapping); focus and minimising drive the
  // application's life (see AppController).
  loop.SetEventSource([&loop, &controller] {
    if (!controller.pumpEvents()) loop.Stop();
  });

  // A new player's road from the cover; its end takes the screenshot.
  std::unique_ptr<CNewPlayerDrive> newPlayer;
  if (options.playNewPlayer) {
    // The main menu's and the news dialog's frames go beside the road's own:
    // "zorvo.png", "zorvo-menu.png" and "zorvo-news.png".
    const std::string& shot = options.screenshotPath;
    const size_t dot = shot.rfind('.');
    const size_t slash = shot.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    auto beside = [&](const char* suffix) {
      if (shot.empty()) return std::string();
      return hasExtension ? shot.substr(0, dot) + suffix + shot.substr(dot) : shot + suffix;
    };
    // Seconds of battle at the director's frame rate.
    const double interval = director->getAnimationInterval();
    const int32_t battleFrames = options.battleSeconds > 0 && interval > 0.0
                                     ? static_cast<int32_t>(std::min(options.battleSeconds / interval, 1.0e9))
                                     : CNewPlayerDrive::kBattleSettleFrames;
    newPlayer = std::make_unique<CNewPlayerDrive>(kNewPlayerNickname, CNewPlayerDrive::kStepFrameLimit, beside("-menu"),
                                                  beside("-news"), battleFrames);
  }
  unsigned int roadEndFrame = 0;
  // When the next frame is the last, it is read back before it is presented.
  auto armScreenshot = [&] {
    if (!newPlayer && options.frames > 0 && !options.screenshotPath.empty() &&
        director->getTotalFrames() + 1 == static_cast<unsigned int>(options.frames)) {
      if (EAGLView* shared = EAGLView::sharedEGLView()) shared->requestScreenshot(options.screenshotPath);
    }
  };
  armScreenshot();
  bool screenshotOk = true;
  bool firstFrameTold = false;
  // Asked after each frame whether the run is over.
  auto runEnds = [&] {
    // Popping the last scene ends the game: the loop stops before the
    // director's purge closes the view, so that the engine's GL objects
    // still go under its context below.
    if (director->isPurgePending() || EAGLView::sharedEGLView() == nullptr) return true;
    unsigned int drawn = director->getTotalFrames();
    if (drawn > 0 && !firstFrameTold) {
      // The end of the start-up as a player sees it; the start-up bench
      // times the program to this line.
      firstFrameTold = true;
      std::printf("Start-up: first frame presented\n");
      std::fflush(stdout);
    }
    if (newPlayer && roadEndFrame > 0 && drawn > roadEndFrame) {
      if (EAGLView* shared = EAGLView::sharedEGLView()) screenshotOk = shared->lastScreenshotOk();
      return true;
    }
    if (newPlayer && roadEndFrame == 0 && newPlayer->Frame()) {
      if (newPlayer->HasFailed()) {
        failed = true;
        return true;
      }
      // The frame after the road's end is the one saved.
      roadEndFrame = drawn;
      EAGLView* shared = EAGLView::sharedEGLView();
      if (shared != nullptr && !options.screenshotPath.empty()) shared->requestScreenshot(options.screenshotPath);
      return false;
    }
    armScreenshot();
    // A road that has ended draws the frame it saves, whatever the limit.
    if (options.frames > 0 && drawn >= static_cast<unsigned int>(options.frames) && roadEndFrame == 0) {
      if (newPlayer) {
        ErrorLine("zorvo: the new player's road did not end within %d frames", options.frames);
        failed = true;
        return true;
      }
      if (EAGLView* shared = EAGLView::sharedEGLView()) screenshotOk = shared->lastScreenshotOk();
      return true;
    }
    return false;
  };
  // A run that could not start its game ends at once: it has nothing to show.
  if (!failed) {
    // The first frame is drawn as soon as the game is ready, not at the
    // display link's next line, which can be up to a frame interval away;
    // the link keeps its grid for the frames after it.
    cocos2d::CCDirectorCaller::sharedDirectorCaller()->doCaller();
    if (!runEnds()) loop.Run(runEnds);
  }

  // A road cut short (the window closed, the last scene popped) is no
  // success.
  if (newPlayer && !failed && roadEndFrame == 0) {
    ErrorLine("zorvo: the game ended before the new player's road did, at %s",
              CNewPlayerDrive::StepName(newPlayer->GetStep()));
    failed = true;
  }
  // The engine's GL objects go while the view's context is still current.
  InstallGameEntry(nullptr, nullptr);
  if (demo) demo->Shutdown();
  if (game) {
    playerPreview.Close();
    GameSystem()->Exit();
    gameServices.StopRoomClient();
    offlineBattle.Remove();
    SetJoinAgent(nullptr);
    g_GameNeighbours.preview = nullptr;
    g_GameNeighbours.reporting = nullptr;
    g_GameNeighbours.platform = nullptr;
  }
  director->purgeDirector();
  SetUIKit(nullptr);
  // No transfer runs past this point.
  gameServices.DisconnectGameServer();
  platform::CUrlDownloader::Shared().Shutdown();
  platform::CCurlGlobal::Cleanup();
  return screenshotOk && !failed ? 0 : 1;
}
