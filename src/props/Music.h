#pragma once

#include "interaction/SwitchBase.h"
#include "world/ItemBases.h"

namespace ringland {

/// A music box: a tap starts its tune, the next one stops it.
class MusicMachine : public ActivatableItem {
 public:
  enum class DefaultState { off, on };

  DefaultState defaultState = DefaultState::off;
  Ref<AudioSource> musicLoop;
  Ref<ParticleSystem> particle;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void Activate() override;
  void Deactivate() override;
};

/// A counter bell that rings at every tap.
class BellKitchen : public ActivatableItem {
 public:
  Ref<AudioSource> audioSource;

  void describe(Fields& fields) override;
  void Activate() override;
  void Deactivate() override { Activate(); }
};

class DoorBell : public SwitchBase {
 public:
  Ref<AudioSource> audioSource;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void OnClick();
};

/// Rings and sparkles.
class SwitchSilverBell : public SwitchBase {
 public:
  Ref<AudioSource> audioSource;
  Ref<ParticleSystem> particle;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void OnClick();
};

/// What a record item gives the record player: its tune and its colour.
class musicDisc : public Component {
 public:
  enum class Variante { none = 0, pink = 1, blue = 2, yellow = 4, green = 8, purple = 16, orange = 32 };

  Ref<AudioSource> audioClip;
  Ref<SpriteRenderer> spriterenderer;
  Variante variants = Variante::none;
  Color discColor;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  /// Whether it has all of these colours.
  bool GetVariante(Variante variante) const;
  /// The template of a record like this one.
  std::string RecordName() const;
};

/// Swallows the record that is dropped into it and plays it. A tap stops the music and gives the record back.
class Vinylplayer : public PortableItem {
 public:
  Ref<AudioSource> musicLoop;
  Ref<ParticleSystem> particle;
  Ref<Container> container;            ///< Where records are laid to be played.
  Ref<Container> rest;                 ///< Where a record lies that has been given back; it plays once put in again.
  Ref<Container> turntable;            ///< Holds on file the record that plays, while its item is gone.
  Ref<SpriteRenderer> spriterenderer;  ///< The record on the turntable.
  float spread = 0.6F;                 ///< Two records on the lid lie this far on either side of its middle.

  bool hasRecord = false;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void update() override;
  void activatePlayer();
  /// The name of the record that plays, kept on file on the turntable; empty when there is none.
  std::string_view playingRecord() const { return hasRecord ? std::string_view(recordName) : std::string_view(); }

 private:
  /// The one record laid in the slot, or left on file on the turntable; null when there is none.
  ItemBase* NextRecord() const;
  void TakeIn(ItemBase& record, const musicDisc& disc);
  /// Gives the record back onto the lid, or in front of the player when the lid has no room.
  ItemBase* GiveBack();
  /// Where on the floor at the player's foot a record lies clear of those given back there before.
  float FreePlaceAtFoot(const Container& floor, Vec3 foot) const;
  /// The slot takes only as many as the lid has room for beside a given-back record, and one while a record plays.
  void LimitSlot();
  /// Lays the records on the lid side by side, so that each shows.
  void SpreadRecords();

  // The record item is destroyed while it plays; these two outlast it.
  std::string recordName;
  std::shared_ptr<ItemData> recordData;
  int lidRoom = 0;  ///< How many records the lid holds, slot and given back together.
};

}  // namespace ringland
