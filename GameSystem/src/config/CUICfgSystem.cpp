/*
 * Fills the HUD values from a document through a table of sections and keys, in which each key
 * holds an untyped pointer to the member it sets. The constructor sets the defaults and builds the
 * table once; LoadFromStream then matches elements against it, and ReadSection converts and
 * stores. Numbered blood texture keys bypass the table and are matched by formatting candidate
 * names. Because the table points into the object itself, a copied object would still write to the
 * members of the first.
 */
#include "GameSystem/src/config/CUICfgSystem.h"

#include <tinyxml.h>

#include <cstdio>

#include "GameSystem/src/config/CXmlConfigReader.h"
#include "GameSystem/src/config/ConfigDocument.h"
#include "GameSystem/src/config/SDevParams.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace {

constexpr float kWideTexture = 1024.0f;
constexpr float kSmallTexture = 64.0f;
// Same order as the pointer array in ReadBloodTexture, which is indexed by the position found
// here.
const char* const kBloodSides[] = {"left", "top", "right", "bottom"};

// A picture that fills a small texture unless the file says otherwise.
void SetSmallPicture(SUITexRect* rect) {
  rect->m_fRight = kSmallTexture;
  rect->m_fBottom = kSmallTexture;
  rect->m_fTexWidth = kSmallTexture;
  rect->m_fTexHeight = kSmallTexture;
}

// Leaves the edges at zero, so the picture stays empty until a file names its rectangle.
void SetWideTexture(SUITexRect* rect) {
  rect->m_fTexWidth = kWideTexture;
  rect->m_fTexHeight = kWideTexture;
}

}  // namespace

// A kind's position here is also its index in m_RadarTag.m_Tags, so reordering moves the pictures
// to other tags. The text becomes part of the key names, spelling included: a changed name would
// make existing files' keys go unmatched and be ignored.
const char* const CUICfgSystem::kRadarTagKinds[kRadarTagKindCount] = {
    "Monster",        "Enemy",         "Enemy_VIP",  "Friend",      "Friend_VIP",  "Enemy_UBLV",
    "Friend_UBLV",    "Enemy_MINIGUN", "Friend_MINIGUN", "Enemy_UCLV", "Friend_UCLV", "Enemy_UCAV",
    "Friend_UCAV",    "Enemy_MINE",    "Friend_MINE", "Enemy_HIGH_LIGNT"};

CUICfgSystem::CUICfgSystem() : CSingleton<CUICfgSystem>(this) {
  for (SUITexRect* rect : {&m_MyTeamScore, &m_EnemyTeamScore, &m_RageValue, &m_ComboValue, &m_SprintHPValue,
                           &m_ExpValue}) {
    SetWideTexture(rect);
  }
  for (SUITexRect* rect : {&m_ItemUI.m_CoolDown, &m_ItemUI.m_CoolDownEndFlash, &m_GunSight, &m_GunSightX}) {
    SetSmallPicture(rect);
  }
  // Every blood texture a file may name exists from the start, all zero.
  for (int index = 1; index <= kMaxBloodTextures; ++index) m_BloodSoak.m_Textures[index];
  BuildKeys();
}

CUICfgSystem::~CUICfgSystem() = default;

// The reference points into m_Sections and is good only until the next AddSection, whose push_back
// may move the elements. BuildKeys therefore finishes one section before it adds another.
CUICfgSystem::SSection& CUICfgSystem::AddSection(const char* name) {
  SSection section;
  section.m_sName = name;
  section.m_sEmptyError = std::string("Not Find ") + name + "-Params";
  m_Sections.push_back(section);
  return m_Sections.back();
}

// Appends seven keys built around the infix: "CurValue_" gives "f_CurValue_TexCoordLeft" through
// "s_CurValue_MeterialName". None is scaled, because these are positions and sizes within the
// texture, which do not change with the device.
void CUICfgSystem::AddRect(SSection* section, const std::string& infix, SUITexRect* rect) {
  std::vector<SKey>& keys = section->m_Keys;
  keys.push_back({"f_" + infix + "TexCoordLeft", kFloat, &rect->m_fLeft, false});
  keys.push_back({"f_" + infix + "TexCoordTop", kFloat, &rect->m_fTop, false});
  keys.push_back({"f_" + infix + "TexCoordRight", kFloat, &rect->m_fRight, false});
  keys.push_back({"f_" + infix + "TexCoordBottom", kFloat, &rect->m_fBottom, false});
  keys.push_back({"f_" + infix + "Tex_Width", kFloat, &rect->m_fTexWidth, false});
  keys.push_back({"f_" + infix + "Tex_Height", kFloat, &rect->m_fTexHeight, false});
  keys.push_back({"s_" + infix + "MeterialName", kHash, &rect->m_uMaterial, false});
}

