#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ringland {

/// Decides which tiles of the baked pictures lie in which slots of the one texture that everything is drawn from.
class TileCache {
 public:
  static constexpr int slotsPerRow = 64;
  static constexpr int slotCount = slotsPerRow * slotsPerRow;

  struct Upload {
    std::uint32_t tile;
    int slot;
  };

  /// From now on, the slots used so far may be given to other tiles.
  void releaseAll() { ++round; }

  /// The tile's slot, with an upload added if it is not there yet. None when all slots were used since `releaseAll`.
  std::optional<int> use(std::uint32_t tile, std::vector<Upload>& uploads) {
    if (tile >= slotOfTile.size() || slotOfTile[tile] == noSlot) return admit(tile, uploads);
    slots[slotOfTile[tile]].lastRound = round;
    return slotOfTile[tile];
  }

 private:
  static constexpr int noSlot = 0;

  struct Slot {
    std::optional<std::uint32_t> tile;
    std::uint64_t lastRound = 0;
  };

  std::optional<int> admit(std::uint32_t tile, std::vector<Upload>& uploads);

  std::vector<Slot> slots{slotCount};
  std::vector<std::uint16_t> slotOfTile;
  std::uint64_t round = 1;
  int hand = noSlot;
};

}  // namespace ringland
