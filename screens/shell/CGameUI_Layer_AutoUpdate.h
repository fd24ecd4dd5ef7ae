#pragma once
// The layer through which the cover brings the installed data up to date
// after server entry: one run over the level-data (kind 1) or resource
// (kind 2) packages of the last update list. A worker of the layer takes
// the packages in order through download (resuming a partial file), MD5
// check and unpacking into the resource root, and fills the bar with a step
// text as it goes. The first failing step ends the run: 2 download, 3 MD5,
// 4 unpacking; 1 when every package was applied.
//
// The worker owns a copy of the list made at StartUpdate and touches
// nothing but the layer's bar (under the bar's lock) and its own flags. The
// main thread's frame sees the end, joins the worker, writes "lvl_update",
// hands the engine its resource paths again when files changed, and sets
// the cover's state (501 or 601). A layer leaving the stage mid-run (a new
// cover in the old one's place) cancels the run and joins the worker;
// nobody is told then and "lvl_update" stays 1.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "net/requests/CUpdatePlan.h"
#include "screens/shell/CGameUI_CoverProgressBar.h"
#include "screens/shell/ICoverUpdateLayer.h"

namespace cocos2d {
class CCArray;
}
class CGameUI_Scene_Cover;

class CGameUI_Layer_AutoUpdate : public CGameUI_CoverProgressBar, public ICoverUpdateLayer {
 public:
  static constexpr int kLevelData = 1;
  static constexpr int kResources = 2;
  static constexpr int64_t kDownloadReportBytes = 61440;
  static constexpr int64_t kMd5ReportBytes = 61440;
  static constexpr int64_t kUnzipReportEntries = 20;
  static constexpr size_t kMaxStepText = 1024;
  // The user default that marks a level-data run under way.
  static constexpr const char* kLvlUpdateKey = "lvl_update";

  CGameUI_Layer_AutoUpdate();
  ~CGameUI_Layer_AutoUpdate() override;

  // Autoreleased; null when init fails.
  static CGameUI_Layer_AutoUpdate* create();
  // The cover's starter: a layer shown on the cover running the kind's
  // packages; null when none could start.
  static ICoverUpdateLayer* StartOnCover(CGameUI_Scene_Cover* cover, int kind);
  // Run on the main thread after a run that changed files, before the cover
  // is told (the program hands the engine its resource paths again).
  static void SetFilesChangedHook(void (*hook)());

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // Keeps the cover to tell and lays the bar over it.
  void ShowIn(CGameUI_Scene_Cover* cover);
  // Starts the run over the update list's packages of the kind; false (and
  // nothing started) for another kind or a missing list.
  bool StartUpdate(int kind);
  // The same over the given list (copied here).
  bool StartUpdate(int kind, cocos2d::CCArray* list);

  int GetResult() override { return m_nResult.load(); }
  int GetElapsedSeconds() override;
  // The worker is still at work (the end not yet handled by a frame).
  bool IsRunning() const { return m_Worker.joinable(); }
  // A transfer stalled this long fails the download step.
  void SetLowSpeedSeconds(long seconds) { m_nLowSpeedSeconds = seconds; }

 private:
  // The texts of one step, looked up on the main thread.
  struct SStepTexts {
    std::string download;
    std::string md5;
    std::string unzip;
  };

  void UpdateThreadProc();
  bool RunPackage(const SUpdatePackagePlan& package, int32_t index);
  void ShowStepText(const std::string& stepText, const SUpdatePackagePlan& package, int32_t index);
  void FinishUpdate();
  void StopWorker();
  static void OnDownloadProgress(void* context, int64_t total, int64_t done);
  static void OnMD5Progress(void* context, int64_t total, int64_t done);
  static void OnUnzipProgress(void* context, int64_t total, int64_t done);

  CGameUI_Scene_Cover* m_pCover = nullptr;
  CUpdatePlan m_Plan;
  SStepTexts m_Texts;
  std::string m_strDownloadDir;
  std::string m_strResourceRoot;
  int64_t m_nFreeBytes = -1;
  long m_nLowSpeedSeconds = 30;
  std::thread m_Worker;
  std::atomic<bool> m_bCancel{false};
  std::atomic<bool> m_bWorkerDone{false};
  std::atomic<int32_t> m_nApplied{0};
  std::atomic<int32_t> m_nCurIndex{0};
  std::atomic<int32_t> m_nResult{0};
  uint32_t m_dwStartTime = 0;
  std::atomic<uint32_t> m_dwEndTime{0};
  int32_t m_nUpdateType = 0;
  // The worker's download report counter.
  int64_t m_nReportedBytes = 0;
};
