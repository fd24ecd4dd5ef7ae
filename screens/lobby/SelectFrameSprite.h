#pragma once
// The glowing frame the arena and real-time lobbies put under the chosen
// mode: the seven "Level_Select_NN.png" pictures of the "icon" folder,
// looped for ever at 0.1 s a frame. Main thread only.

namespace cocos2d {
class CCSprite;
}

// Autoreleased, anchored in its middle, already playing; null when none of
// the pictures can be loaded.
cocos2d::CCSprite* CreateSelectFrameSprite();
