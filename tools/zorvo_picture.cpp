// zorvo_picture: writes a plain PNG from a few lines of text (size, fill,
// border, rectangles; see tools/lib/CPictureWriter.h).
//
//   zorvo_picture <input.txt> <output.png>
//
// Pictures are read by the 2D framework as they are: never scrambled.
#include <fstream>
#include <string>

#include "tools/lib/CPictureWriter.h"
#include "tools/lib/CToolCommandLine.h"

int main(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_picture", "<input.txt> <output.png>");
  if (!line.Parse(argc, argv, 2) || line.IsPlain()) return line.Usage();
  const std::string& input = line.GetPath(0);
  std::ifstream in(input);
  if (!in) return line.Report("cannot read " + input);
  tools::CPictureWriter picture;
  std::string error;
  if (!picture.Read(in, &error)) return line.Report(input + ": " + error);
  return picture.WritePng(line.GetPath(1), &error) ? 0 : line.Report(error);
}
