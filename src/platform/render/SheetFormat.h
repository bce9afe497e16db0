#pragma once

#include <array>
#include <cstdint>

/// The layout of a baked sheet of pictures, `pictures/NAME.sheet`.
///
/// Every picture is cut into small square tiles. Empty tiles are left out and equal ones are stored once, which suits
/// flat art; the game keeps only those on the graphics card that it has drawn lately.
/// The file is a Header, its Pictures, their Cells, the Tiles, the names, and then each tile's zstd frame.
namespace ringland::sheet_format {

constexpr std::uint32_t magic = 0x31485352;
/// Pixels along a stored tile: premultiplied RGBA, top row first.
constexpr int tileSize = 64;
/// Pixels of the picture along a tile. The rim repeats its neighbours, so that filtering shows no seam.
constexpr int tileStep = tileSize - 2;
constexpr int tileBytes = tileSize * tileSize * 4;

struct Header {
  std::uint32_t magic;
  std::uint32_t fileSize;
  std::uint64_t sourceHash;
  std::uint32_t pictures, cells, tiles, nameBytes;
};

struct Picture {
  std::uint32_t nameOffset, nameLength;
  std::uint32_t firstCell, cellCount;
  std::int32_t width, height;
  /// Left, bottom, right and top in world units from the pivot: of what is drawn, and of the pixels round it.
  std::array<float, 4> bounds, area;
};

struct Cell {
  std::uint16_t column, row;
  std::uint32_t tile;
};

struct Tile {
  /// Counted from the first frame.
  std::uint32_t offset, size;
  std::uint32_t opaque;
};

}  // namespace ringland::sheet_format
