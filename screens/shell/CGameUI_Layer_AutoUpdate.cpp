/*
 * Runs a list of update packages on a worker thread and reports the end through the frame loop.
 * StartUpdate gathers what the worker needs and starts UpdateThreadProc, which passes the packages
 * not marked as skipped to RunPackage until one fails; static callbacks turn the helpers' counts
 * into bar fractions. The worker's last act is to raise m_bWorkerDone, which update polls so that
 * FinishUpdate can join the thread and tell the cover. Leaving the stage or being destroyed goes
 * through StopWorker instead, which cancels and joins. A layer makes at most one run.
 */
#include "screens/shell/CGameUI_Layer_AutoUpdate.h"

#include <algorithm>

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/platform/GameResFile.h"
#include "net/http/UpdatePackage.h"
#include "net/requests/CGameHttp_Update_List.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/shell/CGameUI_Scene_Cover.h"

using namespace cocos2d;

namespace {

void (*g_FilesChangedHook)() = nullptr;

void WriteLvlUpdate(int value) {
  CCUserDefault* store = CCUserDefault::sharedUserDefault();
  store->setIntegerForKey(CGameUI_Layer_AutoUpdate::kLvlUpdateKey, value);
  // Flushed at once, so that the mark is stored even if the process ends during the run.
  store->flush();
}

}  // namespace

CGameUI_Layer_AutoUpdate::CGameUI_Layer_AutoUpdate() = default;

// Destroying a std::thread that is still joinable terminates the program, so the join is needed
// here too, for a layer whose onExit did not run.
CGameUI_Layer_AutoUpdate::~CGameUI_Layer_AutoUpdate() { StopWorker(); }

