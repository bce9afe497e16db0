/*
 * Checks the shipped resources against the program: which component types they place, which names
 * the source text asks for, which names are built from an item's own name, and whether positions
 * and touch areas keep their limits. The tests load templates and read source lines rather than
 * move a finger. What they find wrong goes as a line of text into the fixture's set, and the
 * teardown fails the test when that set is not empty, so one run lists all its findings.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>

#include "interaction/SwitchBase.h"
#include "interaction/TouchTrigger.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "play/Play.h"
#include "props/Character.h"
#include "props/Office.h"
#include "sound/SoundFX.h"
#include "vehicles/VehicleBase.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/Cover.h"
#include "world/ItemBases.h"
#include "world/Lamps.h"

namespace ringland {
namespace {

using Features = ItemBase::Features;
using testing::IsEmpty;

struct ShippedContent : testing::Test {
  Play play;
  std::set<std::string> faults;

  // The one expectation that these tests share. The set has merged repeats and sorted the lines,
  // so a name asked for in ten places is reported once.
  void TearDown() override { EXPECT_THAT(faults, IsEmpty()) << fmt::format("{}", fmt::join(faults, "\n")); }

  void expectItem(const std::string& name) {
    // The list is made at the first call and kept for the whole process.
    static const auto paths = [] {
      const auto all = Resources::paths("Items");
      return std::vector<std::string>(all.begin(), all.end());
    }();
    // The slash makes the whole last part of the path count: "chest" is found at "Items/box/chest"
    // but not at "Items/box/bigchest".
    if (std::ranges::none_of(paths, [&name](const std::string& path) { return path.ends_with('/' + name); })) {
      faults.insert("no item " + name);
    }
  }
  void expectSound(const std::string& name) {
    if (!SoundFX::exists(name, worldSounds)) faults.insert("no sound " + name);
  }
  // A folder counts as well: when nothing exists at the path itself, a single path listed for it
  // is enough.
  void expectResource(const std::string& path) {
    if (!Resources::exists(path) && Resources::paths(path).empty()) faults.insert("no resource " + path);
  }
};

/// Every item and country template, and all the items that they hold.
std::vector<ItemBase*> allItemTemplates() {
  std::vector<ItemBase*> items;
  for (const char* folder : {"Items", "Countries"}) {
    for (Object* root : Resources::loadAll(folder)) std::ranges::copy(root->allBelow<ItemBase>(), back_inserter(items));
  }
  return items;
}

TEST_F(ShippedContent, UsesEveryComponentClass) {
  std::set<const ComponentType*> used;
  for (Object* root : Resources::loadAll("")) {
    root->visit([&used](const Object& object) {
      for (const Component* component : object.components()) used.insert(&component->type());
    });
  }
  // These are added by the code, or are there for scenes that we do not have.
  const std::set<std::string_view> unplaced{
      "PinataSweets", "ItemRaycaster", "TypeRaycaster",  "WheelBody",         "ItemBaseTween",
      "RandomPitch",  "Navigator",     "DeviceObserver", "DontDestroyObject", "CameraControllerBase"};
  for (const std::string_view name : ComponentType::names()) {
    const ComponentType& type = *ComponentType::named(name);
    // Asks an object of the used type whether it is an instance of the named type, so a base class
    // counts as used when a class derived from it is placed. The object is made only for this
    // question and freed at once.
    const auto derives = [&type](const ComponentType* other) {
      return type.isInstance(*std::unique_ptr<Component>(other->make()));
    };
    if (!unplaced.contains(name) && std::ranges::none_of(used, derives))
      faults.insert(fmt::format("{} is unused", name));
  }
}

TEST_F(ShippedContent, HasAllThatTheSourceNames) {
  // Group 1 is the call and group 2 the quoted name. Arguments before the name may hold no bracket
  // or quote, so `makeItemAt(place, "chest")` gives "chest", while `makeItemAt(floorAt(place),
  // "chest")` does not match. The search is not tied to the start of a word, so
  // `playWorldSound("pop")` counts as WorldSound.
  const std::regex call(
      R"re((WorldSound|burst|AddDisposableParticle|make\w*Item\w*|replaceItem|GetItemInstance|::load)\((?:[^()"]*, )?"([\w/]+)"[,)])re");
  const std::regex door(R"re("(door[A-Z]\w+|dropItem\w+|\w+Drop|umbrella[A-Z]\w+)")re");
  for (const char* folder : {"world", "interaction", "vehicles", "props"}) {
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(SOURCE_FOLDER) / folder)) {
      std::ifstream source(file.path());
      std::smatch match;
      for (std::string line; std::getline(source, line);) {
        if (line.find('"') == std::string::npos || line.find("fields") != std::string::npos) continue;
        // These names are checked wherever they are quoted, whatever the call, and as often as
        // they occur on the line. Of the calls below, only the first on a line is looked at.
        for (std::sregex_iterator i(line.begin(), line.end(), door), end; i != end; ++i) expectSound((*i)[1]);
        if (!std::regex_search(line, match, call)) continue;
        if (match[1] == "WorldSound") {
          expectSound(match[2]);
        } else if (match[1] == "::load") {
          expectResource(match[2]);
        } else if (match.str(1).find("Item") != std::string::npos) {
          expectItem(match[2]);
        } else {
          expectResource("Particle/" + match.str(2));
        }
      }
    }
  }
}

TEST_F(ShippedContent, HasAllThatIsNamedAfterAnItem) {
  for (const ItemBase* item : allItemTemplates()) {
    const std::string& name = item->name();
    // The areas of a mural lie in no container, so they are never saved and made again by name.
    const Object* parent = item->object()->parent();
    if (item->state == ItemBase::State::Portable && (!parent || !parent->get<ItemBase>())) expectItem(name);
    if (item->GetFeature(Features::vegetable) || item->GetFeature(Features::cake) ||
        item->GetFeature(Features::sandcastle)) {
      expectItem(name + "_sliced");
    }
    if (item->get<Tool>()) expectSound(name);
    if (item->get<VehicleBase>()) expectResource("VehicleSounds/soundEngine_" + name);
    if (const auto* figure = item->get<Character>();
        figure && figure->characterType == Character::CharacterType::animal) {
      expectSound(name);
    }
    if (const auto* laptop = item->get<Laptop>()) {
      for (const Object* screen : laptop->screens) expectItem("printout_" + screen->name());
    }
  }
}

TEST_F(ShippedContent, NoRecordCanMistakeOneSiblingForAnother) {
  const auto expectApart = [this](const auto& siblings, const ItemBase& owner) {
    for (const Component* a : siblings) {
      for (const Component* b : siblings) {
        // Comparing addresses takes each pair once and never a thing with itself.
        if (a < b && samePosition(a->object()->localPosition(), b->object()->localPosition())) {
          faults.insert(fmt::format("{} and {} of {} have one position", a->name(), b->name(), owner.name()));
        }
      }
    }
  };
  for (ItemBase* item : allItemTemplates()) {
    std::vector<Container*> containers = item->object()->allBelow<Container>();
    // The search also reaches the containers of items that lie inside this one. They are dropped
    // here, because they are compared when their own item has its turn.
    std::erase_if(containers, [item](const Container* container) { return container->itemBase != item; });
    // A country's own containers are found by their order.
    if (!item->get<Country>()) expectApart(containers, *item);
    for (const Container* container : containers) {
      std::vector<const ItemBase*> fixed;
      for (const Object* child : container->object()->children()) {
        const auto* held = child->get<ItemBase>();
        if (held && held->state == ItemBase::State::Static) fixed.push_back(held);
      }
      expectApart(fixed, *item);
    }
  }
}

TEST_F(ShippedContent, TouchAreasAreBigEnoughForASmallFinger) {
  // A side of 1.25 still passes when rounding leaves it slightly short.
  constexpr float least = 1.249F;
  for (ItemBase* item : allItemTemplates()) {
    for (const Collider* collider : item->object()->allBelow<Collider>()) {
      const auto* trigger = collider->get<TouchTrigger>();
      // A front wall only redirects a touch, and tools find fixed things by triggers that no finger needs.
      const bool touchable =
          (trigger && trigger->triggerType == TouchTrigger::TriggerType::back && item->get<PortableItem>()) ||
          collider->get<SwitchBase>() || collider->get<DoorLeaf>() || collider->get<Lamp>();
      const Vec2 size = collider->bounds().size();
      // A collider is found from every item around it, so only the nearest one reports it. The
      // shorter side decides: 3 by 1.2 is a fault.
      if (touchable && collider->object()->getAbove<ItemBase>() == item && std::min(size.x, size.y) < least) {
        faults.insert(fmt::format("{}/{} is {:.2f} by {:.2f}", item->name(), collider->name(), size.x, size.y));
      }
    }
  }
}

}  // namespace
}  // namespace ringland
