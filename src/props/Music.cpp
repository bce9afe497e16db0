/*
 * Rings bells, runs a music box and plays records that are laid on a player. The record player
 * works from its frame update: it tidies the lid, looks for the next record and, when none is
 * playing, swallows it through TakeIn. From then on the item is gone, and hasRecord, recordName
 * and recordData stand for it. A tap goes to activatePlayer, which stops the music, has GiveBack
 * make a new item from the kept name, and then starts the record that was waiting, if there was
 * one.
 */
#include "props/Music.h"

#include "persistence/Records.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {

RINGLAND_COMPONENT(MusicMachine);
RINGLAND_COMPONENT(BellKitchen);
RINGLAND_COMPONENT(DoorBell);
RINGLAND_COMPONENT(SwitchSilverBell);
RINGLAND_COMPONENT(musicDisc);
RINGLAND_COMPONENT(Vinylplayer);

void MusicMachine::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("defaultState", defaultState)("musicLoop", musicLoop)("particle", particle);
}

// Activate() here only starts sound and particles, so the two toggle states are set by hand.
// Otherwise the machine would play while still counting as off.
void MusicMachine::onFirstFrame() {
  CheckLifeBelt();
  if (defaultState == DefaultState::off) return;
  toggleState = lastToggleState = ToggleState::on;
  Activate();
}

void MusicMachine::Activate() {
  musicLoop->play();
  particle->play();
}

void MusicMachine::Deactivate() {
  musicLoop->stop();
  particle->stop();
}

void BellKitchen::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("audioSource", audioSource);
}

void BellKitchen::Activate() { audioSource->play(); }

void DoorBell::describe(Fields& fields) {
  SwitchBase::describe(fields);
  fields("audioSource", audioSource);
}

void DoorBell::onFirstFrame() {
  callback = [this] { OnClick(); };
}

void DoorBell::OnClick() { audioSource->play(); }

void SwitchSilverBell::describe(Fields& fields) {
  SwitchBase::describe(fields);
  fields("audioSource", audioSource)("particle", particle);
}

void SwitchSilverBell::onFirstFrame() {
  callback = [this] { OnClick(); };
}

void SwitchSilverBell::OnClick() {
  audioSource->play();
  particle->play();
}

void musicDisc::describe(Fields& fields) {
  fields("audioClip", audioClip)("spriterenderer", spriterenderer)("variants", variants);
}

// Read once the sprite is there; TakeIn copies this colour onto the turntable's picture.
void musicDisc::onFirstFrame() { discColor = spriterenderer->color; }

// The variants are bits, and every wanted bit must be set. With variants 5 (pink and yellow),
// yellow gives 5 & 4 == 4 and is true, while blue gives 5 & 2 == 0 and is false.
bool musicDisc::GetVariante(Variante variante) const {
  const int wanted = static_cast<int>(variante);
  return (static_cast<int>(variants) & wanted) == wanted;
}

// The order of the list decides for a disc of several colours: variants 3 (pink and blue) fails on
// yellow and then stops at pink. Orange is never tested, as it shares the last line with a disc
// that has no colour at all.
std::string musicDisc::RecordName() const {
  using enum Variante;
  for (const Variante colour : {yellow, pink, blue, green, purple}) {
    if (GetVariante(colour)) return "vinylrecord_" + std::string(enumName(colour));
  }
  return "vinylrecord_orange";
}

void Vinylplayer::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("musicLoop", musicLoop)("particle", particle)("container", container)("rest", rest)("turntable", turntable);
  fields("spriterenderer", spriterenderer)("spread", spread);
}

void Vinylplayer::onFirstFrame() {
  PortableItem::onFirstFrame();
  if (!container) return;
  // Has to be read before the first LimitSlot, which overwrites maxContentNumber with a changing
  // limit.
  lidRoom = container->maxContentNumber;
  // Older worlds kept a given-back record in the slot. Alone there, with none playing, it was given back, not laid in.
  const bool playing = turntable && !turntable->items.empty();
  const auto& laid = container->items;
  if (rest && rest->items.empty() && !playing && laid.size() == 1 && laid[0] && laid[0]->get<musicDisc>()) {
    ItemBase* record = laid[0];
    settleItem(record, rest);
    record->SetItemData();
  }
}

