// zorvo_sprite: writes an engine sprite (".bsprite") from a few lines of
// text: its material, the sheet's size, and animations of frames with their
// anchors, durations and mirror flags, each frame's quads cut from sheet
// rectangles (see tools/lib/CSpriteWriter.h).
//
//   zorvo_sprite [--plain] <input.txt> <output.bsprite>
//
// The output is scrambled as the engine's resource files are, unless
// --plain is given.
#include <fstream>
#include <string>

#include "tools/lib/CSpriteWriter.h"
#include "tools/lib/CToolCommandLine.h"

int main(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_sprite", "[--plain] <input.txt> <output.bsprite>");
  if (!line.Parse(argc, argv, 2)) return line.Usage();
  const std::string& input = line.GetPath(0);
  std::ifstream in(input);
  if (!in) return line.Report("cannot read " + input);
  tools::CSpriteWriter writer;
  std::string error;
  if (!writer.Read(in, &error)) return line.Report(input + ": " + error);
  return line.Write(line.GetPath(1), writer.GetBytes(), &error) ? 0 : line.Report(error);
}
