#pragma once

#include <array>

#include "platform/Math.h"
#include "platform/render/Coverage.h"
#include "platform/render/TileCache.h"

namespace ringland {

/// One frame, ready for the graphics card: quads from back to front, in as few runs as the masks allow.
class Batch {
 public:
  struct Vertex {
    /// From -1 to 1 across the picture.
    Vec2 position;
    /// In pixels of the texture.
    Vec2 texel;
    /// Premultiplied, and the same for the whole quad.
    Color32 color;
  };
  using Quad = std::array<Vertex, 4>;

  enum class Stencil { ignore, write, inside, outside };

  /// One draw call.
  struct Run {
    Stencil stencil = Stencil::ignore;
    /// Tells this run's masks from earlier ones, so that the stencil buffer need only be cleared for mark 1.
    int mark = 0;
    std::size_t firstQuad = 0;
    /// To be done before it.
    std::vector<TileCache::Upload> uploads;
  };

  Color background;

  /// Starts the next frame. The texture keeps its tiles.
  void clear();
  void setStencil(Stencil stencil, int mark = 0);
  /// Where the tile's first pixel of picture lies in the texture. It holds for the quads added before the next call.
  Vec2 place(std::uint32_t tile);
  void add(const Quad& quad) { quads_.push_back(quad); }
  /// The quad added last is an upright rectangle through which nothing shows.
  void markOpaque();
  /// Leaves out what opaque quads hide, such as the sky behind a wall. With no graphics card, the
  /// pixels filled are most of what a frame costs.
  void dropHidden(glm::ivec2 pictureSize);

  const std::vector<Quad>& quads() const { return quads_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  void startRound(Stencil stencil, int mark);

  TileCache tiles_;
  int edition_ = 0;
  std::vector<Quad> quads_;
  std::vector<Run> runs_;
  std::vector<std::size_t> opaqueQuads_;
  Coverage coverage_;
  /// Uploads are gathered in one run, because each change to the texture waits for the drawing before it.
  std::size_t uploadingRun_ = 0;
};

}  // namespace ringland
