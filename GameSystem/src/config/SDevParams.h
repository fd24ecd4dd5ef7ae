#pragma once
// The settings of one device class from "DeviceSetting.xml": the scales of
// HUD sprites, fonts and sizes (already multiplied by the screen factor when
// read), the density scale, whether it is a phone and its HUD layout file.
#include <cstdint>

struct SDevParams {
  static constexpr int kXmlFileSize = 520;

  float spriteScale = 1.0f;
  float fontScale = 1.0f;
  float sizeScale = 1.0f;
  float dipScale = 1.0f;
  int32_t phone = 1;
  char xmlFile[kXmlFileSize] = {};
};
