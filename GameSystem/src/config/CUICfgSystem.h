#pragma once
// The HUD operation parameters of "UIParamsCfg.xml": the sizes of the move
// and look controls, the blood splashes, the radar, the score, rage, combo,
// sprint, experience, item, munition and aim elements. Each value starts at
// its default and is set by the key of its name in its section.
//
// The document's top-level elements are the sections ("UIOperation",
// "BloodSoak", "RadarTag", "RadarIndicate", "TeamScoreBoardUI", "RageUI",
// "ComboUI", "SprintHPUI", "ExpUI", "ItemUI", "MunitionUI", "Aim"); a
// section holds one element per key with its value in the attribute "value".
// Names match without regard to ASCII case; unknown elements are ignored and
// a key given twice takes the later value. Keys starting "f_" are floats,
// "n_" integers and "s_" names kept as their name hash (a missing attribute
// hashes to -1); a missing number reads 0. Pixel sizes are multiplied by the
// device's sprite scale. The blood textures "BloodSoakTex<i>_left" (_top,
// _right, _bottom) are read for i from 1 to "BloodSoakMax_Num" as read so
// far, at most kMaxBloodTextures.
//
// One instance at a time (CSingleton); the game system creates it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameSystem/src/system/CSingleton.h"

namespace Engine {
class CStream;
}
class TiXmlElement;
struct SDevParams;

// A picture's place in its texture and the material that draws it.
struct SUITexRect {
  float m_fLeft = 0.0f;
  float m_fTop = 0.0f;
  float m_fRight = 0.0f;
  float m_fBottom = 0.0f;
  float m_fTexWidth = 0.0f;
  float m_fTexHeight = 0.0f;
  uint32_t m_uMaterial = 0;

  // The rectangle in texture coordinates: left, top, right, bottom. A
  // texture size of 0 or less counts as 1.
  void GetTexCoords(float* uv) const {
    const float width = m_fTexWidth > 0.0f ? m_fTexWidth : 1.0f;
    const float height = m_fTexHeight > 0.0f ? m_fTexHeight : 1.0f;
    uv[0] = m_fLeft / width;
    uv[1] = m_fTop / height;
    uv[2] = m_fRight / width;
    uv[3] = m_fBottom / height;
  }
};

struct SBloodTexRect {
  float m_fLeft = 0.0f;
  float m_fTop = 0.0f;
  float m_fRight = 0.0f;
  float m_fBottom = 0.0f;
};

class CUICfgSystem : public CSingleton<CUICfgSystem> {
 public:
  static constexpr int kRadarTagKindCount = 16;
  static constexpr int kMaxBloodTextures = 16;
  // The radar tag kinds, in the order of the file's keys.
  static const char* const kRadarTagKinds[kRadarTagKindCount];

  struct SOperation {
    float f_DragWeaponUI_DeltaPixel = 32.0f;
    float f_MoveUI_BigRadius = 90.0f;
    float f_MoveUI_SmallRadius = 46.0f;
    int32_t n_MoveUI_Lwalk_Phone = 3;
    int32_t n_MoveUI_Lrun_Phone = 20;
    int32_t n_MoveUI_Lwalk_Pad = 3;
    int32_t n_MoveUI_Lrun_Pad = 20;
    float f_RotateUI_BigRadius = 90.0f;
    float f_RotateUI_SmallRadius = 46.0f;
    // The marker over an enemy a passive skill reveals.
    SUITexRect m_EnemyMarker;
  };
  struct SBloodSoak {
    float m_fDistance = 0.0f;
    float m_fDuration = 0.0f;
    float m_fTotalTime = 0.0f;
    int32_t m_nEffectMaxNum = 16;
    int32_t m_nMaxNum = 0;
    uint32_t m_uTexSize = 0;
    // By texture number, from 1.
    std::map<int, SBloodTexRect> m_Textures;
    uint32_t m_uMaterial = 0;
    float m_fTexWidth = 0.0f;
    float m_fTexHeight = 0.0f;
    float m_fBeHitFlushedDuration = 0.0f;
  };
  struct SRadarTag {
    float m_fMaxRadiusMeter = 0.0f;
    float m_fMaxRadiusPixel = 0.0f;
    SUITexRect m_Tags[kRadarTagKindCount];
  };
  struct SRadarIndicate {
    float m_fAIRenderRadiusPixel = 0.0f;
    float m_fBeAttackedRenderRadiusPixel = 0.0f;
    float m_fAIMaxRadiusMeter = 0.0f;
    SUITexRect m_AI;
    SUITexRect m_BeAttacked;
  };
  struct SItemUI {
    int32_t m_nMaxNum = 99;
    SUITexRect m_CoolDown;
    SUITexRect m_CoolDownEndFlash;
    float m_fCoolDownEndFlashTimer = 1.0f;
  };

  CUICfgSystem();
  ~CUICfgSystem() override;

  // Reads the document for the device; the device record's sprite scale
  // scales the pixel sizes. 1 after a complete read; 0 with *error set on a
  // damaged document, without a device record ("Error! GetDeivceInfo() =
  // NULL") or on a section without keys ("Not Find <section>-Params"); the
  // values set before the error stay.
  int LoadFromStream(Engine::CStream* stream, const SDevParams* device, const char** error);

  SOperation m_Operation;
  SBloodSoak m_BloodSoak;
  SRadarTag m_RadarTag;
  SRadarIndicate m_RadarIndicate;
  SUITexRect m_MyTeamScore;
  SUITexRect m_EnemyTeamScore;
  SUITexRect m_RageValue;
  SUITexRect m_ComboValue;
  SUITexRect m_SprintHPValue;
  SUITexRect m_ExpValue;
  SItemUI m_ItemUI;
  int32_t m_nMunitionMaxNum = 99;
  SUITexRect m_GunSight;
  SUITexRect m_GunSightX;

 private:
  enum EKeyType { kFloat, kInt, kHash, kScaledUInt };
  struct SKey {
    std::string m_sName;
    EKeyType m_eType;
    void* m_pValue;
    bool m_bScaled;
  };
  struct SSection {
    std::string m_sName;
    std::string m_sEmptyError;
    std::vector<SKey> m_Keys;
  };

  void BuildKeys();
  SSection& AddSection(const char* name);
  static void AddRect(SSection* section, const std::string& infix, SUITexRect* rect);
  void ReadSection(const SSection& section, const TiXmlElement* element, float scale);
  // A blood texture rectangle key: true when the name was one.
  bool ReadBloodTexture(const TiXmlElement* element);

  std::vector<SSection> m_Sections;
};
