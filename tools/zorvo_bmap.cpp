// zorvo_bmap: writes a small battle map (".bmap3d") and its lightmap from a
// few lines of text describing axis-aligned rooms.
//
//   zorvo_bmap [--plain] <input.txt> <output.bmap3d> <lightmap.bmp>
//
// One statement a line; '#' starts a comment.
//
//   room <x0> <z0> <x1> <z1> <height> <material> <r g b>
//       a room standing on y = 0: floor, four walls facing inward and a
//       ceiling, drawn with the material and lit by the tint r g b (0..255)
//   door <x0> <z0> <x1> <z1> <height>
//       an opening from the floor up to height, on the wall line it lies on
//       (x0 = x1 or z0 = z1); walls of every room on that line are cut
//   lightmap <width> <height>
//       the lightmap's size (default 64 x 64); each room bakes a tile of it
//       in one row, brightest at the tile's centre
//   unit <n>
//       map units per unit of this file (default 1): a map sketched in metres
//       takes 64 to come out in the game's map units
//
// Rooms must not overlap: the tree splits them along x or z between rooms.
// Every leaf sees every other (the rooms are few). The map and lightmap are
// scrambled as the engine's resource files are, unless --plain is given.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoHashName.h"
#include "tools/lib/CBspMapWriter.h"
#include "tools/lib/CStatementReader.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CToolCommandLine.h"

namespace {

using tools::CBspMapWriter;

constexpr float kTextureUnits = 4.0f;  // file units per texture repeat
constexpr float kLeafMargin = 0.05f;   // in file units
constexpr float kMaxUnit = 1024.0f;
constexpr int kMaxRooms = 64;

struct SRoom {
  float x0, z0, x1, z1, height;
  std::string material;
  int tint[3];
  int index;  // in the file, also its lightmap tile
};

struct SDoor {
  float x0, z0, x1, z1, height;
};

struct SDescription {
  std::vector<SRoom> rooms;
  std::vector<SDoor> doors;
  int lightmapWidth = 64;
  int lightmapHeight = 64;
  float unit = 1.0f;
};

bool Finite(std::initializer_list<float> values) {
  for (float value : values) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

bool Parse(std::istream& in, SDescription* description, std::string* error) {
  auto statement = [&](const std::string& keyword, std::istream& words, std::string* message) {
    bool ok = true;
    if (keyword == "room") {
      SRoom room{};
      ok = static_cast<bool>(words >> room.x0 >> room.z0 >> room.x1 >> room.z1 >> room.height >> room.material);
      for (int& channel : room.tint) ok = ok && (words >> channel) && channel >= 0 && channel <= 255;
      ok = ok && Finite({room.x0, room.z0, room.x1, room.z1, room.height}) && room.x1 > room.x0 &&
           room.z1 > room.z0 && room.height > 0.0f;
      if (ok && description->rooms.size() >= size_t(kMaxRooms)) {
        *message = "more than " + std::to_string(kMaxRooms) + " rooms";
        return tools::CStatementReader::kBad;
      }
      room.index = static_cast<int>(description->rooms.size());
      if (ok) description->rooms.push_back(room);
    } else if (keyword == "door") {
      SDoor door{};
      ok = static_cast<bool>(words >> door.x0 >> door.z0 >> door.x1 >> door.z1 >> door.height);
      ok = ok && Finite({door.x0, door.z0, door.x1, door.z1, door.height}) && door.height > 0.0f &&
           ((door.x0 == door.x1 && door.z1 > door.z0) || (door.z0 == door.z1 && door.x1 > door.x0));
      if (ok) description->doors.push_back(door);
    } else if (keyword == "lightmap") {
      ok = static_cast<bool>(words >> description->lightmapWidth >> description->lightmapHeight);
      ok = ok && description->lightmapWidth > 0 && description->lightmapHeight > 0 &&
           description->lightmapWidth <= 2048 && description->lightmapHeight <= 2048;
    } else if (keyword == "unit") {
      ok = static_cast<bool>(words >> description->unit);
      ok = ok && std::isfinite(description->unit) && description->unit > 0.0f && description->unit <= kMaxUnit;
    } else {
      return tools::CStatementReader::kUnknown;
    }
    return ok ? tools::CStatementReader::kOk : tools::CStatementReader::kBad;
  };
  if (!tools::CStatementReader::Read(in, statement, error)) return false;
  if (description->rooms.empty()) {
    *error = "no room";
    return false;
  }
  const float unit = description->unit;
  for (SRoom& room : description->rooms) {
    for (float* value : {&room.x0, &room.z0, &room.x1, &room.z1, &room.height}) *value *= unit;
  }
  for (SDoor& door : description->doors) {
    for (float* value : {&door.x0, &door.z0, &door.x1, &door.z1, &door.height}) *value *= unit;
  }
  return true;
}

// Where a room's tile lies in the lightmap, in texture coordinates: one row
// of tiles (so the picture's row order does not matter), half a texel inset
// so neighbours never bleed in.
struct STile {
  float u0, v0, u1, v1;
};

int TileColumns(size_t rooms) { return static_cast<int>(rooms); }

STile TileOf(int index, size_t rooms, int width, int height) {
  const int columns = TileColumns(rooms);
  const int rows = static_cast<int>((rooms + size_t(columns) - 1) / size_t(columns));
  const float w = 1.0f / float(columns), h = 1.0f / float(rows);
  const float u = float(index % columns) * w, v = float(index / columns) * h;
  const float du = 0.5f / float(width), dv = 0.5f / float(height);
  return {u + du, v + dv, u + w - du, v + h - dv};
}

// Each tile: the room's tint, full at the centre, falling to 45% at the rim.
std::vector<uint8_t> BakeLightmap(const SDescription& description) {
  const int width = description.lightmapWidth, height = description.lightmapHeight;
  const size_t rooms = description.rooms.size();
  const int columns = TileColumns(rooms);
  const int rows = static_cast<int>((rooms + size_t(columns) - 1) / size_t(columns));
  std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = (float(x) + 0.5f) / float(width) * float(columns);
      const float v = (float(y) + 0.5f) / float(height) * float(rows);
      const int index = std::min(int(v), rows - 1) * columns + std::min(int(u), columns - 1);
      if (index >= int(rooms)) continue;
      const float du = (u - std::floor(u)) * 2.0f - 1.0f, dv = (v - std::floor(v)) * 2.0f - 1.0f;
      const float distance = std::min(1.0f, std::sqrt(du * du + dv * dv) / 1.41421356f);
      const float light = 1.0f - 0.55f * distance * distance;
      for (int c = 0; c < 3; ++c) {
        rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(c)] =
            static_cast<uint8_t>(std::lround(float(description.rooms[size_t(index)].tint[c]) * light));
      }
    }
  }
  return rgb;
}

