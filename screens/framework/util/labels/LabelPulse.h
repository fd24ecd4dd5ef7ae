#pragma once
// A label that pulses in a colour, or stands still in one: the colour as
// 0xBBGGRR (red in the lowest byte). Both stop whatever the label ran
// before, so a label never runs two pulses; a null label is left alone.
#include <cstdint>

namespace cocos2d {
class CCLabelTTF;
}

// The endless small pulse, in the colour.
void PulseLabelWithColor(cocos2d::CCLabelTTF* label, uint32_t color);
// Still, shown, at scale 1, in the colour.
void StopLabelPulse(cocos2d::CCLabelTTF* label, uint32_t color);