// The lid is limited and tidied even while a record plays, because another may be waiting there.
// Only the search for a new record stops at hasRecord.
void Vinylplayer::update() {
  if (!container) return;
  LimitSlot();
  SpreadRecords();
  if (hasRecord) return;
  ItemBase* record = NextRecord();
  if (const auto* disc = record ? record->get<musicDisc>() : nullptr) TakeIn(*record, *disc);
}

// The turntable goes first: an item found there was playing when the world was saved, and takes up
// its tune again before the slot is looked at.
ItemBase* Vinylplayer::NextRecord() const {
  if (turntable && !turntable->items.empty()) return turntable->GetItemByFeature(Features::musicdisc);
  // Two laid in at once are left alone.
  const auto& laid = container->items;
  return laid.size() == 1 && laid[0] && laid[0]->GetFeature(Features::musicdisc) ? laid[0].get() : nullptr;
}

void Vinylplayer::LimitSlot() {
  if (lidRoom < 1 || !rest) return;
  // While one plays, one more may wait for its turn: two waiting would both be left alone at the tap.
  const int room = hasRecord ? 1 : lidRoom - static_cast<int>(std::ssize(rest->items));
  // With room for 2 and one given-back record, the slot takes 2 - 1 = 1. With two given back the
  // sum is 0, and the limit is still held at 1.
  container->maxContentNumber = std::max(room, 1);
}

// Gathers what lies in both places and acts only on exactly two records; a single one stays where
// it was put.
void Vinylplayer::SpreadRecords() {
  constexpr auto slide = 0.25s;

  std::vector<ItemBase*> onLid;
  for (Container* place : {rest.get(), container.get()}) {
    if (!place) continue;
    for (ItemBase* record : place->items) {
      if (record && record->parentContainer == place) onLid.push_back(record);
    }
  }
  if (onLid.size() != 2) return;
  // Each keeps its side: the one farther left goes left.
  if (onLid[0]->position().x > onLid[1]->position().x) std::swap(onLid[0], onLid[1]);
  const Object* lid = container->object();
  for (int side = 0; side < 2; ++side) {
    ItemBase* record = onLid[side];
    // The rest and the slot may have different origins, so the wanted place is worked out on the
    // lid, turned into a world x, and then into the local x of the record's own container. A
    // spread of 0.6 puts the two 1.2 apart on the lid.
    const float wanted = lid->pose().apply(Vec3(side == 0 ? -spread : spread, 0, 0)).x;
    const Object* place = record->parentContainer->object();
    const float x = place->pose().unapply(Vec3(wanted, 0, 0)).x;
    // This runs every frame, so a record that is sliding or already within 0.001 of its place is
    // passed over. Without that the tween and the saving would start anew each time.
    if (isTweening(record) || std::abs(record->object()->localPosition().x - x) < 1e-3F) continue;
    record->targetPosition.x = x;
    record->SetItemData();
    tween(record).moveLocalX(x, slide).ease(Ease::outCubic);
  }
}

// Everything needed from the item and its disc is copied before consumeItem, as neither may be
// used after it. The shared pointer keeps the item data alive for the file.
void Vinylplayer::TakeIn(ItemBase& record, const musicDisc& disc) {
  hasRecord = true;
  recordName = disc.RecordName();
  recordData = record.itemData;
  musicLoop->clip = disc.audioClip->clip;
  spriterenderer->color = disc.discColor;
  spriterenderer->setEnabled(true);

  Container* from = record.parentContainer;
  if (from) from->RemoveItemFormListAndData(&record);
  consumeItem(&record);
  // The saved world keeps it on the turntable, or leaving while it plays would lose it for good.
  Container* keeper = turntable ? turntable.get() : container.get();
  keeper->containerData->items.push_back(recordData);

  musicLoop->play();
  particle->play();
}