// A quad from four corners, wound counter-clockwise seen from the side it
// faces; uv and light are per corner.
CBspMapWriter::SSurface Quad(const float corners[4][3], const float normal[3], const float uv[4][2],
                             const float light[4][2], uint32_t material) {
  CBspMapWriter::SSurface surface;
  surface.material = material;
  for (int k = 0; k < 4; ++k) {
    Engine::SRenderVertex vertex{};
    for (int i = 0; i < 3; ++i) {
      vertex.m_Position[i] = corners[k][i];
      vertex.m_Normal[i] = normal[i];
    }
    for (float& c : vertex.m_Colour) c = 1.0f;
    vertex.m_TexCoord0[0] = uv[k][0];
    vertex.m_TexCoord0[1] = uv[k][1];
    vertex.m_TexCoord1[0] = light[k][0];
    vertex.m_TexCoord1[1] = light[k][1];
    surface.vertices.push_back(vertex);
  }
  surface.indices = {0, 1, 2, 0, 2, 3};
  return surface;
}

// Floor and ceiling: texture by world x and z; the lightmap tile spans the room.
void AddFlat(const SRoom& room, const STile& tile, bool ceiling, float repeat,
             std::vector<CBspMapWriter::SSurface>* out) {
  const float y = ceiling ? room.height : 0.0f;
  const float xs[4] = {room.x0, room.x0, room.x1, room.x1};
  // Seen from above, x0z0 -> x0z1 -> x1z1 -> x1z0 turns counter-clockwise
  // about +y; the ceiling takes the reverse order.
  const float zs[4] = {room.z0, room.z1, room.z1, room.z0};
  float corners[4][3], uv[4][2], light[4][2];
  for (int k = 0; k < 4; ++k) {
    const int j = ceiling ? 3 - k : k;
    corners[k][0] = xs[j];
    corners[k][1] = y;
    corners[k][2] = zs[j];
    uv[k][0] = xs[j] / repeat;
    uv[k][1] = zs[j] / repeat;
    light[k][0] = xs[j] == room.x0 ? tile.u0 : tile.u1;
    light[k][1] = zs[j] == room.z0 ? tile.v0 : tile.v1;
  }
  const float normal[3] = {0.0f, ceiling ? -1.0f : 1.0f, 0.0f};
  out->push_back(Quad(corners, normal, uv, light, Engine::HashName(room.material.c_str())));
}

