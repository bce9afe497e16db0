/*
 * Gathers a frame's quads into runs. A frame starts with clear(), which opens the first run, and
 * the other methods rely on it through `runs_.back()`. Quads are then added with tiles found by
 * place(), and dropHidden() comes last, because it moves quads and uses up the list of opaque
 * ones.
 */
#include "platform/render/Batch.h"

#include <utility>

#include "platform/Backwards.h"
#include "platform/render/SheetFormat.h"
#include "platform/render/Sprite.h"

namespace ringland {
namespace {

Bounds boundsOf(const Batch::Quad& quad) {
  const auto& [a, b, c, d] = quad;
  return {glm::min(glm::min(a.position, b.position), glm::min(c.position, d.position)),
          glm::max(glm::max(a.position, b.position), glm::max(c.position, d.position))};
}

/// An upright quad cut down to the rows of `shown`; any other as it is.
Batch::Quad cropped(Batch::Quad quad, const Bounds& shown) {
  // A copy, not references: the loop changes the quad while these corners still give the slope
  // from position to texel.
  const auto [a, b, c, d] = quad;
  const bool upright = a.position.x == d.position.x && b.position.x == c.position.x && a.position.y == b.position.y &&
                       c.position.y == d.position.y && a.position.y != d.position.y;
  if (!upright) return quad;
  for (Batch::Vertex& vertex : quad) {
    const float y = std::clamp(vertex.position.y, shown.min.y, shown.max.y);
    // With y from 0 at `a` to 1 at `d` and texels from 0 to 64, a corner cut from 1 to 0.75 moves
    // by 64 * -0.25, to texel 48.
    vertex.texel += (d.texel - a.texel) * ((y - vertex.position.y) / (d.position.y - a.position.y));
    vertex.position.y = y;
  }
  return quad;
}

}  // namespace

void Batch::clear() {
  if (std::exchange(edition_, Sprite::edition) != Sprite::edition) tiles_ = {};
  quads_.clear();
  runs_.clear();
  opaqueQuads_.clear();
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

void Batch::markOpaque() {
  // A masked quad may show only in part, so it must not hide what lies behind it.
  if (runs_.back().stencil == Stencil::ignore) opaqueQuads_.push_back(quads_.size() - 1);
}

void Batch::dropHidden(glm::ivec2 pictureSize) {
  if (opaqueQuads_.empty()) return;
  coverage_.reset(pictureSize);
  // From front to back, moving those that stay towards the end.
  std::size_t index = quads_.size(), firstKept = quads_.size();
  for (Run& run : backwards(runs_)) {
    while (index > run.firstQuad) {
      const Bounds bounds = boundsOf(quads_[--index]);
      // Tested before it covers anything, so an opaque quad does not hide itself. `firstKept`
      // never falls below `index`, so no unread quad is overwritten.
      if (const auto shown = coverage_.uncovered(bounds)) quads_[--firstKept] = cropped(quads_[index], *shown);
      if (opaqueQuads_.empty() || opaqueQuads_.back() != index) continue;
      opaqueQuads_.pop_back();
      coverage_.cover(bounds);
    }
    run.firstQuad = firstKept;
  }
  quads_.erase(quads_.begin(), quads_.begin() + static_cast<std::ptrdiff_t>(firstKept));
  for (Run& run : runs_) run.firstQuad -= firstKept;
}

Vec2 Batch::place(std::uint32_t tile) {
  // The upload goes to the run that opened the round, even if a later run is the current one.
  const std::optional<int> slot = tiles_.use(tile, runs_[uploadingRun_].uploads);
  if (!slot) {
    // The frame shows more than the texture holds: what there is so far is drawn first.
    startRound(runs_.back().stencil, runs_.back().mark);
    return place(tile);
  }
  return Vec2(*slot % TileCache::slotsPerRow, *slot / TileCache::slotsPerRow) * float{sheet_format::tileSize} + 1.F;
}

}  // namespace ringland
