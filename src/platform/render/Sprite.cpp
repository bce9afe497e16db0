/*
 * Loads every baked sheet in the content's `pictures` folder into one library, and unpacks single
 * tiles from it when they are asked for. A `SheetReader` walks through a file from front to back,
 * turning its cells into pieces whose tile numbers count across all sheets. Tile 0 belongs to no
 * sheet: it is the dot, painted by code. Loading another folder replaces the library and numbers
 * the tiles anew, which `Sprite::edition` tells.
 */
#include "platform/render/Sprite.h"

#include <fmt/format.h>
#include <zstd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <span>

#include "platform/Subsystems.h"
#include "platform/content/Value.h"
#include "platform/render/SheetFormat.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;
using namespace sheet_format;

constexpr std::uint32_t dotTile = 0;

/// The packed tiles are small, so all of them are kept in memory.
struct Library {
  fs::path folder;
  // A map leaves its entries in place as it grows, so pointers from `find` hold until the library
  // is replaced.
  std::map<std::string, Sprite, std::less<>> sprites;
  // The views in `tiles` point into these buffers. The buffers stay where they are when the outer
  // vector grows.
  std::vector<std::vector<char>> files;
  // Starts with one empty entry in the dot's place, so the first tile of the first sheet gets
  // number 1.
  std::vector<std::string_view> tiles{dotTile + 1};
} library;

Bounds toBounds(const std::array<float, 4>& sides) { return {{sides[0], sides[1]}, {sides[2], sides[3]}}; }

/// Opaque pictures that are laid edge to edge overlap by a hair, so that rounding leaves no crack between them.
void overlapOuterEdges(Bounds& share, Vec2 areaSize) {
  constexpr float hair = 0.0005F;
  for (const int axis : {0, 1}) {
    if (share.min[axis] == 0) share.min[axis] -= hair / areaSize[axis];
    if (share.max[axis] == 1) share.max[axis] += hair / areaSize[axis];
  }
}

class SheetReader {
 public:
  explicit SheetReader(const fs::path& file) : file_(file) {
    std::vector<char>& bytes = library.files.emplace_back(fs::file_size(file));
    require(std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes)).good());
    rest_ = {bytes.data(), bytes.size()};
    header_ = take<Header>(1).front();
    require(header_.magic == magic && header_.fileSize == bytes.size());
  }

  // The takes follow the order of the file. After the names, `rest_` begins at the first frame,
  // which is where tile offsets count from.
  void addToLibrary() {
    const auto pictures = take<Picture>(header_.pictures);
    cells_ = take<Cell>(header_.cells);
    tiles_ = take<Tile>(header_.tiles);
    const std::string_view names = takeBytes(header_.nameBytes);
    for (const Picture& picture : pictures) {
      const std::string_view id = slice(names, picture.nameOffset, picture.nameLength);
      const std::string name = fmt::format("{}/{}", file_.stem().string(), id);
      library.sprites[name] = {name, toBounds(picture.bounds), toBounds(picture.area), piecesOf(picture)};
    }
    // Comes after all the pictures, because `piecesOf` uses the library's tile count as the number
    // of this sheet's first tile.
    for (const Tile& tile : tiles_) library.tiles.push_back(slice(rest_, tile.offset, tile.size));
  }

 private:
  void require(bool sound) const {
    if (!sound) throw ContentError(fmt::format("{} is damaged", file_.string()));
  }

  std::string_view slice(std::string_view bytes, std::size_t offset, std::size_t size) const {
    require(offset + size <= bytes.size());
    return bytes.substr(offset, size);
  }

  std::string_view takeBytes(std::size_t size) {
    const std::string_view bytes = slice(rest_, 0, size);
    rest_.remove_prefix(size);
    return bytes;
  }

  template <class T>
  std::vector<T> take(std::size_t count) {
    const std::string_view bytes = takeBytes(count * sizeof(T));
    std::vector<T> values(count);
    // Copied, since the bytes in the file need not be aligned for `T`.
    if (count > 0) std::memcpy(values.data(), bytes.data(), bytes.size());
    return values;
  }

  std::vector<Sprite::Piece> piecesOf(const Picture& picture) const {
    require(std::size_t{picture.firstCell} + picture.cellCount <= cells_.size());
    const Vec2 size(picture.width, picture.height);
    std::vector<Sprite::Piece> pieces;
    for (const Cell& cell : std::span(cells_).subspan(picture.firstCell, picture.cellCount)) {
      require(cell.tile < tiles_.size());
      const Vec2 from = Vec2(cell.column, cell.row) * float{tileStep};
      const Vec2 to = glm::min(from + float{tileStep}, size);
      // Rows count from the top but shares from the bottom, so y is turned over. In a picture of
      // 100 by 100, the cell in column 1, row 0 covers pixels 62 to 100 across and 0 to 62 down:
      // shares 0.62 to 1 and 0.38 to 1.
      Bounds share{Vec2(from.x, size.y - to.y) / size, Vec2(to.x, size.y - from.y) / size};
      const bool opaque = tiles_[cell.tile].opaque;
      if (opaque) overlapOuterEdges(share, toBounds(picture.area).size());
      pieces.push_back({share, to - from, static_cast<std::uint32_t>(library.tiles.size() + cell.tile), opaque});
    }
    return pieces;
  }

  fs::path file_;
  std::string_view rest_;
  Header header_;
  std::vector<Cell> cells_;
  std::vector<Tile> tiles_;
};

