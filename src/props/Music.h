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
  Ref<Container> container;
  Ref<Container> turntable;            ///< Holds on file the record that plays, while its item is gone.
  Ref<SpriteRenderer> spriterenderer;  ///< The record on the turntable.

  bool hasRecord = false;

  void describe(Fields& fields) override;
  void update() override;
  void activatePlayer();
  /// The name of the record on the turntable, which is kept on file in the slot; empty when there is none.
  std::string_view playingRecord() const { return hasRecord ? std::string_view(recordName) : std::string_view(); }

 private:
  /// A record that was dropped into the slot, or was left on file on the turntable; null when there is none.
  ItemBase* NextRecord();
  void TakeIn(ItemBase& record, const musicDisc& disc);

  // The record item is destroyed while it plays; these two outlast it.
  std::string recordName;
  std::shared_ptr<ItemData> recordData;
  /// In the slot, but not to be played: given back, or lying there when the country was built.
  std::vector<Ref<ItemBase>> lying;
  bool lookedAtSlot = false;
};

}  // namespace ringland
