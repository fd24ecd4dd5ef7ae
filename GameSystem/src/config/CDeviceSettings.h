#pragma once
// The device records of "DeviceSetting.xml", by device class (the name hash
// of the record's element name, the id the shell computes from the screen
// size). The document's first element, when named "DevParams", holds one
// element per device class with the attributes "phone", "spriteScale",
// "fontScale", "sizeScale", "dipScale" (a missing one reads 0) and "xmlFile";
// the three scales are multiplied by the screen factor. A record read again
// takes the place of the earlier one, which is deleted.
#include <cstdint>
#include <map>
#include <memory>

#include "GameSystem/src/config/SDevParams.h"

namespace Engine {
class CStream;
}

class CDeviceSettings {
 public:
  // 1.0 for a screen 479.1 to 480.9 pixels high, else min(W / 800, H / 480).
  static float ScreenFactor(int width, int height);

  // 1 after a complete read (also when the first element is not "DevParams":
  // nothing is read then). 0 with *error set on a damaged file or a
  // "DevParams" without records; the records read before stay.
  int LoadFromStream(Engine::CStream* stream, int screenWidth, int screenHeight, const char** error);

  // Null for a class without a record.
  const SDevParams* Find(uint32_t deviceClass) const;
  int GetCount() const { return static_cast<int>(m_Records.size()); }
  void Clear() { m_Records.clear(); }

 private:
  std::map<uint32_t, std::unique_ptr<SDevParams>> m_Records;
};