void Vinylplayer::activatePlayer() {
  // Without a playing record a tap does nothing; laying one in is what starts the music.
  if (!hasRecord) return;
  // A record laid on the slot while this one played comes next.
  ItemBase* next = turntable && !turntable->items.empty() ? nullptr : NextRecord();
  const auto* nextDisc = next ? next->get<musicDisc>() : nullptr;

  musicLoop->stop();
  particle->stop();
  spriterenderer->setEnabled(false);
  // If no item could be made, hasRecord and the entry on file stay as they are, so the record is
  // not lost and a later tap tries again.
  if (!GiveBack()) return;
  Container* keeper = turntable ? turntable.get() : container.get();
  std::erase(keeper->containerData->items, recordData);
  recordData.reset();
  hasRecord = false;
  if (nextDisc) TakeIn(*next, *nextDisc);
}

// Picks one of three places: the rest when the lid has room, the floor when it has not, or the
// slot itself when the player has no rest. Returns null when there is no floor or no item could be
// made.
ItemBase* Vinylplayer::GiveBack() {
  constexpr float ejectedFrom = 0.5F;
  constexpr float inFront = 0.4F;

  // The one waiting in the slot is about to be played, and leaves its place to the one given back.
  const auto laid = std::ssize(container->items);
  const auto leaving = laid == 1 && NextRecord() ? 1 : 0;
  // With lidRoom 2, a single waiting record counts as 1 - 1 = 0 and leaves room. Two laid records
  // give no next one, so 2 - 0 < 2 fails and the record goes to the floor.
  const bool room = rest && std::ssize(rest->items) < std::max(rest->maxContentNumber, 1) && laid - leaving < lidRoom;
  Container* onto = rest ? rest.get() : container.get();
  Vec3 drop{0, ejectedFrom, 0};
  Vec3 foot = position() - Vec3(0, inFront, 0);
  if (rest && !room) {
    // It falls from the lid to the player's foot, beside any record given back there before.
    onto = floorAt(foot);
    if (!onto) return nullptr;
    foot.x = FreePlaceAtFoot(*onto, foot);
    // Both points are turned into the floor's own space, so that drop.y is the height of the slot
    // above the foot in the units that setLocalY takes.
    drop = onto->object()->pose().unapply(container->position()) - onto->object()->pose().unapply(foot);
    drop.x = 0;
  }
  ItemBase* record = rest && !room ? makeItemAt(onto, recordName, foot) : makeItemIn(onto, recordName);
  if (!record) return nullptr;
  // The item is made at its final place and only then lifted, so the bounce ends exactly where it
  // was settled.
  const float lying = record->object()->localPosition().y;
  record->object()->setLocalY(lying + drop.y);
  tween(record).moveLocalY(lying, 0.75s).ease(Ease::outBounce);
  return record;
}

// Tries the foot first, then one step left, one step right, and so on up to three steps. With a
// spread of 0.6 the offsets are 0, -1.2, 1.2, -2.4, 2.4, -3.6 and 3.6. If all are taken it returns
// the foot itself, and the records overlap.
float Vinylplayer::FreePlaceAtFoot(const Container& floor, Vec3 foot) const {
  constexpr int farthest = 3;

  // Two records lie side by side on the lid this far apart, and so they do here.
  const float step = 2 * spread;
  const auto taken = [&](float x) {
    return std::ranges::any_of(floor.items, [&](const ItemBase* other) {
      // Only records block a place. The limit of 0.75 steps lets neighbours a full step apart
      // pass: at a step of 1.2 they must be less than 0.9 apart to collide.
      return other && other->get<musicDisc>() && std::abs(other->position().x - x) < 0.75F * step &&
             std::abs(other->position().y - foot.y) < step;
    });
  };
  for (int away = 0; away <= farthest; ++away) {
    for (const int side : {-1, 1}) {
      const float x = foot.x + static_cast<float>(side * away) * step;
      if (!taken(x)) return x;
    }
  }
  return foot.x;
}

}  // namespace ringland
