/*
 * Turns raw food into prepared food, by making the finished item by name and putting it where the
 * raw one lay, or, on the grill, by fading in further layers of the same item. The oven holds most
 * of the state: closing its door leads from CheckOven through StartBake to StopBake, and what the
 * check found stays in member fields until then. The hob instead looks its pans up afresh when the
 * cooking time is over. Cakes and meals from either way come out through Serve.
 */
#include "props/Cooking.h"

#include <utility>

#include "platform/Backwards.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "props/Liquids.h"
#include "sound/SoundFX.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {

RINGLAND_COMPONENT(Dough);
RINGLAND_COMPONENT(RollingPin);
RINGLAND_COMPONENT(Knife);
RINGLAND_COMPONENT(burgerStove);
RINGLAND_COMPONENT(Oven);
RINGLAND_COMPONENT(CakePan);
RINGLAND_COMPONENT(Grill);
RINGLAND_COMPONENT(GrillStuff);

namespace {

using Features = ItemBase::Features;

struct DoughShape {
  std::string_view rolled, baked;
};

// Names the items to make next, not the present one: a dough in state bread rolls into
// "dough_baguette" but bakes into "toast".
DoughShape shapeOf(const Dough& dough) {
  if (dough.doughState == Dough::DoughState::baguette) return {"dough_croissant", "baguette"};
  if (dough.doughState == Dough::DoughState::croissant) return {"dough", "croissant"};
  return {"dough_baguette", "toast"};
}

/// Neither in another finger's grip, nor behind a door, nor in a running mixer.
bool withinReach(const ItemBase* item) { return restingPlace(item) && item->enable; }

/// The inside of a tray, pan or pot; null for anything else.
Container* insideOf(const ItemBase* pan) {
  // The first container counts as the inside, so the order of containerList matters for anything
  // fireproof.
  return pan && pan->GetFeature(Features::fireProof) && !pan->containerList.empty() ? pan->containerList.front().get()
                                                                                    : nullptr;
}

ItemBase* vegetableIn(const Container* container) {
  ItemBase* whole = container->GetItemByFeature(Features::vegetable);
  return whole ? whole : container->GetItemByFeature(Features::slicedVegetable);
}

// Cancelling first matters when a fade-out is still running, because its last step would hide the
// picture again. The renderers are made transparent before the object is switched on, so that it
// does not flash up at full strength.
void fadeIn(Object* picture, Seconds time) {
  if (!picture) return;
  cancelTweens(picture);
  for (SpriteRenderer* renderer : picture->allBelow<SpriteRenderer>()) renderer->color.a = 0;
  picture->setActive(true);
  tween(picture).alpha(1, time);
}

void startSteam(const ItemBase* product) {
  if (!product->portableItem) return;
  if (const Object* steam = product->portableItem->spriteHolder->child("steam_pancake")) {
    play(steam->get<ParticleSystem>());
  }
}

}  // namespace

void Dough::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("doughState", doughState)("particle", particle);
}

void Dough::Spwan() {
  constexpr Seconds entrance{0.4F};

  isEnable = false;
  play(particle);
  object()->setLocalScale({0, 1});
  tween(this).scaleX(1, entrance).ease(Ease::outBack);
  // Not at the tween's end: picking the dough up cancels that, and it could never be rolled again.
  invokeAfter(entrance, [this] { isEnable = true; });
}

void RollingPin::describe(Fields& fields) {
  Tool::describe(fields);
  fields("rayTransforms", rayTransforms)("particle", particle);
}

void RollingPin::StartRoll(Dough* dough) {
  if (!withinReach(dough)) return;
  play(particle);
  if (auto* rolled = dynamic_cast<Dough*>(replaceItem(dough, shapeOf(*dough).rolled))) rolled->Spwan();
}

void RollingPin::StopRoll() { stop(particle); }

// Does nothing unless the knife is at rest, so a second touch cannot begin another cut over a
// running one.
void Knife::StartCut(ItemBase* itemBase) {
  constexpr Work chopping{{0, -0.1F}, 0.3s, "knifeCut"};

  if (knifeState != KnifeState::rest || !withinReach(itemBase) || !itemBase->portableItem) return;
  sliceCounter = itemBase->portableItem->sliceCount;
  knifeState = KnifeState::cutting;
  BeginWork(itemBase, chopping, [this] { SetSlices(); });
}

// Asks for sliceCounter items, but leaves out those that could not be made, so the result may be
// shorter or empty. A target named "carrot" gives items named "carrot_sliced".
std::vector<ItemBase*> Knife::MakeSlices() {
  std::vector<ItemBase*> slices;
  for (int i = 0; i < sliceCounter; ++i) {
    burst("Eat", position());
    if (ItemBase* slice = makeItem(targetItem->name() + "_sliced")) slices.push_back(slice);
  }
  return slices;
}

