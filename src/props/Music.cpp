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

void musicDisc::onFirstFrame() { discColor = spriterenderer->color; }

bool musicDisc::GetVariante(Variante variante) const {
  const int wanted = static_cast<int>(variante);
  return (static_cast<int>(variants) & wanted) == wanted;
}

std::string musicDisc::RecordName() const {
  using enum Variante;
  for (const Variante colour : {yellow, pink, blue, green, purple}) {
    if (GetVariante(colour)) return "vinylrecord_" + std::string(enumName(colour));
  }
  return "vinylrecord_orange";
}

void Vinylplayer::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("musicLoop", musicLoop)("particle", particle)("container", container)("turntable", turntable);
  fields("spriterenderer", spriterenderer);
}

void Vinylplayer::update() {
  if (hasRecord || !container) return;
  ItemBase* record = NextRecord();
  if (const auto* disc = record ? record->get<musicDisc>() : nullptr) TakeIn(*record, *disc);
}

ItemBase* Vinylplayer::NextRecord() {
  if (turntable && !turntable->items.empty()) return turntable->GetItemByFeature(Features::musicdisc);
  if (!std::exchange(lookedAtSlot, true)) lying.assign(container->items.begin(), container->items.end());
  std::erase_if(lying, [this](const ItemBase* record) { return !container->Holds(record); });
  std::vector<ItemBase*> dropped;
  for (ItemBase* item : container->items) {
    if (item && std::ranges::count(lying, item, &Ref<ItemBase>::get) == 0) dropped.push_back(item);
  }
  // Two dropped at once are left alone.
  return dropped.size() == 1 && dropped[0]->GetFeature(Features::musicdisc) ? dropped[0] : nullptr;
}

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
  constexpr float ejectedFrom = 0.5F;

  if (!hasRecord) return;
  musicLoop->stop();
  particle->stop();
  spriterenderer->setEnabled(false);

  // It lies in the slot, as the child sees it, but is not played again until it has been taken away.
  ItemBase* record = makeItemIn(container, recordName);
  if (!record) return;
  Container* keeper = turntable ? turntable.get() : container.get();
  std::erase(keeper->containerData->items, recordData);
  recordData.reset();
  // A tap stops the music: a record laid on the slot while this one played waits there too, until it is put in again.
  for (ItemBase* waiting : container->items) {
    if (waiting && std::ranges::count(lying, waiting, &Ref<ItemBase>::get) == 0) lying.emplace_back(waiting);
  }
  const float rest = record->object()->localPosition().y;
  record->object()->setLocalY(rest + ejectedFrom);
  tween(record).moveLocalY(rest, 0.75s).ease(Ease::outBounce);
  hasRecord = false;
}

}  // namespace ringland
