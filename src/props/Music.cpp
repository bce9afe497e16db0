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
  fields("musicLoop", musicLoop)("particle", particle)("container", container)("spriterenderer", spriterenderer);
}

void Vinylplayer::update() {
  if (hasRecord || !container || container->items.size() != 1) return;
  const ItemBase* record = container->GetItemByFeature(Features::musicdisc);
  if (const auto* disc = record ? record->get<musicDisc>() : nullptr) TakeIn(*record, *disc);
}

void Vinylplayer::TakeIn(const ItemBase& record, const musicDisc& disc) {
  hasRecord = true;
  recordName = disc.RecordName();
  recordData = record.itemData;
  musicLoop->clip = disc.audioClip->clip;
  spriterenderer->color = disc.discColor;
  spriterenderer->setEnabled(true);

  container->RemoveAllItemsByFeature(Features::musicdisc);
  // The saved world keeps it in the slot, or leaving while it plays would lose it for good.
  container->containerData->items.push_back(recordData);

  musicLoop->play();
  particle->play();
}

void Vinylplayer::activatePlayer() {
  constexpr Vec3 ejectedTo{0, 0.5F, 0};

  if (!hasRecord) return;
  musicLoop->stop();
  particle->stop();
  spriterenderer->setEnabled(false);

  // It stays off the slot's list, from where it would be taken in again.
  ItemBase* record = makeLooseItem(container, recordName, ejectedTo);
  if (!record) return;
  record->itemData = std::move(recordData);
  record->parentContainer = container;
  tween(record).moveLocalY(0, 0.75s).ease(Ease::outBounce);
  hasRecord = false;
}

}  // namespace ringland