// Assigning m_Keys replaces the whole list, so in each section the assignment has to come before
// AddRect or the rectangle keys would be lost. The compiler cannot check a key's type against its
// pointer: kFloat needs a float, kInt an int32_t, kHash and kScaledUInt a uint32_t.
void CUICfgSystem::BuildKeys() {
  SOperation& op = m_Operation;
  SSection* section = &AddSection("UIOperation");
  section->m_Keys = {{"f_DragWeaponUI_DeltaPixel", kFloat, &op.f_DragWeaponUI_DeltaPixel, true},
                     {"f_MoveUI_BigRadius", kFloat, &op.f_MoveUI_BigRadius, true},
                     {"f_MoveUI_SmallRadius", kFloat, &op.f_MoveUI_SmallRadius, true},
                     {"n_MoveUI_Lwalk_Phone", kInt, &op.n_MoveUI_Lwalk_Phone, false},
                     {"n_MoveUI_Lrun_Phone", kInt, &op.n_MoveUI_Lrun_Phone, false},
                     {"n_MoveUI_Lwalk_Pad", kInt, &op.n_MoveUI_Lwalk_Pad, false},
                     {"n_MoveUI_Lrun_Pad", kInt, &op.n_MoveUI_Lrun_Pad, false},
                     {"f_RotateUI_BigRadius", kFloat, &op.f_RotateUI_BigRadius, true},
                     {"f_RotateUI_SmallRadius", kFloat, &op.f_RotateUI_SmallRadius, true}};
  AddRect(section, "EnemyMarker_", &op.m_EnemyMarker);

  SBloodSoak& blood = m_BloodSoak;
  section = &AddSection("BloodSoak");
  section->m_Keys = {{"BloodSoakDistance", kFloat, &blood.m_fDistance, false},
                     {"BloodSoakDuration", kFloat, &blood.m_fDuration, false},
                     {"BloodSoakTotalTime", kFloat, &blood.m_fTotalTime, false},
                     {"BloodSoakEffectMaxNum", kInt, &blood.m_nEffectMaxNum, false},
                     {"BloodSoakMax_Num", kInt, &blood.m_nMaxNum, false},
                     {"BloodSoakTexSize", kScaledUInt, &blood.m_uTexSize, true},
                     {"BloodSoak_MeterialName", kHash, &blood.m_uMaterial, false},
                     {"BloodSoak_Tex_Width", kFloat, &blood.m_fTexWidth, false},
                     {"BloodSoak_Tex_Height", kFloat, &blood.m_fTexHeight, false},
                     {"BeHitFlushedEffect_DurationTime", kFloat, &blood.m_fBeHitFlushedDuration, false}};

  section = &AddSection("RadarTag");
  section->m_Keys = {{"f_MaxRadius_Meter", kFloat, &m_RadarTag.m_fMaxRadiusMeter, false},
                     {"f_MaxRadius_Pixel", kFloat, &m_RadarTag.m_fMaxRadiusPixel, true}};
  // With seven keys for each of the 16 kinds, the section ends up with 2 + 16 * 7 = 114 keys; the
  // first one added here is "f_Tag_Monster_TexCoordLeft".
  for (int kind = 0; kind < kRadarTagKindCount; ++kind) {
    AddRect(section, std::string("Tag_") + kRadarTagKinds[kind] + "_", &m_RadarTag.m_Tags[kind]);
  }

  SRadarIndicate& indicate = m_RadarIndicate;
  section = &AddSection("RadarIndicate");
  section->m_Keys = {{"f_AI_RenderRadius_Pixel", kFloat, &indicate.m_fAIRenderRadiusPixel, true},
                     {"f_BeAttacked_RenderRadius_Pixel", kFloat, &indicate.m_fBeAttackedRenderRadiusPixel, true},
                     {"f_AI_MaxRadius_Meter", kFloat, &indicate.m_fAIMaxRadiusMeter, false}};
  AddRect(section, "AI_", &indicate.m_AI);
  AddRect(section, "BeAttacked_", &indicate.m_BeAttacked);

  section = &AddSection("TeamScoreBoardUI");
  AddRect(section, "MyTeam_CurValue_", &m_MyTeamScore);
  AddRect(section, "EnemyTeam_CurValue_", &m_EnemyTeamScore);

  AddRect(&AddSection("RageUI"), "CurValue_", &m_RageValue);
  AddRect(&AddSection("ComboUI"), "CurValue_", &m_ComboValue);
  AddRect(&AddSection("SprintHPUI"), "CurValue_", &m_SprintHPValue);
  AddRect(&AddSection("ExpUI"), "CurValue_", &m_ExpValue);

  section = &AddSection("ItemUI");
  section->m_Keys = {{"n_MaxNum", kInt, &m_ItemUI.m_nMaxNum, false},
                     {"f_CoolDownEndFlashTimer", kFloat, &m_ItemUI.m_fCoolDownEndFlashTimer, false}};
  AddRect(section, "CoolDown_", &m_ItemUI.m_CoolDown);
  AddRect(section, "CoolDownEndFlash_", &m_ItemUI.m_CoolDownEndFlash);

  AddSection("MunitionUI").m_Keys = {{"n_MaxNum", kInt, &m_nMunitionMaxNum, false}};

  section = &AddSection("Aim");
  AddRect(section, "GunSight_", &m_GunSight);
  AddRect(section, "GunSight_X_", &m_GunSightX);
}

