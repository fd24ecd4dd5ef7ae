// zorvo_font: writes fonts from a few lines of text.
//
//   zorvo_font engine [--plain] <input.txt> <output.font> <atlas.bmp>
//   zorvo_font bmfont [--crlf] <input.txt> <output.fnt> <page.png>
//   zorvo_font charmap <input.txt> <output.png>
//
// The engine form renders codes 0 to 127 of a TrueType face (DejaVu Sans by
// default) into a 32-bit bitmap atlas and writes the engine's ".font" of
// 16-byte glyphs beside it (see tools/lib/CEngineFontWriter.h). Both are
// scrambled as the engine's resource files are, unless --plain is given.
//
// The bmfont form writes a bitmap font for the 2D framework's labels: a page
// PNG and its text description naming it (tools/lib/CBitmapFontWriter.h),
// with CR LF line ends on request. The charmap form writes a fixed-cell
// character map PNG for atlas labels (tools/lib/CCharacterMapWriter.h).
// The 2D framework reads both unscrambled.
#include <cstring>
#include <fstream>
#include <string>

#include "tools/lib/CBitmapFontWriter.h"
#include "tools/lib/CCharacterMapWriter.h"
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

int WriteBitmapFont(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_font bmfont", "[--crlf] <input.txt> <output.fnt> <page.png>");
  const bool crlf = argc >= 2 && std::strcmp(argv[1], "--crlf") == 0;
  // The option stands where the command line reader expects the paths.
  if (crlf) {
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  if (!line.Parse(argc, argv, 3) || line.IsPlain()) return line.Usage();
  const std::string& input = line.GetPath(0);
  std::ifstream in(input);
  if (!in) return line.Report("cannot read " + input);
  tools::CBitmapFontWriter writer;
  std::string error;
  if (!writer.Read(in, &error) || !writer.Build(&error)) return line.Report(input + ": " + error);
  return writer.Write(line.GetPath(1), line.GetPath(2), crlf, &error) ? 0 : line.Report(error);
}

int WriteCharacterMap(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_font charmap", "<input.txt> <output.png>");
  if (!line.Parse(argc, argv, 2) || line.IsPlain()) return line.Usage();
  const std::string& input = line.GetPath(0);
  std::ifstream in(input);
  if (!in) return line.Report("cannot read " + input);
  tools::CCharacterMapWriter writer;
  std::string error;
  if (!writer.Read(in, &error) || !writer.Build(&error)) return line.Report(input + ": " + error);
  return writer.WritePng(line.GetPath(1), &error) ? 0 : line.Report(error);
}

}  // namespace

int main(int argc, char** argv) {
  // The form's word stands where the program's name would: the command line
  // reader skips it.
  if (argc >= 2 && std::strcmp(argv[1], "engine") == 0) return WriteEngineFont(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "bmfont") == 0) return WriteBitmapFont(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "charmap") == 0) return WriteCharacterMap(argc - 1, argv + 1);
  tools::CToolCommandLine line("zorvo_font",
                               "engine [--plain] <input.txt> <output.font> <atlas.bmp>\n"
                               "       zorvo_font bmfont [--crlf] <input.txt> <output.fnt> <page.png>\n"
                               "       zorvo_font charmap <input.txt> <output.png>");
  return line.Usage();
}
