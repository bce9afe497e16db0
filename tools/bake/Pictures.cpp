/*
 * Bakes each sheet of drawings into one binary file of tiles compressed with zstd. `bakePictures`
 * settles the file names, then runs `bakeSheet` in parallel, which skips a sheet whose baked
 * header already carries its hash. Otherwise the bytes come from the cache or from a
 * `SheetWriter`, which takes the bitmaps one by one through `add` and joins its tables in
 * `finish`.
 */
#include "Pictures.h"

#include <fmt/format.h>
#include <zstd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "BakeSupport.h"
#include "SvgSheet.h"
#include "platform/render/SheetFormat.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;
using namespace baking;
using namespace sheet_format;

// Not part of the hash by itself, so a new value takes effect on baked sheets only together with a
// new `bakeVersion`.
constexpr double pixelsPerUnit = 72;
/// Part of every hash: change it whenever the same sheet would bake to other bytes.
constexpr std::string_view bakeVersion = "pictures 1";

using TilePixels = std::array<std::uint32_t, tileBytes / 4>;

TilePixels cutTile(const Bitmap& bitmap, int column, int row) {
  TilePixels tile;
  auto* pixel = tile.data();
  // Takes one pixel more on every side than the step, so neighbouring tiles overlap. Outside the
  // bitmap the nearest edge pixel is repeated. The loops must fill the array exactly: `tileBytes`
  // has to be 4 * (`tileStep` + 2) squared.
  for (int y = row * tileStep - 1; y <= (row + 1) * tileStep; ++y) {
    const std::uint32_t* line = &bitmap.pixels[std::clamp(y, 0, bitmap.height - 1) * bitmap.width];
    for (int x = column * tileStep - 1; x <= (column + 1) * tileStep; ++x) {
      // Red and blue change places: 0xff112233 becomes 0xff332211.
      const std::uint32_t argb = line[std::clamp(x, 0, bitmap.width - 1)];
      *pixel++ = (argb & 0xff00ff00) | (argb >> 16 & 0xff) | (argb & 0xff) << 16;
    }
  }
  return tile;
}

class SheetWriter {
 public:
  SheetWriter() { ZSTD_CCtx_setParameter(compressor.get(), ZSTD_c_checksumFlag, 1); }

  void add(const Bitmap& bitmap) {
    // The sizes before anything is added are the places where this picture's name and cells will
    // start. The 0 is the cell count, filled in below.
    Picture picture{count(names), count(bitmap.id), count(cells),  0,
                    bitmap.width, bitmap.height,    bitmap.bounds, bitmap.area};
    for (std::uint16_t row = 0; row * tileStep < bitmap.height; ++row) {
      for (std::uint16_t column = 0; column * tileStep < bitmap.width; ++column) {
        const TilePixels pixels = cutTile(bitmap, column, row);
        // A tile of zeros gets no cell, so a reader has to take a missing cell as empty.
        if (pixels != TilePixels{}) cells.push_back({column, row, store(pixels)});
      }
    }
    picture.cellCount = count(cells) - picture.firstCell;
    pictures.push_back(picture);
    names += bitmap.id;
  }

  std::string finish(std::uint64_t sourceHash) const {
    std::string body;
    // The header holds counts and no offsets, so a reader finds each part from the sizes of those
    // before it. A new order here needs the same change there.
    appendBytes(body, pictures.data(), pictures.size());
    appendBytes(body, cells.data(), cells.size());
    appendBytes(body, tiles.data(), tiles.size());
    body += names + frames;
    const auto fileSize = static_cast<std::uint32_t>(sizeof(Header) + body.size());
    const Header header{magic, fileSize, sourceHash, count(pictures), count(cells), count(tiles), count(names)};
    std::string bytes;
    appendBytes(bytes, &header);
    return bytes + body;
  }

 private:
  static std::uint32_t count(const auto& list) { return static_cast<std::uint32_t>(list.size()); }

  std::uint32_t store(const TilePixels& pixels) {
    std::string frame(ZSTD_compressBound(tileBytes), '\0');
    frame.resize(ZSTD_compress2(compressor.get(), frame.data(), frame.size(), pixels.data(), tileBytes));
    // Equal pixels compress to equal bytes here, so the frame serves as the key and repeated tiles
    // are stored once. `count(tiles)` is the index that a new tile is about to get.
    const auto [known, isNew] = tileOfFrame.try_emplace(frame, count(tiles));
    if (isNew) {
      const bool opaque = std::ranges::all_of(pixels, [](std::uint32_t pixel) { return pixel >> 24 == 0xff; });
      tiles.push_back({count(frames), count(frame), opaque});
      frames += frame;
    }
    return known->second;
  }

  std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> compressor{ZSTD_createCCtx(), ZSTD_freeCCtx};
  std::vector<Picture> pictures;
  std::vector<Cell> cells;
  std::vector<Tile> tiles;
  std::string names;
  std::string frames;
  std::unordered_map<std::string, std::uint32_t> tileOfFrame;
};

bool isUpToDate(const fs::path& baked, std::uint64_t sourceHash) {
  Header header{};
  std::ifstream(baked, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
  // A missing file leaves the header at zero, and the hash is compared first because `file_size`
  // throws for such a file. The size finds files that were cut short.
  return header.sourceHash == sourceHash && header.fileSize == fs::file_size(baked);
}

std::string bakedName(const fs::path& sheet) { return sheet.stem().string() + ".sheet"; }

void bakeSheet(const fs::path& sheet, const fs::path& baked, const fs::path& cache) {
  const std::uint64_t hash = hashOf(readFile(sheet).append(bakeVersion));
  if (isUpToDate(baked, hash)) return;
  writeAtomically(baked, cached(cache, hash, [&] {
                    // Each sheet has its own writer and with it its own compressor, as a zstd
                    // context must not be used by two threads at once.
                    SheetWriter writer;
                    for (const Bitmap& bitmap : drawSheet(sheet, pixelsPerUnit)) writer.add(bitmap);
                    return writer.finish(hash);
                  }));
}

}  // namespace

void bakePictures(const std::vector<fs::path>& sheets, const fs::path& out, const fs::path& cache) {
  std::set<std::string> names;
  for (const fs::path& sheet : sheets) {
    // The folder is not part of the name: a/x.svg and b/x.svg would both bake to x.sheet. This is
    // checked before any file is removed or written.
    if (names.insert(bakedName(sheet)).second) continue;
    throw std::runtime_error(fmt::format("{}:1: another sheet is called '{}'", sheet.string(), sheet.stem().string()));
  }
  keepOnly(out / "pictures", names);
  inParallel(sheets.size(), [&](std::size_t index) {
    bakeSheet(sheets[index], out / "pictures" / bakedName(sheets[index]), cache / "pictures");
  });
}

}  // namespace ringland
