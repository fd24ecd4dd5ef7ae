// zorvo_picture: draws a picture from a few lines of text (size, fill,
// border, rectangles, discs and rings; see tools/lib/CPictureWriter.h).
//
//   zorvo_picture [--plain] <input.txt> <output.png | output.jpg | output.bmp> [<input.txt> <output>...]
//
// A ".png" or ".jpg" is read by the 2D framework as it is: never scrambled
// (a JPEG has no alpha). A ".bmp"
// is an engine texture (a 32-bit bitmap, such as a sprite sheet), scrambled
// as the engine's resource files are unless --plain is given.
#include <fstream>
#include <string>

#include "tools/lib/CPictureWriter.h"
#include "tools/lib/CTextureFileWriter.h"
#include "tools/lib/CToolCommandLine.h"

namespace {

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

int Draw(const tools::CToolCommandLine& line, const std::string& input, const std::string& output) {
  const bool texture = EndsWith(output, ".bmp");
  if (line.IsPlain() && !texture) return line.Usage();
  std::ifstream in(input);
  if (!in) return line.Report("cannot read " + input);
  tools::CPictureWriter picture;
  std::string error;
  if (!picture.Read(in, &error)) return line.Report(input + ": " + error);
  if (EndsWith(output, ".jpg")) return picture.WriteJpeg(output, &error) ? 0 : line.Report(error);
  if (!texture) return picture.WritePng(output, &error) ? 0 : line.Report(error);
  tools::CTextureFileWriter writer;
  tools::CTextureFileWriter::Bytes bitmap;
  if (!writer.MakeBitmap(picture.GetWidth(), picture.GetHeight(), 32, 1, picture.GetPixels(), &bitmap)) {
    return line.Report(writer.GetError());
  }
  return line.Write(output, bitmap, &error) ? 0 : line.Report(error);
}

}  // namespace

int main(int argc, char** argv) {
  tools::CToolCommandLine line(
      "zorvo_picture", "[--plain] <input.txt> <output.png | output.jpg | output.bmp> [<input.txt> <output>...]");
  if (!line.ParsePairs(argc, argv)) return line.Usage();
  return line.ForEachPair(
      [&line](const std::string& input, const std::string& output) { return Draw(line, input, output); });
}
