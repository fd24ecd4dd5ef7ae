#pragma once
// The typed pointers users keep (CMeshPtr, CTexturePtr, ...): made from the
// CResourcePtr a manager hands out, sharing its count, so the registry
// entry stays one holder among the users.
#include "VoEngine/src/resource/VoResource.h"

namespace Engine {

template <class T>
class CTypedResourcePtr : public CSharedPtr<T> {
 public:
  CTypedResourcePtr() = default;
  // Shares the resource when it is a T; stays empty for any other kind
  // (another manager's resource).
  CTypedResourcePtr(const CResourcePtr& resource) { Share(resource); }  // NOLINT: converts like the engine's own
  CTypedResourcePtr(const CTypedResourcePtr& other) : CSharedPtr<T>() {
    this->Assign(other.Get(), other.GetCountPointer());
  }
  CTypedResourcePtr& operator=(const CTypedResourcePtr& other) {
    if (this != &other) this->Assign(other.Get(), other.GetCountPointer());
    return *this;
  }
  CTypedResourcePtr& operator=(const CResourcePtr& resource) {
    Share(resource);
    return *this;
  }
  ~CTypedResourcePtr() override { this->Release(); }

  // The same object and count as a CResourcePtr.
  CResourcePtr ToResourcePtr() const { return CResourcePtr(this->Get(), this->GetCountPointer()); }

 protected:
  // What the managers' DeleteResource does (a virtual destructor), done here
  // so that it stays safe when the user outlives the manager.
  void Dispose(T* object) override { delete object; }

 private:
  void Share(const CResourcePtr& resource) {
    CResource* object = resource.Get();
    if (object != nullptr && IsKindOf(object, &T::s_ClassInfo)) {
      this->Assign(static_cast<T*>(object), resource.GetCountPointer());
    } else {
      this->Release();
    }
  }
};

class CMesh;
class CMaterial;
class CTexture;
class CShader;
class CSkeleton;
class CSound;
class CSprite;
class CEffect;
class CFont;

typedef CTypedResourcePtr<CMesh> CMeshPtr;
typedef CTypedResourcePtr<CMaterial> CMaterialPtr;
typedef CTypedResourcePtr<CTexture> CTexturePtr;
typedef CTypedResourcePtr<CShader> CShaderPtr;
typedef CTypedResourcePtr<CSkeleton> CSkeletonPtr;
typedef CTypedResourcePtr<CSound> CSoundPtr;
typedef CTypedResourcePtr<CSprite> CSpritePtr;
typedef CTypedResourcePtr<CEffect> CEffectPtr;
typedef CTypedResourcePtr<CFont> CFontPtr;

}  // namespace Engine