// One wall line of a room: along `axis` (0 = x, 2 = z) from a to b at the
// other axis' coordinate c, facing `inward` (+1 or -1 on the other axis).
// Doors on the line cut it into solid pieces and lintels.
void AddWall(const SRoom& room, const STile& tile, const std::vector<SDoor>& doors, float repeat, int axis, float a,
             float b, float c, float inward, std::vector<CBspMapWriter::SSurface>* out) {
  const int other = axis == 0 ? 2 : 0;
  struct SCut {
    float from, to, height;
  };
  std::vector<SCut> cuts;
  for (const SDoor& door : doors) {
    const float d0 = axis == 0 ? door.x0 : door.z0, d1 = axis == 0 ? door.x1 : door.z1;
    const float fixed0 = axis == 0 ? door.z0 : door.x0, fixed1 = axis == 0 ? door.z1 : door.x1;
    if (fixed0 != c || fixed1 != c) continue;
    const float from = std::max(a, d0), to = std::min(b, d1);
    if (to > from) cuts.push_back({from, to, std::min(door.height, room.height)});
  }
  std::sort(cuts.begin(), cuts.end(), [](const SCut& l, const SCut& r) { return l.from < r.from; });
  // Pieces as (from, to, bottom, top).
  std::vector<std::array<float, 4>> pieces;
  float at = a;
  for (const SCut& cut : cuts) {
    const float from = std::max(at, cut.from);
    if (cut.from > at) pieces.push_back({at, cut.from, 0.0f, room.height});
    if (cut.to > from && cut.height < room.height) pieces.push_back({from, cut.to, cut.height, room.height});
    at = std::max(at, cut.to);
  }
  if (b > at) pieces.push_back({at, b, 0.0f, room.height});

  const uint32_t material = Engine::HashName(room.material.c_str());
  const float span = b - a;
  for (const auto& piece : pieces) {
    // Ordered so (second - first) x (third - first) points inward.
    float along[4] = {piece[0], piece[1], piece[1], piece[0]};
    float up[4] = {piece[2], piece[2], piece[3], piece[3]};
    const bool reverse = (axis == 0) != (inward > 0.0f);
    float corners[4][3], uv[4][2], light[4][2];
    for (int k = 0; k < 4; ++k) {
      const int j = reverse ? 3 - k : k;
      corners[k][axis] = along[j];
      corners[k][1] = up[j];
      corners[k][other] = c;
      uv[k][0] = along[j] / repeat;
      uv[k][1] = (room.height - up[j]) / repeat;
      // The tile across the wall's length, its lower half up the wall: the
      // walls are brightest halfway along and near the floor's middle band.
      const float t = (along[j] - a) / span;
      light[k][0] = tile.u0 + (tile.u1 - tile.u0) * t;
      light[k][1] = tile.v0 + (tile.v1 - tile.v0) * (0.5f + 0.5f * up[j] / room.height);
    }
    float normal[3] = {0.0f, 0.0f, 0.0f};
    normal[other] = inward;
    out->push_back(Quad(corners, normal, uv, light, material));
  }
}

std::vector<CBspMapWriter::SSurface> RoomSurfaces(const SRoom& room, const SDescription& description) {
  const STile tile = TileOf(room.index, description.rooms.size(), description.lightmapWidth,
                            description.lightmapHeight);
  std::vector<CBspMapWriter::SSurface> surfaces;
  const float repeat = kTextureUnits * description.unit;
  AddFlat(room, tile, false, repeat, &surfaces);
  AddFlat(room, tile, true, repeat, &surfaces);
  AddWall(room, tile, description.doors, repeat, 0, room.x0, room.x1, room.z0, 1.0f, &surfaces);
  AddWall(room, tile, description.doors, repeat, 0, room.x0, room.x1, room.z1, -1.0f, &surfaces);
  AddWall(room, tile, description.doors, repeat, 2, room.z0, room.z1, room.x0, 1.0f, &surfaces);
  AddWall(room, tile, description.doors, repeat, 2, room.z0, room.z1, room.x1, -1.0f, &surfaces);
  return surfaces;
}