CGameUI_Layer_AutoUpdate* CGameUI_Layer_AutoUpdate::create() {
  auto* layer = new CGameUI_Layer_AutoUpdate();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

ICoverUpdateLayer* CGameUI_Layer_AutoUpdate::StartOnCover(CGameUI_Scene_Cover* cover, int kind) {
  CGameUI_Layer_AutoUpdate* layer = create();
  if (layer == nullptr || cover == nullptr) return nullptr;
  layer->ShowIn(cover);
  if (!layer->StartUpdate(kind)) {
    // ShowIn has already put the layer on the cover, so a refused start has to take it off again.
    layer->removeFromParentAndCleanup(true);
    return nullptr;
  }
  return layer;
}

void CGameUI_Layer_AutoUpdate::SetFilesChangedHook(void (*hook)()) { g_FilesChangedHook = hook; }

bool CGameUI_Layer_AutoUpdate::init() {
  if (!CCLayer::init()) return false;
  setTouchEnabled(false);
  setKeypadEnabled(false);
  return true;
}

void CGameUI_Layer_AutoUpdate::onEnter() {
  CCLayer::onEnter();
  scheduleUpdate();
}

void CGameUI_Layer_AutoUpdate::onExit() {
  unscheduleUpdate();
  StopWorker();
  CCLayer::onExit();
}

void CGameUI_Layer_AutoUpdate::ShowIn(CGameUI_Scene_Cover* cover) {
  m_pCover = cover;
  Build(cover);
}

bool CGameUI_Layer_AutoUpdate::StartUpdate(int kind) {
  CGameHttp_Update_List* updates = CGameHttp_Update_List::GetSharedInstance();
  return StartUpdate(kind, kind == kLevelData ? updates->GetLvlUpdateList() : updates->GetResUpdateList());
}

bool CGameUI_Layer_AutoUpdate::StartUpdate(int kind, CCArray* list) {
  // m_bWorkerDone is never lowered, so a layer whose run has finished or was cancelled refuses
  // another one even after its thread is joined.
  if ((kind != kLevelData && kind != kResources) || list == nullptr || m_Worker.joinable() || m_bWorkerDone) {
    GameLog("Warning: update run of kind %d not started: no such kind, no list, or a run already made", kind);
    return false;
  }
  m_nCurIndex = 0;
  m_dwStartTime = 0;
  m_dwEndTime = 0;
  m_nUpdateType = kind;
  m_strDownloadDir = GameResFile::getDownloadPath();
  m_strResourceRoot = GameResFile::getRootResPath();
  m_Plan = CUpdatePlan::FromList(list);
  // Texts and free space are read here: the worker reads only its copies.
  const bool level = kind == kLevelData;
  m_Texts.download =
      GetUITextByKey(level ? "GAMEUI_LAYER_UPDATELVL_PROCESS_DOWNLOAD" : "GAMEUI_COVER_UPDATE_PROCESS_DOWNLOAD");
  m_Texts.md5 = GetUITextByKey(level ? "GAMEUI_LAYER_UPDATELVL_PROCESS_MD5" : "GAMEUI_COVER_UPDATE_PROCESS_MD5");
  m_Texts.unzip = GetUITextByKey(level ? "GAMEUI_LAYER_UPDATELVL_PROCESS_UNZIP" : "GAMEUI_COVER_UPDATE_PROCESS_UNZIP");
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  m_nFreeBytes = platform != nullptr ? platform->GetFreeDiskSpace() : -1;
  Reset();
  // Written before the thread exists: a process that dies during the run leaves the 1 behind, and
  // FinishUpdate replaces it with 0.
  if (level) WriteLvlUpdate(1);
  m_dwStartTime = Engine::GetMicroseconds();
  // The plan, texts, paths and free space are plain fields without a lock. They must all be set
  // before this line, because creating the thread is what makes them visible to the worker.
  m_Worker = std::thread([this] { UpdateThreadProc(); });
  return true;
}

// Meaningful once the worker has stored its end time. The unsigned subtraction survives one wrap
// of the counter: a start of 4294000000 and an end of 1000000 give 1967296 microseconds, hence 1
// second.
int CGameUI_Layer_AutoUpdate::GetElapsedSeconds() {
  // Modulo 2^32 microseconds: right for runs up to some 71 minutes.
  return static_cast<int>((m_dwEndTime.load() - m_dwStartTime) / 1000000u);
}

void CGameUI_Layer_AutoUpdate::UpdateThreadProc() {
  bool failed = false;
  const std::vector<SUpdatePackagePlan>& packages = m_Plan.Packages();
  for (int32_t i = 0; i < m_Plan.Count() && !failed; ++i) {
    if (packages[i].skipped) continue;
    m_nCurIndex = i;
    if (i != 0) SleepForUpdateStep(1, 0);
    failed = !RunPackage(packages[i], i);
  }
  // A plan that is empty or whose packages are all skipped also ends with 1, since nothing failed.
  if (!failed) m_nResult = 1;
  m_dwEndTime = Engine::GetMicroseconds();
  // Must stay the last statement: once the main thread sees the flag, it joins and treats the
  // result, the applied count and the end time as final.
  m_bWorkerDone = true;
}

// Takes one package through its steps and stores the result code of the step that failed. The bar
// is shared out among them: download fills 0 to 0.8, the MD5 check 0.8 to 0.9 and unpacking 0.9 to
// 1, so it starts over for the next package.
bool CGameUI_Layer_AutoUpdate::RunPackage(const SUpdatePackagePlan& package, int32_t index) {
  if (package.refusal != 0) {
    // Checked before anything is fetched or written.
    m_nResult = package.refusal;
    return false;
  }
  const std::string path = m_strDownloadDir + "/" + package.name;
  SUpdateLimits limits;
  limits.cancel = &m_bCancel;
  limits.lowSpeedSeconds = m_nLowSpeedSeconds;

  ShowStepText(m_Texts.download, package, index);
  // The counter belongs to one file. Left at 5000000 from an earlier package, it would hold back
  // the reports of the next one until 5061440 bytes or its end.
  m_nReportedBytes = 0;
  if (DownloadFile(this, package.url.c_str(), path.c_str(), &OnDownloadProgress, &limits) == 0) {
    m_nResult = 2;
    return false;
  }
  SleepForUpdateStep(1, 0);
  ShowStepText(m_Texts.md5, package, index);
  // The MD5 helper is not given the cancel flag, so the flag is tested before the call; a run
  // cancelled at this point ends with 3.
  if (m_bCancel || ComputeFileMD5(this, path.c_str(), package.md5.c_str(), kMd5ReportBytes, &OnMD5Progress) != 1) {
    m_nResult = 3;
    return false;
  }
  SetProgress(0.9f);
  SleepForUpdateStep(1, 0);
  ShowStepText(m_Texts.unzip, package, index);
  // No more than the entry declares, nor than the disk holds.
  limits.maxBytes = m_nFreeBytes >= 0 ? std::min(package.unzipSize, m_nFreeBytes) : package.unzipSize;
  // With 50 MB declared and 30 MB free, the limit is 30 MB; a negative free space means unknown
  // and leaves the declared size as the limit.
  if (UnzipAll(this, path.c_str(), m_strResourceRoot.c_str(), kUnzipReportEntries, &OnUnzipProgress, &limits) != 1) {
    m_nResult = 4;
    return false;
  }
  // Counts only packages unpacked to the end. If the second of two fails, the count is 1 and
  // FinishUpdate still calls the files-changed hook.
  ++m_nApplied;
  SetProgress(1.0f);
  return true;
}

void CGameUI_Layer_AutoUpdate::ShowStepText(const std::string& stepText, const SUpdatePackagePlan& package,
                                            int32_t index) {
  std::string text;
  // For level data the step text is itself the format and takes the package name. For resources it
  // is one of the arguments: index 1 in a plan of 5 ends in "2/5", where skipped packages count
  // too.
  if (m_nUpdateType == kLevelData) {
    CheckedFormat(&text, stepText.c_str(), {package.name}, kMaxStepText);
  } else {
    CheckedFormat(&text, "%s %s, %d/%d", {stepText, package.name, index + 1, m_Plan.Count()}, kMaxStepText);
  }
  SetText(text.c_str());
}

void CGameUI_Layer_AutoUpdate::update(float /*dt*/) {
  // The join in FinishUpdate makes the thread no longer joinable, so the end is handled once
  // although the done flag stays up.
  if (m_bWorkerDone && m_Worker.joinable()) FinishUpdate();
}

// Main thread, once the worker has ended on its own.
void CGameUI_Layer_AutoUpdate::FinishUpdate() {
  m_Worker.join();
  if (m_nUpdateType == kLevelData) WriteLvlUpdate(0);
  if (m_nApplied > 0 && g_FilesChangedHook != nullptr) g_FilesChangedHook();
  if (m_pCover != nullptr) {
    m_pCover->SetCoverState(m_nUpdateType == kLevelData ? ENUM_COVER_STATE_LVL_DOWNLOADED
                                                        : ENUM_COVER_STATE_RES_DOWNLOADED);
  }
  Hide();
}

void CGameUI_Layer_AutoUpdate::StopWorker() {
  if (!m_Worker.joinable()) return;
  if (!m_bWorkerDone) GameLog("Warning: update run of kind %d cancelled with its layer", m_nUpdateType);
  // The download and the unpacking receive this flag through their limits. The join then blocks
  // the caller until the worker has returned, so no callback can reach a destroyed layer.
  m_bCancel = true;
  m_Worker.join();
}

void CGameUI_Layer_AutoUpdate::OnDownloadProgress(void* context, int64_t total, int64_t done) {
  auto* layer = static_cast<CGameUI_Layer_AutoUpdate*>(context);
  if (layer == nullptr || total < 1) return;
  // The bytes of a resumed file count from its start.
  if (done - layer->m_nReportedBytes >= kDownloadReportBytes || done == total) {
    // 500000 of 1000000 bytes give 0.5 * 0.8 = 0.4. The test for the full size lets the last
    // report through even when fewer than 61440 bytes have come since the previous one.
    layer->SetProgress(static_cast<float>(static_cast<double>(done) / static_cast<double>(total) * 0.8));
    layer->m_nReportedBytes = done;
  }
}

void CGameUI_Layer_AutoUpdate::OnMD5Progress(void* context, int64_t total, int64_t done) {
  auto* layer = static_cast<CGameUI_Layer_AutoUpdate*>(context);
  if (layer == nullptr || total <= 0) return;
  // Half of the file gives 0.85. The product with 0.1 is a double before the division, so no
  // integer division cuts it to zero.
  layer->SetProgress(static_cast<float>(0.8 + 0.1 * static_cast<double>(done) / static_cast<double>(total)));
}

void CGameUI_Layer_AutoUpdate::OnUnzipProgress(void* context, int64_t total, int64_t done) {
  auto* layer = static_cast<CGameUI_Layer_AutoUpdate*>(context);
  if (layer == nullptr || total < 1) return;
  // Half of the total gives 0.95; a total below 1 has already returned, which keeps the division
  // defined.
  layer->SetProgress(static_cast<float>(0.9 + 0.1 * static_cast<double>(done) / static_cast<double>(total)));
}
