#pragma once
// What a battle scene leaves in the 2D framework once its scenes are popped
// and purged: the post-processing node, the widget factories, the release
// pool, the view (when asked), the texture and shader caches, the resource
// root, the GL state cache, the battle's UI state and the HUD's scales.
// Whoever runs battle scenes one after another in a process calls it so the
// next starts clean.
void ReleaseBattleScreens(bool releaseView);
