#pragma once
// The material resource (".material", an XML file): named solutions holding
// named pass groups holding ordered passes. Drawing code looks a solution and
// then a pass group up by the hashes of the names its render stage gives and
// draws once per pass. Materials hold no GPU state of their own.
#include <cstdint>
#include <cstdio>
#include <map>

#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/material/VoMatPassGroup.h"
#include "VoEngine/src/material/VoMatSolution.h"
#include "VoEngine/src/resource/VoResource.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

class CMaterial : public CResource {
  VO_DECLARE_CLASS()

  typedef std::map<uint32_t, CMatSolution*> SolutionMap;

  explicit CMaterial(CResourceManager* manager);
  ~CMaterial() override;

  // At least one solution.
  int IsValid() const override;
  // Deletes every solution; the stream is left alone.
  void Reset() override;
  // Deletes every solution; the stream keeps its bytes for Reload.
  void Unload() override;
  uint32_t GetType() const override { return kResourceMaterial; }
  // Reads the XML in the stream; 1, or 0 after a logged failure with what
  // was read before it kept (the resource operation that called it then
  // unloads). An empty stream gives 0 and changes nothing.
  int LoadFromStream() override;
  // 0 for a null file.
  int Save(FILE* file) override;

  // Null when no solution has that hash.
  CMatSolution* GetSolution(uint32_t hash) const;
  // A copy of the material registered with the material manager as
  // "<name>.Clone<n>" (n from CEngine::GetNextCloneId), so that one user can
  // change it alone; empty when the material is empty or not valid, or the
  // copy could not be made.
  static CTypedResourcePtr<CMaterial> MakePrivateCopy(const CTypedResourcePtr<CMaterial>& material);
  // Lets the user's material go; a private copy nobody else holds leaves
  // the manager with it, or every effect and actor made in a long battle
  // would keep one.
  static void Release(CTypedResourcePtr<CMaterial>* material);
  const SolutionMap& GetSolutions() const { return m_Solutions; }

 private:
  SolutionMap m_Solutions;
};

}  // namespace Engine
