// How an item learns what it is, and how a tap reaches its prop.
#include "world/ItemDispatch.h"

#include "interaction/Touchmanager.h"
#include "props/BodyParts.h"
#include "props/Character.h"
#include "props/Cooking.h"
#include "props/DrawingBoard.h"
#include "props/Fire.h"
#include "props/Gadgets.h"
#include "props/Liquids.h"
#include "props/Mixers.h"
#include "props/Money.h"
#include "props/Music.h"
#include "props/Painting.h"
#include "props/Plants.h"
#include "props/Sand.h"
#include "props/ShootingGallery.h"
#include "props/SnackMachines.h"
#include "props/Toys.h"
#include "props/Trees.h"
#include "props/TwoImageProps.h"
#include "vehicles/Crane.h"
#include "vehicles/Rides.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/WheelWorkshop.h"
#include "world/Container.h"
#include "world/ItemBases.h"

namespace ringland {
namespace {

/// Sets the reference, if any, whose class is exactly that of `extension`: a tree is not registered as a plant.
template <class... Classes>
void registerExactly(ItemBase* extension, Ref<Classes>&... references) {
  // A reference is written on a match and otherwise left alone, so registering a second extension
  // keeps what the first one set. The extension is used unchecked and must not be null.
  const auto offer = [extension]<class T>(Ref<T>& reference) {
    if (extension->isExactly<T>()) reference = extension->get<T>();
  };
  (offer(references), ...);
}

/// The classes that either registration takes.
void registerShared(ItemBase& item, ItemBase* extension) {
  // Both InitExtesion and registerPortable end here. A class listed here needs no entry in either
  // of their own lists.
  registerExactly(extension, item.liquidContainer, item.vinylplayer, item.monkey, item.chairDentist, item.carvingPlace,
                  item.mural, item.sandcastleSlice);
}

// A template, because each machine class brings its own FillLevel. A null bowl is allowed and
// counts as empty; the machine then starts if its fill level is full.
template <class Machine>
void startIfLoaded(Machine* machine, const Container* bowl) {
  if ((bowl && !bowl->items.empty()) || machine->fillLevel == Machine::FillLevel::full) machine->StartMixer();
}

void tapMixers(ItemBase& item) {
  // This mixer has its bowl among the item's own containers, and the first one is taken. The other
  // machines point to their bowl themselves.
  if (item.mixer) startIfLoaded(item.mixer.get(), item.containerList.empty() ? nullptr : item.containerList[0].get());
  if (item.cocktailMixer) startIfLoaded(item.cocktailMixer.get(), item.cocktailMixer->bowl);
  if (item.concreteMixer) startIfLoaded(item.concreteMixer.get(), item.concreteMixer->bowl);
  if (item.cocoaMachine) startIfLoaded(item.cocoaMachine.get(), item.cocoaMachine->bowl);
}

// The trigger names tell in which state a trigger works: CurtainOpenTrigger closes an open curtain
// and does nothing to a closed one, and CurtainCloseTrigger does the reverse. One tap carries one
// name, so it can't close the curtain and open it again in the same call.
void tapShootingBar(ShootingBar& bar, std::string_view trigger) {
  if (trigger == "ButtonTrigger") bar.shootingBarON ? bar.stopMoving() : bar.startMoving();
  if (trigger == "CurtainOpenTrigger" && bar.curtainOpen) bar.CurtainClose();
  if (trigger == "CurtainCloseTrigger" && !bar.curtainOpen) bar.CurtainOpen();
}

void tapFrozenYoghurt(FrozenYoghurt& machine, std::string_view trigger) {
  if (trigger == "handleTrigger") machine.addYoghurt();
  if (trigger == "colorTrigger") machine.addColor();
  if (trigger == "chocoTrigger") machine.addChoco();
  if (trigger == "starsTrigger") machine.addStars();
}

}  // namespace

// A null extension is accepted and changes nothing, unlike in registerPortable, which uses its
// extension without a check.
void ItemBase::InitExtesion(ItemBase* extension) {
  if (!extension) return;
  registerExactly(extension, fire, hole, cannonTube, plant, seedBag, chainSaw, tree, field, waterTap, oven, sink,
                  burgerstove);
  registerShared(*this, extension);
}

void registerPortable(PortableItem& item, PortableItem* extension) {
  // These four are asked for with get and not by exact class, so a Tool is entered both as
  // rotatableItem and as tool. They are assigned even when the answer is null, so a later call
  // with another extension replaces them, while the exact references below keep their value unless
  // they match.
  item.vehicleBase = extension->get<VehicleBase>();
  item.rotatableItem = extension->get<RotatableItem>();
  item.tool = extension->get<Tool>();
  item.character = extension->get<Character>();
  // Only the gadgets built on it switch; a plain one has nothing to switch.
  if (!extension->isExactly<ActivatableItem>()) item.activatableItem = item.get<ActivatableItem>();
  registerExactly(extension, item.glasses, item.topCover, item.chicken, item.mixer, item.cocktailMixer,
                  item.concreteMixer, item.interactiveContainer, item.cup, item.paintBrush, item.paintcan, item.knife,
                  item.toothbrush, item.rollingPin, item.treasureMap, item.towel, item.grill, item.grillStuff,
                  item.wheelItem, item.money, item.popcorn_machine, item.cargo, item.ferriswheel, item.shootingBar,
                  item.sandTool, item.greenScreen, item.frozenYoghurt, item.pourLiquid, item.crayon, item.book,
                  item.suitcase, item.carvingKnife, item.paintBrushMexico, item.cocoaMachine, item.activeHandItem);
  registerShared(item, extension);
}

// Stores the trigger and the local position before any prop reacts, so that a prop which moves the
// item can't spoil the remembered place. The checks that follow are independent of each other: an
// item with several references set sets off each of those props, in this order.
void ItemBase::OnStartTouch(const std::string& triggerName) {
  touchTriggerName = triggerName;
  lastItemPosition = object()->localPosition();

  if (cannonTube) cannonTube->Shoot();
  if (waterTap) waterTap->OnClick();
  // A tap on one of these two is also reported to the Touchmanager, provided that one exists.
  if ((cannonTube || waterTap) && Touchmanager::instance) Touchmanager::instance->clickedItem = this;
  tapMixers(*this);
  if (oven) oven->TogglePlates();
  if (sink) sink->OnClick();
  if (popcorn_machine) popcorn_machine->InstPopcorn();
  if (ferriswheel) ferriswheel->OnClickButton();
  // The shooting bar and the frozen yoghurt machine have several triggers and are handed the name.
  // The other props are called without it.
  if (shootingBar) tapShootingBar(*shootingBar, triggerName);
  if (greenScreen) greenScreen->changeBackground();
  if (frozenYoghurt) tapFrozenYoghurt(*frozenYoghurt, triggerName);
  if (pourLiquid) pourLiquid->Pour();
  if (burgerstove) burgerstove->TogglePlates();
  if (crayon) crayon->activate();
  if (vinylplayer) vinylplayer->activatePlayer();
  if (monkey) monkey->Move();
  if (chairDentist) chairDentist->MoveSeat();
}

}  // namespace ringland
