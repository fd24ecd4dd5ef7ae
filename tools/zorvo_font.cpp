// zorvo_font: writes fonts from a few lines of text.
//
//   zorvo_font engine [--plain] <input.txt> <output.font> <atlas.bmp>
//
// The engine form renders codes 0 to 127 of a TrueType face (DejaVu Sans by
// default) into a 32-bit bitmap atlas and writes the engine's ".font" of
// 16-byte glyphs beside it (see tools/lib/CEngineFontWriter.h). Both are
// scrambled as the engine's resource files are, unless --plain is given.
#include <cstring>
#include <fstream>
#include <string>

#include "tools/lib/CEngineFontWriter.h"
#include "tools/lib/CToolCommandLine.h"

namespace {

int WriteEngineFont(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_font engine", "[--plain] <input.txt> <output.font> <atlas.bmp>");
  if (!line.Parse(argc, argv, 3)) return line.Usage();
  const std::string& input = line.GetPath(0);
  std::ifstream in(input);
  if (!in) return line.Report("cannot read " + input);
  tools::CEngineFontWriter writer;
  std::string error;
  if (!writer.Read(in, &error)) return line.Report(input + ": " + error);
  if (!writer.Build(&error)) return line.Report(input + ": " + error);
  tools::CEngineFontWriter::Bytes atlas;
  if (!writer.GetAtlasBytes(&atlas, &error)) return line.Report(error);
  if (!line.Write(line.GetPath(1), writer.GetFontBytes(), &error)) return line.Report(error);
  return line.Write(line.GetPath(2), atlas, &error) ? 0 : line.Report(error);
}

}  // namespace

int main(int argc, char** argv) {
  // The form's word stands where the program's name would: the command line
  // reader skips it.
  if (argc >= 2 && std::strcmp(argv[1], "engine") == 0) return WriteEngineFont(argc - 1, argv + 1);
  tools::CToolCommandLine line("zorvo_font", "engine [--plain] <input.txt> <output.font> <atlas.bmp>");
  return line.Usage();
}
