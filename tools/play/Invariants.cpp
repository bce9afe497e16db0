/*
 * Compares the links between items, containers and their saved records, and words each
 * contradiction as a line of text. A first pass over the containers counts how often each item is
 * listed; a second pass over the items judges those counts. It expects a world at rest, since an
 * item in mid-drag would be reported.
 */
#include "play/Invariants.h"

#include <fmt/format.h>

#include <map>

#include "persistence/Records.h"
#include "platform/render/Renderer.h"
#include "play/Play.h"
#include "props/Crafting.h"
#include "shell/UI.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/Vehicles.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/PortableItem.h"
#include "world/World.h"

namespace ringland {
namespace {

// Good for one run: the counts and faults add up in its fields and are not cleared.
class Checker {
 public:
  std::vector<std::string> run() {
    if (UI::pressUIElement) faults_.emplace_back("a button counts as held, so touch is locked");
    if (!World::instance) return faults_;
    const std::vector<ItemBase*> items = Play::items();
    // Play::items leaves countries out, so their own containers are visited here; those of a
    // country that is not built are skipped.
    for (const Country* country : World::instance->countries) {
      if (country->IsBuilt()) checkContainers(*country);
    }
    for (const ItemBase* item : items) checkContainers(*item);
    // Has to follow both loops over containers, because checkItem reads the finished counts.
    for (const ItemBase* item : items) checkItem(*item);
    return faults_;
  }

 private:
  // Gives a line such as "apple #12 at 3.0,0.5 is still lifted".
  void expect(bool holds, const Component& subject, std::string_view fault) {
    if (holds) return;
    const Vec3 at = subject.position();
    faults_.push_back(
        fmt::format("{} #{} at {:.1f},{:.1f} {}", subject.name(), subject.object()->id(), at.x, at.y, fault));
  }

  void checkContainers(const ItemBase& owner) {
    for (const Container* container : owner.containerList) {
      RecordList<ItemData> expected;
      for (const ItemBase* item : container->items) {
        expect(item != nullptr, owner, "lists an item that is gone");
        if (!item) continue;
        // Counts listings, not containers: an item entered twice in one container gets 2 and is
        // reported by checkItem.
        ++listings_[item];
        expected.push_back(item->itemData);
        expect(item->parentContainer == container, *item, "is listed in a container that is not its own");
      }
      // Stands in for a missing record, so a container without containerData passes only if it
      // lists nothing. The comparison ignores order but not duplicates.
      const RecordList<ItemData> none;
      const auto& recorded = container->containerData ? container->containerData->items : none;
      // A record player also keeps on file the disc that it plays and those it has ejected.
      expect(owner.vinylplayer || std::ranges::is_permutation(recorded, expected), owner,
             fmt::format("has {} items in {} but {} records", expected.size(), container->name(), recorded.size()));
    }
  }

  void checkItem(const ItemBase& item) {
    const Vec3 at = item.position();
    // One infinite or NaN coordinate is enough to spoil the sum, and opposite infinities add up to
    // NaN.
    expect(std::isfinite(at.x + at.y + at.z), item, "is nowhere");
    // The vehicle in use is held to nothing beyond a finite position.
    if (&item == Vehicles::activeVehicle.get()) return;

    // What a machine has made belongs to that machine until the child takes it: it hangs below the machine, or
    // waits unlisted in the press that made it.
    const Object* parent = item.object()->parent();
    const bool ejected = item.Holder() && item.Holder()->vinylplayer;
    const bool waiting = item.Holder() && item.Holder()->get<Taco_machine>() && listings_[&item] == 0;
    const bool madeByMachine =
        parent && parent != World::instance->object() && (!item.parentContainer || ejected || waiting);
    const bool needsContainer = item.state == ItemBase::State::Portable && !madeByMachine;
    // One listing is right for any item. None is accepted if the item is not portable or a machine
    // made it; two or more never are.
    expect(listings_[&item] == 1 || (listings_[&item] == 0 && !needsContainer), item,
           fmt::format("lies in {} containers", listings_[&item]));

    const PortableItem* portable = item.portableItem;
    // The remaining checks concern only portable items that ought to lie in a container.
    if (!portable || !needsContainer) return;
    expect(!portable->raycaster, item, "is still being carried");
    expect(!item.sortingGroup || item.sortingGroup->sortingLayer != SortingLayer::ItemDrag, item, "is still lifted");
    expect(portable->isPortable, item, "cannot be picked up");
  }

  std::map<const ItemBase*, int> listings_;
  std::vector<std::string> faults_;
};

}  // namespace

// A new Checker for each call, so no counts carry over.
std::vector<std::string> brokenInvariants() { return Checker().run(); }

}  // namespace ringland