// The error text is either a literal or a string owned by a section of this object, so the caller
// must not free it or use it after the object is gone.
int CUICfgSystem::LoadFromStream(Engine::CStream* stream, const SDevParams* device, const char** error) {
  const char* ignored = nullptr;
  // A caller that wants no message may pass null; the local pointer then takes the writes.
  if (error == nullptr) error = &ignored;
  *error = "file format";
  TiXmlDocument document;
  if (!ParseConfigDocument(stream, &document)) return 0;
  // Tested after parsing, so a damaged document reports "file format" even when the device record
  // is missing as well.
  if (device == nullptr) {
    *error = "Error! GetDeivceInfo() = NULL";
    return 0;
  }
  *error = nullptr;
  // The sections are siblings at the top of the document, not children of one root element. A
  // section that appears twice is read twice, and the later values win.
  for (const TiXmlElement* element = document.FirstChildElement(); element != nullptr;
       element = element->NextSiblingElement()) {
    for (const SSection& section : m_Sections) {
      if (Engine::StrCaseCmp(element->Value(), section.m_sName.c_str()) != 0) continue;
      // Only elements count here: a section holding nothing but text or a comment is still
      // reported as empty.
      if (element->FirstChildElement() == nullptr) {
        *error = section.m_sEmptyError.c_str();
        return 0;
      }
      ReadSection(section, element, device->spriteScale);
      break;
    }
  }
  return 1;
}

void CUICfgSystem::ReadSection(const SSection& section, const TiXmlElement* element, float scale) {
  const bool blood = section.m_sName == "BloodSoak";
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    // Tried first because the numbered names are not in the table; the section's other keys return
    // false and go on to the lookup below.
    if (blood && ReadBloodTexture(child)) continue;
    for (const SKey& key : section.m_Keys) {
      if (Engine::StrCaseCmp(child->Value(), key.m_sName.c_str()) != 0) continue;
      // Null when the attribute is missing. Such a key still overwrites its member, with 0 for a
      // number, whereas a key that is absent altogether keeps the earlier value.
      const char* value = child->Attribute("value");
      // With a sprite scale of 2, a radius of 90 in the file is stored as 180. Defaults do not
      // pass through here and keep their plain value.
      const float factor = key.m_bScaled ? scale : 1.0f;
      switch (key.m_eType) {
        case kFloat:
          *static_cast<float*>(key.m_pValue) = CXmlConfigReader::ParseFloat(value) * factor;
          break;
        case kInt:
          *static_cast<int32_t*>(key.m_pValue) = CXmlConfigReader::ParseInt(value);
          break;
        case kHash:
          *static_cast<uint32_t*>(key.m_pValue) = Engine::HashName(value);
          break;
        case kScaledUInt: {
          // Computed as a float, then cut to a whole number: 33 at a scale of 1.5 gives 49.5 and
          // stores 49. The range test has to precede the cast, which is undefined for a float that
          // does not fit.
          const float scaled = static_cast<float>(CXmlConfigReader::ParseInt(value)) * factor;
          // A negative or overflowing size is no size.
          *static_cast<uint32_t*>(key.m_pValue) =
              scaled > 0.0f && scaled < 4294967296.0f ? static_cast<uint32_t>(scaled) : 0u;
          break;
        }
      }
      break;
    }
  }
}

// Compares the element with up to 16 * 4 = 64 names. With a maximum of 3, "BloodSoakTex2_top"
// matches on the sixth try, index 2 and side 1, and sets m_fTop of entry 2. A count of 0 or less
// skips the loop, so the name is then looked up in the table and ignored.
bool CUICfgSystem::ReadBloodTexture(const TiXmlElement* element) {
  // The count bounds a loop over key names, so it is capped.
  const int count = m_BloodSoak.m_nMaxNum < kMaxBloodTextures ? m_BloodSoak.m_nMaxNum : kMaxBloodTextures;
  char name[64];
  for (int index = 1; index <= count; ++index) {
    for (int side = 0; side < 4; ++side) {
      // The longest name, "BloodSoakTex16_bottom", has 21 characters, well within the buffer.
      std::snprintf(name, sizeof name, "BloodSoakTex%d_%s", index, kBloodSides[side]);
      if (Engine::StrCaseCmp(element->Value(), name) != 0) continue;
      SBloodTexRect& rect = m_BloodSoak.m_Textures[index];
      const float value = CXmlConfigReader::ParseFloat(element->Attribute("value"));
      float* sides[] = {&rect.m_fLeft, &rect.m_fTop, &rect.m_fRight, &rect.m_fBottom};
      *sides[side] = value;
      return true;
    }
  }
  return false;
}