void Knife::SetSlices() {
  constexpr Vec3 firstOffset{-0.25F, 0, 0};
  constexpr Vec3 spacing{0.25F, -0.06F, 0};

  // The target may have been picked up or shut away while the knife was chopping, so its reach is
  // tested again.
  if (!withinReach(targetItem)) return StopCut();
  knifeState = KnifeState::finished;
  playWorldSound("knifeFinish");
  // The slices are made while the whole item still exists: they take their name from it, and it
  // must stay where it is if there are none.
  const std::vector<ItemBase*> slices = MakeSlices();
  if (slices.empty()) return;

  // Container and place are read before the item is removed and consumed, because the slices
  // inherit both.
  Container* container = targetItem->parentContainer;
  Vec3 place = targetItem->position() + firstOffset;
  container->RemoveItem(targetItem);
  consumeItem(targetItem);
  // With the target at x 2 and y 1, three slices lie at (1.75, 1), (2, 0.94) and (2.25, 0.88).
  for (ItemBase* slice : slices) {
    slice->object()->setPosition(place);
    settleItem(slice, container);
    popIn(slice);
    place += spacing;
  }
  StopCut();
}

void Stove::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("plates", plates)("plateParticle", plateParticle);
}

void Stove::onCreate() {
  ItemBase::onCreate();
  InitExtesion(this);
  setActive(plates, false);
}

// The new state is set before the pictures follow. When switched off, the plates are hidden only
// after the fade of half a second; switching on again within that time cancels the hiding through
// fadeIn.
void Stove::SwitchPlates() {
  constexpr Seconds fade{0.5F};

  plateState = plateState == PlateState::on ? PlateState::off : PlateState::on;
  if (plateState == PlateState::on) {
    fadeIn(plates, fade);
    play(plateParticle);
  } else {
    cancelTweens(plates);
    tween(plates).alpha(0, fade).then([this] { setActive(plates, false); });
    stop(plateParticle);
  }
}

void Oven::describe(Fields& fields) {
  Stove::describe(fields);
  fields("ovenContainer", ovenContainer)("glow", glow)("cookingPlates", cookingPlates);
}

void Oven::onCreate() {
  Stove::onCreate();
  setActive(glow, false);
}

// Looks from the last item to the first and bakes just the first match, either a loose dough or a
// tray with something to bake.
void Oven::CheckOven() {
  ovenContent = nullptr;
  for (ItemBase* item : backwards(ovenContainer->items)) {
    // Overwritten for each item looked at, so it is null when a tray is chosen. StopBake tells the
    // two cases apart by this.
    dough = dynamic_cast<Dough*>(item);
    if (dough || CheckTray(item)) return StartBake();
  }
}

// Leaves its findings in pastry and vegetable, from which ProductFor later picks the product. When
// it fails, ovenContent keeps its former value.
bool Oven::CheckTray(ItemBase* tray) {
  const Container* inside = insideOf(tray);
  if (!inside) return false;
  pastry = inside->GetItemByFeature(Features::dough);
  vegetable = vegetableIn(inside);
  if (!pastry && !vegetable) return false;
  ovenContent = tray;
  return true;
}

void Oven::StartBake() {
  fadeIn(glow, 1s);
  // Drops a timer that is still running, so that starting twice gives one product, four seconds
  // after the latest start.
  baking.cancel();
  baking = after(4s, this, [this] { StopBake(); });
}

// The time baked so far is lost: a door opened after three seconds means four full seconds once it
// is closed on the same content.
void Oven::PauseBake() {
  cancelTweens(glow);
  baking.cancel();
  setActive(glow, false);
}

void Oven::StopBake() {
  if (dough) {
    AddBread();
    setActive(glow, false);
  } else if (CheckTray(ovenContent)) {  // Again: what lies on the tray may have changed.
    // Cannot be null here, as CheckTray has just succeeded on the same tray.
    Container* tray = insideOf(ovenContent);
    tray->RemoveAllItemsByFeature(Features::food);
    AddNewItem(tray, false);
  }
}

void Oven::AddBread() {
  // Like all else behind the door, it cannot be taken until that opens.
  if (ItemBase* bread = makeItemIn(ovenContainer, shapeOf(*dough).baked)) bread->enable = false;
  // The dough goes after the bread has been made, because its state decides which bread that is.
  ovenContainer->RemoveItem(dough);
  consumeItem(dough);
}

// Pastry wins over vegetables. Without pastry a vegetable gives "meal", and with neither the name
// is empty, which makes Serve do nothing.
std::string Oven::ProductFor(const Container* container) const {
  if (!pastry) return vegetable ? "meal" : "";
  const auto* pan = container->itemBase->get<CakePan>();
  return pan ? pan->GetContentName() : "cake";
}

