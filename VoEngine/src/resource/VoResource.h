#pragma once
// Base of every file-backed engine object (mesh, material, texture, shader,
// skeleton, sound, sprite, effect, font). A resource keeps its file's bytes
// in its stream, so it can be rebuilt after a GL context loss without going
// back to the registry. Loaders log their failures through LogMessage as
// "<Class>::<Operation> Error: message file line" and return 0.
#include <cstdint>
#include <cstdio>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/resource/VoSharedPtr.h"
#include "VoEngine/src/core/VoStream.h"

namespace Engine {

class CResourceManager;

// The factory's type ids (CResource::GetType). The resource system's manager
// indices are a different numbering (VoResourceSystem.h).
enum EResourceType : uint32_t {
  kResourceMesh = 0,
  kResourceMaterial = 1,
  kResourceTexture = 2,
  kResourceShader = 3,
  kResourceSkeleton = 4,
  kResourceSound = 5,
  kResourceSprite = 6,
  kResourceEffect = 7,
  kResourceFont = 8,
  kResourceTypeCount = 9
};

class CResource : public CBase {
  VO_DECLARE_CLASS()

  explicit CResource(CResourceManager* manager);
  // Kinds release their own objects in their destructors before this runs.
  ~CResource() override;
  CResource(const CResource&) = delete;
  CResource& operator=(const CResource&) = delete;

  // Whether the resource holds usable content.
  virtual int IsValid() const = 0;
  // 1 only for a resource filled by CopyFrom (its stream's loaded flag).
  virtual int IsLoaded() const;
  // Resets the resource's own fields; the base one empties the stream.
  // Kinds override it for their fields and leave the stream alone.
  virtual void Reset();
  // Releases what LoadFromStream built. The base one also empties the
  // stream; kinds override it to keep the stream, so Reload can rebuild.
  virtual void Unload();
  virtual uint32_t GetType() const = 0;
  virtual CResourceManager* GetManager() const;
  virtual int SetName(const char* name);
  virtual const char* GetName() const;
  virtual uint32_t GetNameHash() const;
  virtual int SetPath(const char* path);
  virtual const char* GetPath() const;

  // A separate object built from the other resource's bytes; its stream's
  // loaded flag is set. 0 for null or this resource itself.
  virtual int CopyFrom(const CResource* other);
  virtual int LoadFromFile(const char* path);
  // Opens the package, loads the entry and closes the package again.
  virtual int LoadFromZip(const char* packagePath, const char* entryName);
  // From a package the caller keeps open (the managers do until UnloadAll).
  virtual int LoadFromZip(ZZIP_DIR* package, const char* entryName);
  // Builds the resource from the stream's bytes; 1 on success.
  virtual int LoadFromStream() = 0;
  // Reads the remembered source again and rebuilds; expects Unload first.
  virtual int Reload();
  // Writes the resource with Save; the path becomes the resource's path
  // whether or not the file could be written.
  virtual int SaveToFile(const char* path);
  virtual int Save(FILE* file) = 0;
  virtual CStream* GetStream();

 protected:
  CStream m_Stream;
  CResourceManager* m_pManager;

 private:
  // Releases what was built and empties the stream before a new load.
  void BeginLoad();
};

// The pointer the registry holds and GetResource returns; its last holder
// deletes the resource.
typedef CSharedPtr<CResource> CResourcePtr;

}  // namespace Engine
