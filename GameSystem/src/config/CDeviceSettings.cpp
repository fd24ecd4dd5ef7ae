/*
 * Reads the scale records of the device classes from XML and keeps them under the hash of their
 * element names. The screen factor is worked into three of the scales while loading, so Find
 * returns finished values. A change of screen size therefore needs another load.
 */
#include "GameSystem/src/config/CDeviceSettings.h"

#include <tinyxml.h>

#include <algorithm>

#include "GameSystem/src/config/CXmlConfigReader.h"
#include "GameSystem/src/config/ConfigDocument.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace {

constexpr float kDesignHeight = 480.0f;
constexpr float kDesignWidth = 800.0f;

float FloatAttribute(const TiXmlElement* element, const char* name) {
  return CXmlConfigReader::ParseFloat(element->Attribute(name));
}

}  // namespace

float CDeviceSettings::ScreenFactor(int width, int height) {
  const float h = static_cast<float>(height);
  // With whole pixels this means a height of 480, whatever the width: 640x480 gives 1.0, not 0.8.
  // A 1280x720 screen gives min(1.6, 1.5) = 1.5.
  if (h >= 479.1f && h <= 480.9f) return 1.0f;
  return std::min(static_cast<float>(width) / kDesignWidth, h / kDesignHeight);
}

int CDeviceSettings::LoadFromStream(Engine::CStream* stream, int screenWidth, int screenHeight, const char** error) {
  const char* ignored = nullptr;
  // Points at a local when the caller wants no message, so the writes below need no null test.
  if (error == nullptr) error = &ignored;
  *error = "file format";
  TiXmlDocument document;
  if (!ParseConfigDocument(stream, &document)) return 0;
  *error = nullptr;

  const TiXmlElement* root = document.FirstChildElement();
  if (root == nullptr || Engine::StrCaseCmp(root->Value(), "DevParams") != 0) return 1;
  if (root->FirstChildElement() == nullptr) {
    *error = "Not Find DevParams-Params";
    return 0;
  }
  const float factor = ScreenFactor(screenWidth, screenHeight);
  for (const TiXmlElement* element = root->FirstChildElement(); element != nullptr;
       element = element->NextSiblingElement()) {
    auto record = std::make_unique<SDevParams>();
    record->phone = CXmlConfigReader::ParseInt(element->Attribute("phone"));
    record->spriteScale = FloatAttribute(element, "spriteScale") * factor;
    record->fontScale = FloatAttribute(element, "fontScale") * factor;
    record->sizeScale = FloatAttribute(element, "sizeScale") * factor;
    // Kept as written in the file, without the screen factor.
    record->dipScale = FloatAttribute(element, "dipScale");
    CXmlConfigReader::CopyText(record->xmlFile, SDevParams::kXmlFileSize, element->Attribute("xmlFile"));
    // Two elements of the same name share one hash, so the later one replaces the earlier.
    m_Records[Engine::HashName(element->Value())] = std::move(record);
  }
  return 1;
}

const SDevParams* CDeviceSettings::Find(uint32_t deviceClass) const {
  const auto found = m_Records.find(deviceClass);
  return found != m_Records.end() ? found->second.get() : nullptr;
}