// Full white up to 23 pixels from the middle, half at 27, nothing from 31 on. All four channels
// get the same value, as premultiplied white needs.
void paintDot(std::uint8_t* pixels) {
  constexpr float radius = tileStep / 2.F;
  constexpr float softEdge = 8;
  for (int i = 0; i < tileSize * tileSize; ++i) {
    const float distance = glm::length(Vec2(i % tileSize, i / tileSize) - (tileSize - 1) / 2.F);
    std::fill_n(pixels + std::ptrdiff_t{4} * i, 4, 255 * std::clamp((radius - distance) / softEdge, 0.F, 1.F));
  }
}

}  // namespace

void loadSprites(const fs::path& content) {
  const fs::path folder = content / "pictures";
  if (folder == library.folder) return;
  if (!fs::is_directory(folder)) throw ContentError(fmt::format("the pictures in {} are missing", folder.string()));
  library = {};
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".sheet") SheetReader(entry.path()).addToLibrary();
  }
  // Set last, so that after a load that threw, the same folder is read again and not taken for
  // loaded.
  library.folder = folder;
  ++Sprite::edition;
}

std::optional<Bounds> spriteBounds(std::string_view name) {
  const Sprite* sprite = Sprite::find(name);
  return sprite ? std::optional(sprite->bounds) : std::nullopt;
}

const Sprite* Sprite::find(std::string_view name) {
  const auto found = library.sprites.find(name);
  return found == library.sprites.end() ? nullptr : &found->second;
}

// Lives outside the library, so it survives a change of content.
const Sprite& Sprite::dot() {
  static const Bounds box = Bounds::around(Vec2(0), Vec2(1));
  static const Sprite dot{"dot", box, box, {{{Vec2(0), Vec2(1)}, Vec2(tileStep), dotTile}}};
  return dot;
}

// `pixels` must have room for `tileBytes`. One unpacker serves all calls, so they must not run at
// the same time on several threads.
void Sprite::readTile(std::uint32_t tile, void* pixels) {
  if (tile == dotTile) return paintDot(static_cast<std::uint8_t*>(pixels));
  static const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> unpacker(ZSTD_createDCtx(), ZSTD_freeDCtx);
  const std::string_view packed = library.tiles.at(tile);
  // An error code also differs from `tileBytes`, so this one test catches both a broken frame and
  // one of the wrong length.
  if (ZSTD_decompressDCtx(unpacker.get(), pixels, tileBytes, packed.data(), packed.size()) != tileBytes) {
    throw ContentError(fmt::format("the pictures in {} are damaged", library.folder.string()));
  }
}

void decode(const Value& value, const Sprite*& out) {
  const bool none = value.kind == Value::Kind::none || value.string().empty();
  out = none ? nullptr : Sprite::find(value.text);
  if (!none && !out) value.fail(fmt::format("there is no sprite '{}'", value.text));
}

}  // namespace ringland
