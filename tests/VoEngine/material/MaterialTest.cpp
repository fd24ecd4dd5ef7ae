/*
 * Checks a complete material: reading its solutions, pass groups and passes from XML, finding them
 * by the hash of their names, and saving, copying and unloading them. Most tests put text straight
 * into the material's own stream and call LoadFromStream; others write a file and fetch it through
 * the resource manager, where a failed load ends differently. Both ways build the same tree, which
 * the tests walk from solution to group to pass. Error tests compare the logged lines, since the
 * return value tells only that a load failed and not where.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VoEngine/support/MaterialTestEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/material/VoMaterial.h"

namespace {

using Engine::CMaterial;
using Engine::HashName;
using Engine::CMatPass;
using Engine::CMatPassGroup;
using Engine::CMatSolution;

// A quality solution with an opaque group of two passes (the first with a
// shader pair and a texture) and a glow group, and a second solution.
const char kShip[] =
    "<?xml version=\"1.0\" ?>\n"
    "<Material>\n"
    "  <Solution name=\"High\">\n"
    "    <PassGroup name=\"Opaque\">\n"
    "      <Pass>\n"
    "        <RenderID id=\"10\" />\n"
    "        <ShaderVertex name=\"plain.shader\" />\n"
    "        <ShaderFragment name=\"plain_fs.shader\" />\n"
    "        <TextureUnit channel=\"0\" name=\"stone.bmp\" minfilter=\"GL_NEAREST\" />\n"
    "      </Pass>\n"
    "      <Pass><RenderID id=\"11\" /><BlendEnable enable=\"1\" /></Pass>\n"
    "    </PassGroup>\n"
    "    <PassGroup name=\"Glow\"><Pass><TextureUnit channel=\"1\" name=\"glow.bmp\" /></Pass></PassGroup>\n"
    "  </Solution>\n"
    "  <Solution name=\"Low\"><PassGroup name=\"Opaque\"><Pass /></PassGroup></Solution>\n"
    "</Material>\n";

class MaterialTest : public MaterialTestEngine {
 protected:
  // Reads the text straight from the material's stream; the log in *log.
  int Load(const std::string& text, std::string* log = nullptr) { return Load(&m_material, text, log); }
  // Replaces the stream's content with the text and parses it, without a file or the manager. The
  // stream keeps the text afterwards, so a test that wants an empty stream has to clear it itself.
  static int Load(CMaterial* material, const std::string& text, std::string* log = nullptr) {
    Engine::CStream* stream = material->GetStream();
    stream->Clear();
    EXPECT_EQ(stream->Allocate(static_cast<uint32_t>(text.size())), 1);
    // Copies exactly the number of bytes allocated, without the string's terminating zero.
    std::memcpy(stream->GetCurrentPointer(), text.data(), text.size());
    // Neither 0 nor 1, so a load that did not run fails both kinds of check.
    int result = -1;
    std::string logged = Quietly([&] { result = material->LoadFromStream(); });
    if (log != nullptr) *log = logged;
    return result;
  }

  static std::string Saved(CMaterial* material) {
    return Written([&](FILE* file) { return material->Save(file); });
  }

  // Returns null if either the solution or the group is missing, so tests check the result before
  // they use it where its presence is in question. The material keeps the group; the caller must
  // not delete it.
  static CMatPassGroup* Group(const CMaterial& material, const char* solution, const char* group) {
    CMatSolution* found = material.GetSolution(HashName(solution));
    return found != nullptr ? found->GetPassGroup(HashName(group)) : nullptr;
  }

  // The "Error:" lines of a log, each cut after its message.
  static std::vector<std::string> Errors(const std::string& log) {
    // For each " Error: " the line's start is found by searching back to the previous newline, and
    // its end is the next " VoM", where the text after the message begins. "A Error: b. VoM..."
    // thus gives "A Error: b.". Without a " VoM" the end is npos: substr then takes the rest of
    // the log, and the next search from npos finds nothing and ends the loop.
    std::vector<std::string> lines;
    size_t at = 0;
    while ((at = log.find(" Error: ", at)) != std::string::npos) {
      size_t begin = log.rfind('\n', at);
      begin = begin == std::string::npos ? 0 : begin + 1;
      size_t end = log.find(" VoM", at);
      lines.push_back(log.substr(begin, end - begin));
      at = end;
    }
    return lines;
  }

  CMaterial m_material{nullptr};
};

TEST_F(MaterialTest, AMaterialFindsItsShadersAndTexturesAndSavesBack) {
  // The file has to be in the folder before the folder is loaded as a resource path; after that
  // the manager finds it by its bare name.
  WriteFile("ship.material", kShip);
  Quietly([&] { Engine::GetEngine()->LoadResourcePath(m_folder.path().c_str()); });
  Engine::CMaterialPtr ship;
  Quietly([&] { ship = Manager(Engine::kManagerMaterial)->GetResource("ship.material"); });
  ASSERT_NE(ship.Get(), nullptr);
  // A pointer that is not null does not prove a good load: the manager also hands out a material
  // whose load failed, and only IsValid tells them apart.
  ASSERT_EQ(ship->IsValid(), 1);
  EXPECT_EQ(ship->GetType(), static_cast<uint32_t>(Engine::kResourceMaterial));
  EXPECT_EQ(ship->GetClassInfo()->m_uNameHash, HashName("CMaterial"));
  EXPECT_EQ(ship->GetClassInfo()->m_pParent, &Engine::CResource::s_ClassInfo);
  EXPECT_EQ(ship->GetSolutions().size(), 2u);

  CMatPassGroup* opaque = Group(*ship, "High", "Opaque");
  ASSERT_NE(opaque, nullptr);
  EXPECT_STREQ(opaque->GetName(), "Opaque");
  ASSERT_EQ(opaque->GetPassCount(), 2);
  CMatPass* first = opaque->GetPass(0);
  EXPECT_EQ(first->GetRenderID(), 10);
  // The pointers are compared, not the names: passes share the shaders and textures of the
  // managers, so the same name leads to the same object.
  EXPECT_EQ(first->GetVertexShader().Get(), Shader("plain.shader").Get());
  EXPECT_EQ(first->GetFragmentShader().Get(), Shader("plain_fs.shader").Get());
  EXPECT_EQ(first->GetTexture(0).Get(), Texture("stone.bmp").Get());
  EXPECT_EQ(first->GetTextureHandle(), Texture("stone.bmp")->GetHandle());
  EXPECT_EQ(first->GetMinFilter(0), GL_NEAREST);
  EXPECT_EQ(opaque->GetPass(1)->GetRenderID(), 11);
  // With two passes the valid indexes are 0 and 1. An index off either end gives null, so a loop
  // may also stop on null.
  EXPECT_EQ(opaque->GetPass(2), nullptr);
  EXPECT_EQ(opaque->GetPass(-1), nullptr);
  ASSERT_NE(Group(*ship, "High", "Glow"), nullptr);
  EXPECT_EQ(Group(*ship, "High", "Glow")->GetPass(0)->GetTexture(1).Get(), Texture("glow.bmp").Get());
  ASSERT_NE(Group(*ship, "Low", "Opaque"), nullptr);
  EXPECT_EQ(Group(*ship, "Low", "Opaque")->GetPassCount(), 1);

  // Saved to a file, scrambled as resource files are, and read back through
  // a resource of its own: the same lookups, the same text.
  const std::string saved = Saved(ship.Get());
  const std::string path = m_folder / "saved.material";
  Quietly([&] { EXPECT_EQ(ship->SaveToFile(path.c_str()), 1); });
  std::string written;
  {
    // Binary mode keeps line ends as they are on disk, which the comparison byte by byte below
    // needs.
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char chunk[4096];
    // Appends the count actually read, as the last chunk is usually shorter than the buffer, and
    // stops when fread returns 0.
    for (size_t got; (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0;) written.append(chunk, got);
    std::fclose(file);
  }
  // SaveToFile must write the same bytes as Save does to an open file.
  EXPECT_EQ(written, saved);
  // The text goes through the helper that also made ship.material, so LoadFromFile gets a file in
  // the same form as the first load.
  WriteFile("copy.material", written);
  CMaterial copy(nullptr);
  const std::string copyPath = m_folder / "copy.material";
  std::string log = Quietly([&] { EXPECT_EQ(copy.LoadFromFile(copyPath.c_str()), 1); });
  // The return value alone would miss a message logged during a load that succeeds, so the log is
  // searched as well.
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  // Saving the copy must give the same text again, so writing and reading lose nothing that the
  // writer puts out.
  EXPECT_EQ(Saved(&copy), saved);
  ASSERT_NE(Group(copy, "High", "Opaque"), nullptr);
  EXPECT_EQ(Group(copy, "High", "Opaque")->GetPass(0)->GetFragmentShader().Get(), Shader("plain_fs.shader").Get());
}

TEST_F(MaterialTest, SolutionsAndGroupsAreWrittenInHashOrder) {
  // Whatever the file order, the writer goes by ascending unsigned hash.
  ASSERT_EQ(Load("<Material><Solution name=\"b\"><PassGroup name=\"y\"/><PassGroup name=\"x\"><Pass/></PassGroup>"
                 "</Solution><Solution name=\"a\"/></Material>"),
            1);
  // The test works out the order from the hashes themselves, so it holds whichever name has the
  // smaller hash. The comparison is unsigned, so a hash with its top bit set sorts last, not first
  // as a signed one would.
  const bool aFirst = HashName("a") < HashName("b");
  const bool xFirst = HashName("x") < HashName("y");
  const std::string a = "\t<Solution name=\"a\">\n\t</Solution>\n";
  const std::string x = "\t\t<PassGroup name=\"x\">\n\t\t\t<Pass>\n\t\t\t\t<RenderID id=\"128\" />\n\t\t\t</Pass>\n"
                        "\t\t</PassGroup>\n";
  // An element without children is still written as an opening and a closing tag, and so is the
  // empty solution "a".
  const std::string y = "\t\t<PassGroup name=\"y\">\n\t\t</PassGroup>\n";
  const std::string b = "\t<Solution name=\"b\">\n" + (xFirst ? x + y : y + x) + "\t</Solution>\n";
  EXPECT_EQ(Saved(&m_material), "<Material>\n" + (aFirst ? a + b : b + a) + "</Material>\n");
  EXPECT_EQ(m_material.Save(nullptr), 0);
}

TEST_F(MaterialTest, TheFirstOfTwoEqualNamesWinsAndTheSecondIsNeverRead) {
  // The second "High" would fail on its missing texture if it were read.
  ASSERT_EQ(Load("<Material>\n"
                 "<SOLUTION name=\"High\"><passgroup name=\"G\"><Pass><RenderID id=\"1\"/></Pass></passgroup>"
                 "<PassGroup name=\"G\"><Pass/><Pass/></PassGroup></SOLUTION>\n"
                 "<Solution name=\"High\"><PassGroup name=\"G\"><Pass><TextureUnit name=\"none.bmp\"/></Pass>"
                 "</PassGroup></Solution>\n"
                 "<Other name=\"High\"/>text<!-- comment -->\n"
                 "<Solution name=\"Empty\"><PassGroup name=\"None\"/></Solution>\n"
                 "</Material>"),
            1);
  // "High" counts once and "Empty" is the other. The repeated solution, the element named Other,
  // the text and the comment add nothing.
  EXPECT_EQ(m_material.GetSolutions().size(), 2u);
  CMatPassGroup* group = Group(m_material, "High", "G");
  ASSERT_NE(group, nullptr);
  // The first "G" has one pass and the second has two, so a count of 1 rules out both replacing
  // and merging. The odd capitals also show that solution and group element names ignore case.
  ASSERT_EQ(group->GetPassCount(), 1);
  EXPECT_EQ(group->GetPass(0)->GetRenderID(), 1);

  CMatPassGroup* none = Group(m_material, "Empty", "None");
  ASSERT_NE(none, nullptr);
  // A group without passes is kept and can be found with a count of 0, unlike a name that was
  // never read, which gives null.
  EXPECT_EQ(none->GetPassCount(), 0);
  EXPECT_EQ(none->GetPass(0), nullptr);
  EXPECT_EQ(m_material.GetSolution(HashName("Missing")), nullptr);
  EXPECT_EQ(m_material.GetSolution(HashName("High"))->GetPassGroup(HashName("Missing")), nullptr);
}

TEST_F(MaterialTest, ErrorsAreLoggedInnermostFirstAndFailTheLoad) {
  struct SCase {
    const char* what;
    const char* text;
    std::vector<std::string> errors;
  };
  const std::string pass = "CMatPass::LoadFromStream Error: ";
  const std::string group = "CMatPassGroup::LoadFromStream Error: ";
  const std::string solution = "CMatSolution::LoadFromStream Error: ";
  const std::string material = "CMaterial::LoadFromStream Error: ";
  // Each level logs after the level below has returned a failure, so one missing texture gives
  // four lines, from the pass out to the material. A nameless group is noticed by its solution and
  // gives two. The root name is matched with its case, unlike the names of the elements below it,
  // so "material" is refused. Unclosed tags are reported by the material as a format error.
  const SCase cases[] = {
      {"missing texture",
       "<Material><Solution name=\"S\"><PassGroup name=\"G\"><Pass><TextureUnit channel=\"0\" name=\"none.bmp\"/>"
       "</Pass></PassGroup></Solution></Material>",
       {pass + "Can not find texture. (none.bmp)", group + "Pass fail.", solution + "Pass group fail.",
        material + "Solution fail."}},
      {"missing shader",
       "<Material><Solution name=\"S\"><PassGroup name=\"G\"><Pass><ShaderVertex name=\"none.shader\"/></Pass>"
       "</PassGroup></Solution></Material>",
       {pass + "Can not find shader.", group + "Pass fail.", solution + "Pass group fail.",
        material + "Solution fail."}},
      {"group without name", "<Material><Solution name=\"S\"><PassGroup/></Solution></Material>",
       {solution + "Invalid pass group name.", material + "Solution fail."}},
      {"solution without name", "<Material><Solution name=\"S\"/><Solution/></Material>",
       {material + "Invalid solution name."}},
      {"lower-case root", "<material><Solution name=\"S\"/></material>", {material + "It is not material."}},
      {"not XML", "<Material><Solution name=\"S\">", {material + "Material file format."}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string log;
    EXPECT_EQ(Load(c.text, &log), 0);
    // The whole list is compared, so an extra, missing or reordered error line fails as well; the
    // full log is printed to show which.
    EXPECT_EQ(Errors(log), c.errors) << log;
  }
}

TEST_F(MaterialTest, AFailedLoadKeepsWhatWasReadUntilTheResourceUnloadsIt) {
  // "Good" loads completely. "Bad" takes its id and then fails on the negative channel, which
  // makes the whole load return 0.
  ASSERT_EQ(Load("<Material><Solution name=\"Good\"><PassGroup name=\"G\"><Pass/></PassGroup></Solution>"
                 "<Solution name=\"Bad\"><PassGroup name=\"G\"><Pass><RenderID id=\"3\"/>"
                 "<TextureUnit channel=\"-1\" name=\"stone.bmp\"/></Pass></PassGroup></Solution>"
                 "<Solution/></Material>"),
            0);
  ASSERT_NE(Group(m_material, "Good", "G"), nullptr);
  // The failed solution, its group and its pass stay linked in the tree; a failed read does not
  // roll back what it had added.
  ASSERT_NE(Group(m_material, "Bad", "G"), nullptr);
  EXPECT_EQ(Group(m_material, "Bad", "G")->GetPass(0)->GetRenderID(), 3);  // the failed pass, partly read
  // IsValid is 1 although the load returned 0, so code that calls LoadFromStream directly has to
  // check the return value and call Unload itself to drop the partial content.
  EXPECT_EQ(m_material.IsValid(), 1);

  // Through the manager the failed load leaves an empty, invalid material.
  WriteFile("broken.material", "<Material><Solution name=\"Good\"/><Solution/></Material>");
  Quietly([&] { Engine::GetEngine()->LoadResourcePath(m_folder.path().c_str()); });
  Engine::CMaterialPtr broken;
  Quietly([&] { broken = Manager(Engine::kManagerMaterial)->GetResource("broken.material"); });
  // The manager returns an object even when its load failed. Its "Good" solution had been read
  // before the nameless one, yet it is gone as well.
  ASSERT_NE(broken.Get(), nullptr);
  EXPECT_EQ(broken->IsValid(), 0);
  EXPECT_TRUE(broken->GetSolutions().empty());
}

TEST_F(MaterialTest, AnEmptyStreamChangesNothingAndALoadReplacesTheOldContent) {
  ASSERT_EQ(Load("<Material><Solution name=\"Old\"/></Material>"), 1);
  m_material.GetStream()->Clear();
  // An empty stream is refused before the old solutions are dropped, so the failed call leaves the
  // material usable.
  EXPECT_EQ(m_material.LoadFromStream(), 0);
  EXPECT_NE(m_material.GetSolution(HashName("Old")), nullptr);

  ASSERT_EQ(Load("<Material><Solution name=\"New\"/></Material>"), 1);
  // A load with content replaces the solutions and does not merge them; otherwise "Old" would
  // still be found beside "New".
  EXPECT_EQ(m_material.GetSolution(HashName("Old")), nullptr);
  EXPECT_NE(m_material.GetSolution(HashName("New")), nullptr);
  m_material.Unload();
  EXPECT_EQ(m_material.IsValid(), 0);
  EXPECT_TRUE(m_material.GetStream()->IsValid());  // kept for a reload
}

TEST_F(MaterialTest, ACopyIsAnIndependentMaterial) {
  ASSERT_EQ(Load(kShip), 1);
  CMaterial copy(nullptr);
  // The result is checked inside the lambda because Quietly hands back the log, not the value of
  // CopyFrom.
  Quietly([&] { EXPECT_EQ(copy.CopyFrom(&m_material), 1); });
  CMatPass* mine = Group(copy, "High", "Opaque")->GetPass(1);
  CMatPass* theirs = Group(m_material, "High", "Opaque")->GetPass(1);
  // Different addresses show that the passes themselves were copied. With shared passes the change
  // to id 99 below would also appear in the source, whose second pass must keep its 11.
  ASSERT_NE(mine, theirs);
  mine->SetRenderID(99);
  EXPECT_EQ(theirs->GetRenderID(), 11);
}

}  // namespace
