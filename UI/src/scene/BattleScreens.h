#pragma once
// What a battle scene needs of the 2D framework around it. Prepare puts the
// view in place (2D projection), forgets the GL state the cache believes,
// sets the resource root and starts the battle's UI state afresh. Release
// undoes what a battle scene leaves once its scenes are popped and purged:
// the post-processing node, the widget factories, the release pool, the
// view (when asked), the texture and shader caches, the resource root, the
// GL state cache, the battle's UI state and the HUD's scales. Whoever runs
// battle scenes one after another in a process calls both, so each starts
// clean.
namespace cocos2d {
class CCEGLViewProtocol;
}  // namespace cocos2d

void PrepareBattleScreens(cocos2d::CCEGLViewProtocol* view, const char* resourceRoot);
void ReleaseBattleScreens(bool releaseView);
