/*
 * Checks the name hash against fixed values, and the class records against a small probe
 * hierarchy. CProbeBox derives from CProbeShape while CProbeLight sits directly under the engine's
 * base, so IsKindOf can be asked about a parent, a grandparent and an unrelated branch.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "VoEngine/src/core/VoBase.h"

namespace {

class CProbeShape : public Engine::CBase {
  VO_DECLARE_CLASS()
};
class CProbeBox : public CProbeShape {
  VO_DECLARE_CLASS()
};
class CProbeLight : public Engine::CBase {
  VO_DECLARE_CLASS()
};

VO_IMPLEMENT_CLASS(CProbeShape, Engine::CBase)
VO_IMPLEMENT_CLASS(CProbeBox, CProbeShape)
VO_IMPLEMENT_CLASS(CProbeLight, Engine::CBase)

TEST(HashNameTest, GivesTheFileFormatsValues) {
  // Where char is signed, 228 is stored as 228 - 256 = -28, the amount the expected hash adds.
  const char nonAscii[] = {'a', static_cast<char>(228), '\0'};
  struct {
    const char* name;
    uint32_t hash;
  } cases[] = {
      {nullptr, 4294967295u},
      {"", 0u},
      {"a", 97u},
      {"ab", 97u * 31u + 98u},
      {"a/b", Engine::HashName("a\\b")},
      {nonAscii, 97u * 31u - 28u},  // a byte above 127 counts as signed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Engine::HashName(c.name), c.hash) << (c.name ? c.name : "(null)");
  }
  // The slash is hashed as a backslash, code 92, so both spellings of the path give 97 * 961 + 92
  // * 31 + 98 = 96167.
  EXPECT_EQ(Engine::HashName("a/b"), 97u * 31u * 31u + 92u * 31u + 98u);
  EXPECT_NE(Engine::HashName("Low"), Engine::HashName("low"));
}

TEST(ClassRecordTest, IsKindOfWalksTheParentRecords) {
  CProbeBox box;
  CProbeLight light;
  const Engine::CBase* object = &box;

  EXPECT_EQ(object->GetClassInfo(), &CProbeBox::s_ClassInfo);
  EXPECT_EQ(CProbeBox::s_ClassInfo.m_uNameHash, Engine::HashName("CProbeBox"));
  EXPECT_EQ(Engine::CBase::s_ClassInfo.m_uNameHash, 0u);
  EXPECT_EQ(Engine::CBase::s_ClassInfo.m_pParent, nullptr);

  EXPECT_EQ(Engine::IsKindOf(&box, &CProbeBox::s_ClassInfo), 1);
  EXPECT_EQ(Engine::IsKindOf(&box, &CProbeShape::s_ClassInfo), 1);
  EXPECT_EQ(Engine::IsKindOf(&box, &Engine::CBase::s_ClassInfo), 1);
  EXPECT_EQ(Engine::IsKindOf(&light, &Engine::CBase::s_ClassInfo), 1);
  // The two branches meet only at the base, so the walk up from the box does not pass CProbeLight.
  EXPECT_EQ(Engine::IsKindOf(&box, &CProbeLight::s_ClassInfo), 0);
  EXPECT_EQ(Engine::IsKindOf(&light, &CProbeShape::s_ClassInfo), 0);
  EXPECT_EQ(Engine::IsKindOf(&box, nullptr), 0);
  EXPECT_EQ(Engine::IsKindOf(nullptr, &Engine::CBase::s_ClassInfo), 0);
}

}  // namespace
