#include "platform/render/TileCache.h"

namespace ringland {

std::optional<int> TileCache::admit(std::uint32_t tile, std::vector<Upload>& uploads) {
  if (tile >= slotOfTile.size()) slotOfTile.resize(tile + 1, noSlot);
  // Sparing the previous round's tiles keeps those that this frame has yet to ask for.
  for (const std::uint64_t roundsSpared : {2, 1}) {
    for (int tries = 0; tries < slotCount; ++tries) {
      hand = hand % (slotCount - 1) + 1;
      Slot& slot = slots[hand];
      if (slot.tile && slot.lastRound + roundsSpared > round) continue;
      if (slot.tile) slotOfTile[*slot.tile] = noSlot;
      slot = {tile, round};
      slotOfTile[tile] = static_cast<std::uint16_t>(hand);
      uploads.push_back({tile, hand});
      return hand;
    }
  }
  return std::nullopt;
}

}  // namespace ringland
