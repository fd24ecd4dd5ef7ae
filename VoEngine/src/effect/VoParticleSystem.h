#pragma once
// One particle system of an effect: a fixed pool of particles in two lists
// (free and living), emitters that bring particles to life, affectors that
// change living ones, one gfx that draws them, and the material they are
// drawn with. Filled from a "ParticleSystem" element of an effect file and
// driven by its effect entity: Start and Stop at the edges of its window,
// Update with the frame time, PrepareFrame and Render when the scene draws
// its material. Main thread only.
//
// The render settings (render id, blend factors, texture unit 0) reach the
// GPU only through a material of the system's own (clone non-zero): a
// shared material is never changed.
#include <GLES2/gl2.h>

#include <cstdio>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/effect/VoParticle.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

class TiXmlElement;

namespace Engine {

class CAffectorBase;
class CCamera;
class CEmitterBase;
class CGfxBase;
class CParticleSystemProperty;
struct SBoundingBox;

class CParticleSystem : public CBase {
  VO_DECLARE_CLASS()

  // Largest pool a system builds: the quota comes from effect files.
  static constexpr int kMaxQuota = 10000;
  static constexpr int kDefaultQuota = 100;
  static constexpr int kDefaultRenderID = 128;

  // A billboard gfx and a pool of 100 particles of type 0.
  CParticleSystem();
  // Clear.
  ~CParticleSystem() override;
  CParticleSystem(const CParticleSystem&) = delete;
  CParticleSystem& operator=(const CParticleSystem&) = delete;

  virtual CParticleSystemProperty* GetProperty() const;
  // Every field back to its default; pool, emitters, affectors and gfx are
  // destroyed. Material and texture are left alone.
  virtual void Reset();
  // Reset, and the material and texture let go.
  virtual void Clear();
  // Replaces everything by the content of a "ParticleSystem" element; 1, or
  // 0 after a logged failure (what was read before it stays). An element
  // without "Particle" gives an empty system that shows nothing.
  virtual int LoadFromStream(const TiXmlElement* element);
  // Writes the "Particle" element, each line prefixed by indent; 0 for a
  // null file or indent.
  virtual int Save(FILE* file, const char* indent) const;

  // A new pool of `quota` particles, all free; 0 and nothing changed for a
  // quota below 1 or above kMaxQuota (logged).
  int SetPool(int type, int quota);
  int GetParticleType() const { return m_nParticleType; }
  int GetQuota() const { return m_nQuota; }
  // Living particles after the last update.
  int GetLivingCount() const { return m_nLivingCount; }
  CParticle* GetLivingParticles() const { return m_pLiving; }
  CParticle* GetFreeParticles() const { return m_pFree; }

  // The material of that name, or with clone non-zero a private copy of it
  // named "<name>.Clone<n>"; 0 when no valid material has the name.
  int SetMaterial(const char* name, int clone);
  const CMaterialPtr& GetMaterial() const { return m_pMaterial; }
  int IsClone() const { return m_bClone; }
  // The source material's name (a clone's name without its ".Clone<n>").
  const char* GetMaterialName() const { return m_strMaterialName.c_str(); }

  int GetRenderID() const { return m_nRenderID; }
  GLenum GetBlendSrc() const { return m_eBlendSrc; }
  GLenum GetBlendDst() const { return m_eBlendDst; }
  GLenum GetWrapS() const { return m_eWrapS; }
  GLenum GetWrapT() const { return m_eWrapT; }
  int GetColumns() const { return m_nColumns; }
  int GetRows() const { return m_nRows; }
  int GetFrameDuration() const { return m_nFrameDuration; }
  float GetUScroll() const { return m_fUScroll; }
  float GetVScroll() const { return m_fVScroll; }
  const CTexturePtr& GetTexture() const { return m_pTexture; }

  // Restarts from an empty pool: Stop, then every emitter and affector starts.
  void Start();
  // Every particle back in the free list at once.
  void Stop();
  int IsPlaying() const { return m_bPlaying; }

  // Where the system stands in the world; a null argument changes nothing.
  void SetScale(const float* scale);
  void SetPosition(const float* position);
  void SetOrientation(const float* orientation);
  const float* GetScale() const { return m_Scale; }
  const float* GetPosition() const { return m_Position; }
  const float* GetOrientation() const { return m_Orientation; }

  // While playing: material settings, emission, affection, ageing.
  void Update(float frameTime);
  void PrepareFrame(CCamera* camera);
  // Draws the living particles through the gfx.
  void Render(CCamera* camera, SBoundingBox* box);

  CGfxBase* GetGfx() const { return m_pGfx; }
  const std::vector<CEmitterBase*>& GetEmitters() const { return m_Emitters; }
  const std::vector<CAffectorBase*>& GetAffectors() const { return m_Affectors; }

 private:
  // The whole pool free, in array order; nothing living.
  void FreeAll();
  void DestroyParts();
  // Reads a "Material" element; the failure text, or null.
  const char* LoadMaterial(const TiXmlElement* element);
  void LoadTextureUnit(const TiXmlElement* element);
  // Hands the render settings to every pass of a cloned material.
  void ApplyMaterialSettings();
  void Emit();
  void Age(float frameTime);

  int m_nParticleType = 0;
  int m_nQuota = 0;
  int m_nLivingCount = 0;
  CGfxBase* m_pGfx = nullptr;
  std::vector<CParticle> m_Pool;
  CParticle* m_pLiving = nullptr;
  CParticle* m_pFree = nullptr;
  std::vector<CEmitterBase*> m_Emitters;
  std::vector<CAffectorBase*> m_Affectors;
  CMaterialPtr m_pMaterial;
  int m_bClone = 0;
  int m_bSettingsPending = 1;
  std::string m_strMaterialName;
  int m_nRenderID = kDefaultRenderID;
  GLenum m_eBlendSrc = GL_SRC_ALPHA;
  // GL_DST_ALPHA, not GL_ONE_MINUS_SRC_ALPHA: the effects are made for it.
  GLenum m_eBlendDst = GL_DST_ALPHA;
  GLenum m_eWrapS = GL_REPEAT;
  GLenum m_eWrapT = GL_REPEAT;
  int m_nColumns = 1;
  int m_nRows = 1;
  int m_nFrameDuration = 0;
  float m_fUScroll = 0.0f;
  float m_fVScroll = 0.0f;
  CTexturePtr m_pTexture;
  float m_Scale[3] = {1.0f, 1.0f, 1.0f};
  float m_Position[3] = {0.0f, 0.0f, 0.0f};
  float m_Orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int m_bPlaying = 0;
};

}  // namespace Engine
