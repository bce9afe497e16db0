#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace ringland {

struct Value;

/// A baked picture. Sprites outlive every scene, so a plain pointer to one may be kept.
struct Sprite {
  /// One tile of it.
  struct Piece {
    /// Where it lies, as shares of `area` from the bottom left.
    Bounds share;
    /// How many of the tile's pixels it shows.
    Vec2 pixels;
    std::uint32_t tile;
    bool opaque = false;
  };

  std::string name;
  /// Round what is drawn, in world units from the pivot.
  Bounds bounds;
  /// Round its pixels, which may have an empty margin.
  Bounds area;
  std::vector<Piece> pieces;

  /// By "sheet/id"; null when there is none.
  static const Sprite* find(std::string_view name);
  /// A white disc with a soft edge, one unit across, about its pivot.
  static const Sprite& dot();
  /// Unpacks a tile's `sheet_format::tileBytes`. Throws `ContentError`.
  static void readTile(std::uint32_t tile, void* pixels);
  /// Counts the times that the tiles were numbered anew, for other content.
  static inline int edition = 0;
};

/// In content a sprite's name; `~` or "" for none.
void decode(const Value& value, const Sprite*& out);

}  // namespace ringland
