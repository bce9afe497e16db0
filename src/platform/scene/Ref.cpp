/*
 * Gives each entity an id and a table slot that is reused after its death; the slot's generation
 * then goes up, so older handles read as none.
 */
#include "platform/scene/Ref.h"

#include <stdexcept>
#include <vector>

#include "platform/App.h"

namespace ringland {
namespace {

std::vector<std::uint32_t> freeSlots;
std::uint32_t lastId = 0;
const AtAppStart restartIds([] { lastId = 0; });

}  // namespace

Entity::Entity() : id_(++lastId) {
  static std::vector<Handle::Slot> table(1);  // Slot 0 is none.
  if (freeSlots.empty()) {
    freeSlots.push_back(table.size());
    table.push_back({});
    // Growing the table may move it, so the pointer is set again.
    Handle::slots = table.data();
  }
  slot_ = freeSlots.back();
  freeSlots.pop_back();
  table[slot_].entity = this;
}

Entity::~Entity() {
  Handle::slots[slot_] = {nullptr, Handle::slots[slot_].generation + 1};
  freeSlots.push_back(slot_);
}

void Handle::usedWhileNone() { throw std::logic_error("a handle was used while it is none"); }

}  // namespace ringland
