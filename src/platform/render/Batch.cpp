#include "platform/render/Batch.h"

#include <utility>

#include "platform/render/SheetFormat.h"
#include "platform/render/Sprite.h"

namespace ringland {

void Batch::clear() {
  if (std::exchange(edition_, Sprite::edition) != Sprite::edition) tiles_ = {};
  quads_.clear();
  runs_.clear();
  startRound(Stencil::ignore, 0);
}

void Batch::startRound(Stencil stencil, int mark) {
  tiles_.releaseAll();
  uploadingRun_ = runs_.size();
  runs_.push_back({stencil, mark, quads_.size()});
}

void Batch::setStencil(Stencil stencil, int mark) {
  if (runs_.back().stencil != stencil || runs_.back().mark != mark) runs_.push_back({stencil, mark, quads_.size()});
}

Vec2 Batch::place(std::uint32_t tile) {
  const std::optional<int> slot = tiles_.use(tile, runs_[uploadingRun_].uploads);
  if (!slot) {
    // The frame shows more than the texture holds: what there is so far is drawn first.
    startRound(runs_.back().stencil, runs_.back().mark);
    return place(tile);
  }
  return Vec2(*slot % TileCache::slotsPerRow, *slot / TileCache::slotsPerRow) * float{sheet_format::tileSize} + 1.F;
}

}  // namespace ringland
