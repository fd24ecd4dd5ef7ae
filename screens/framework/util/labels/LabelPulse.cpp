/*
 * Unpacks a packed colour and hands it, with the label, to the shared value-pulse helpers, which
 * do the work.
 */
#include "screens/framework/util/labels/LabelPulse.h"

#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

// 0x3366FF gives red 0xFF, green 0x66 and blue 0x33; the top byte is ignored.
cocos2d::ccColor3B ColorOf(uint32_t color) {
  return cocos2d::ccc3(static_cast<uint8_t>(color & 0xFF), static_cast<uint8_t>((color >> 8) & 0xFF),
                       static_cast<uint8_t>((color >> 16) & 0xFF));
}

}  // namespace

void PulseLabelWithColor(cocos2d::CCLabelTTF* label, uint32_t color) { StartValuePulse(label, ColorOf(color)); }

void StopLabelPulse(cocos2d::CCLabelTTF* label, uint32_t color) { StopValuePulse(label, ColorOf(color)); }