// Relies on pastry and vegetable as CheckTray last set them, so a check has to come first.
void Oven::AddNewItem(Container* container, bool enableProduct) {
  Serve(container, ProductFor(container), enableProduct);
}

void Oven::Serve(Container* container, const std::string& productName, bool enableProduct) {
  ItemBase* product = productName.empty() ? nullptr : makeItemIn(container, productName);
  if (!product) return;
  playWorldSound("bing");
  startSteam(product);
  container->SetToContainerBorder(product);
  product->SetItemData();
  // While this is false, withinReach refuses the product, so it can be neither rolled nor cut.
  product->enable = enableProduct;
  popIn(product);
}

void Oven::TogglePlates() {
  SwitchPlates();
  if (plateState == PlateState::on) {
    CheckCookingPlates();
  } else {
    InterruptCooking();
  }
}

// A pan holding a baking ingredient is left out even if it also holds food. Each item returned has
// an inside, so StopCook can use insideOf without a test.
std::vector<ItemBase*> Oven::PansToCook() const {
  std::vector<ItemBase*> pans;
  for (const Container* plate : backwards(cookingPlates)) {
    for (ItemBase* item : backwards(plate->items)) {
      const Container* inside = insideOf(item);
      if (!inside || inside->GetItemByFeature(Features::bakingIngredient)) continue;
      if (vegetableIn(inside) || inside->GetItemByFeature(Features::food)) pans.push_back(item);
    }
  }
  return pans;
}

void Oven::CheckCookingPlates() {
  if (plateState == PlateState::on && !PansToCook().empty()) StartCook();
}

void Oven::StartCook() {
  // A call during cooking does not restart the timer. A pan added after two seconds is therefore
  // done half a second later, together with the others.
  if (!std::exchange(isCooking, true)) cooking = after(2.5s, this, [this] { StopCook(); });
}

void Oven::InterruptCooking() {
  if (std::exchange(isCooking, false)) cooking.cancel();
}

void Oven::StopCook() {
  // What lies in a pan now, not what the last check of either machine found.
  for (const ItemBase* pan : PansToCook()) {
    insideOf(pan)->RemoveAllItemsByFeature(Features::food);
    // Enabled at once, since no door shuts off the hob.
    Serve(insideOf(pan), "meal", true);
    if (pan->liquidContainer) pan->liquidContainer->SetEmty();
  }
  // Only now, or serving the meal would start cooking it again, for ever.
  isCooking = false;
}

void CakePan::describe(Fields& fields) { fields("availableContent", availableContent); }

std::string CakePan::GetContentName() const {
  if (availableContent.empty()) return "cake";
  // Drawn anew on each call, so the same pan can give different products. The empty list is dealt
  // with above, as it has no element to pick.
  return availableContent[Random::integer(0, static_cast<int>(availableContent.size()))];
}

void Grill::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("active", active)("inactive", inactive)("particle", particle);
}

void Grill::StartGrill() {
  FadeTo(true);
  play(particle);
}

void Grill::StopGrill() {
  FadeTo(false);
  stop(particle);
}

// Cross-fades the two pictures. Both running fades are cancelled first, so that a change of mind
// within the two seconds does not leave old and new fades pulling against each other.
void Grill::FadeTo(bool hot) {
  constexpr Seconds fade{2};

  isActive = hot;
  cancelTweens(active);
  cancelTweens(inactive);
  tween(active).alpha(hot ? 1 : 0, fade);
  tween(inactive).alpha(hot ? 0 : 1, fade);
}

void GrillStuff::describe(Fields& fields) {
  RotatableItem::describe(fields);
  fields("spriteRenderers", spriteRenderers);
}

// Food destroyed while sizzling must end the fire sound that it started; otherwise the sound is
// left alone.
void GrillStuff::onDestroy() {
  if (sizzling) StopGrill();
}

void GrillStuff::StartGrill() {
  cancelTweens(currentRenderer);
  // Index 0 is the raw picture, which stays as it is.
  counter = 1;
  sizzling = true;
  playWorldSound("fire");
  Grilling();
}

// Fades in one layer and calls itself for the next. With three pictures, layers 1 and 2 take four
// seconds each and the grilling stops after eight; with one picture or none it stops at once.
void GrillStuff::Grilling() {
  constexpr Seconds timePerLayer{4};

  if (counter >= spriteRenderers.size()) return StopGrill();
  currentRenderer = spriteRenderers[counter];
  tween(currentRenderer)
      .value(0, 1, timePerLayer, [this](float alpha) { currentRenderer->color.a = alpha; })
      .then([this] {
        ++counter;
        Grilling();
      });
}

void GrillStuff::StopGrill() {
  // Also drops the step that would go on to the next layer, so the browning halts where it is.
  cancelTweens(currentRenderer);
  sizzling = false;
  stopWorldSound("fire");
}

}  // namespace ringland