void Bounds(const std::vector<SRoom>& rooms, float margin, float minimum[3], float maximum[3]) {
  minimum[0] = minimum[2] = 1e30f;
  maximum[0] = maximum[1] = maximum[2] = -1e30f;
  minimum[1] = -margin;
  for (const SRoom& room : rooms) {
    minimum[0] = std::min(minimum[0], room.x0 - margin);
    minimum[2] = std::min(minimum[2], room.z0 - margin);
    maximum[0] = std::max(maximum[0], room.x1 + margin);
    maximum[1] = std::max(maximum[1], room.height + margin);
    maximum[2] = std::max(maximum[2], room.z1 + margin);
  }
}

// Appends the subtree over the rooms in file order (pre-order, front first);
// false when no plane along x or z parts them.
bool BuildTree(std::vector<SRoom> rooms, const SDescription& description, int depth, CBspMapWriter::SMap* map,
               std::string* error) {
  float minimum[3], maximum[3];
  Bounds(rooms, kLeafMargin * description.unit, minimum, maximum);
  if (rooms.size() == 1) {
    CBspMapWriter::SNode leaf = CBspMapWriter::MakeLeaf(minimum, maximum);
    leaf.hasSurfaces = 1;
    leaf.surfaces = RoomSurfaces(rooms[0], description);
    map->nodes.push_back(leaf);
    return true;
  }
  if (depth > kMaxRooms) return false;
  for (int axis : {0, 2}) {
    auto low = [axis](const SRoom& room) { return axis == 0 ? room.x0 : room.z0; };
    auto high = [axis](const SRoom& room) { return axis == 0 ? room.x1 : room.z1; };
    std::sort(rooms.begin(), rooms.end(), [&](const SRoom& l, const SRoom& r) { return low(l) < low(r); });
    // The middle-most cut with every room wholly on one side.
    size_t best = 0;
    float plane = 0.0f;
    float reach = -1e30f;
    for (size_t i = 1; i < rooms.size(); ++i) {
      reach = std::max(reach, high(rooms[i - 1]));
      if (reach > low(rooms[i])) continue;
      auto distance = [&](size_t n) { return std::abs(int(n) * 2 - int(rooms.size())); };
      if (best == 0 || distance(i) < distance(best)) {
        best = i;
        plane = (reach + low(rooms[i])) * 0.5f;
      }
    }
    if (best == 0) continue;
    const float point[3] = {axis == 0 ? plane : 0.0f, 0.0f, axis == 2 ? plane : 0.0f};
    const float normal[3] = {axis == 0 ? 1.0f : 0.0f, 0.0f, axis == 2 ? 1.0f : 0.0f};
    map->nodes.push_back(CBspMapWriter::MakeSplit(minimum, maximum, point, normal));
    std::vector<SRoom> back(rooms.begin(), rooms.begin() + std::ptrdiff_t(best));
    std::vector<SRoom> front(rooms.begin() + std::ptrdiff_t(best), rooms.end());
    return BuildTree(front, description, depth + 1, map, error) &&
           BuildTree(back, description, depth + 1, map, error);
  }
  *error = "rooms overlap: no plane along x or z parts them";
  return false;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_bmap", "[--plain] <input.txt> <output.bmap3d> <lightmap.bmp>");
  if (!line.Parse(argc, argv, 3)) return line.Usage();
  const std::string& input = line.GetPath(0);
  const std::string& output = line.GetPath(1);
  const std::string& lightmapPath = line.GetPath(2);

  std::ifstream in(input);
  if (!in) return line.Report("cannot read " + input);
  SDescription description;
  std::string error;
  if (!Parse(in, &description, &error)) return line.Report(input + ": " + error);

  CBspMapWriter::SMap map;
  map.header.ambient = 0x00FFFFFFu;
  if (!BuildTree(description.rooms, description, 0, &map, &error)) return line.Report(input + ": " + error);
  const int leaves = static_cast<int>(description.rooms.size());
  map.pvs.bits = CBspMapWriter::MakePvs(leaves, [](int, int) { return true; });
  map.lightmap = Engine::HashName(BaseName(lightmapPath).c_str());

  CBspMapWriter writer;
  std::vector<uint8_t> mapBytes, lightmapBytes;
  if (!writer.GetBytes(map, &mapBytes) ||
      !writer.MakeLightmap(description.lightmapWidth, description.lightmapHeight, BakeLightmap(description),
                           &lightmapBytes)) {
    return line.Report(input + ": " + writer.GetError());
  }
  if (!line.Write(output, mapBytes, &error) || !line.Write(lightmapPath, lightmapBytes, &error)) return line.Report(error);
  return 0;
}
