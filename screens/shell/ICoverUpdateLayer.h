#pragma once
// The cover's data update as the cover sees it: a layer over the cover that
// downloads the level-data (kind 1) or resource (kind 2) packages of the
// last update list on a worker of its own and, when the run ends, sets the
// cover's state to 501 or 601 with SetCoverState. The update layer installs
// its starter with SetCoverUpdateStarter; while none is installed the cover
// logs it and goes on as if the update had been declined. Main thread,
// except the layer's worker.
class CGameUI_Scene_Cover;

class ICoverUpdateLayer {
 public:
  virtual ~ICoverUpdateLayer() = default;
  // 0 running, 1 every package applied, 2 download failed, 3 checksum
  // mismatch, 4 unpacking failed.
  virtual int GetResult() = 0;
  // Whole seconds the run took.
  virtual int GetElapsedSeconds() = 0;
};

// Makes a layer, shows it on the cover (owned by the cover's node tree) and
// starts its run of the kind; null when it could not be started.
using CoverUpdateStarter = ICoverUpdateLayer* (*)(CGameUI_Scene_Cover* cover, int kind);

void SetCoverUpdateStarter(CoverUpdateStarter starter);
CoverUpdateStarter GetCoverUpdateStarter();
