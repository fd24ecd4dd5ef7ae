#pragma once
// The video and screen-fade services that live for the whole process, made
// on first use: the battle hands its video requests, frame updates and 2D
// pass to these. Main thread only.
class CPlayVideoSystem;
class CScreenFadeSystem;

CScreenFadeSystem* GetProcessScreenFade();
// Darkens through GetProcessScreenFade.
CPlayVideoSystem* GetProcessVideoPlayback();
