#pragma once

#include "interaction/SwitchBase.h"
#include "world/ItemBases.h"

namespace ringland {

class Collider;

/// A cash register: every press makes it hop and show another price.
class Cash : public SwitchBase {
 public:
  Ref<AudioSource> audioSource;
  std::vector<Ref<Object>> numbers;  ///< One display for each price.
  Ref<ParticleSystem> particle;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void SetPrice();

 private:
  void Hop();

  int lastPriceID = 0;
  float defaultPos = 0;
};

/// Pushes a bank note out. The notes wait far below the machine, out of sight.
class CashPoint : public SwitchBase {
 public:
  Ref<Container> moneyHolder;
  Ref<AudioSource> sound;
  Ref<Object> Display, DisplayRed;
  Ref<ParticleSystem> empty;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void update() override;
  void OnClick();
};

/// Rolls a ticket out. The tickets wait far below the machine, out of sight.
class TicketPoint : public SwitchBase {
 public:
  Ref<Container> ticketHolder;
  Ref<AudioSource> soundTicket, soundEmpty, soundLaugh;
  Ref<ParticleSystem> empty;
  Ref<Object> button;
  Ref<Collider> trigger;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void OnClick();

 private:
  void RollOut(ItemBase* ticket);
};

/// Every tap shows its next screen.
class Laptop : public ActivatableItem {
 public:
  /// The template of the printout of the screen that was shown last, on any laptop.
  static inline std::string currenScreenName;

  std::vector<Ref<Object>> screens;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void Activate() override { ToggleScreen(); }
  void Deactivate() override { ToggleScreen(); }
  void ToggleScreen();

 private:
  void OfferScreenToPrinters() const;

  std::size_t counter = 0;
};

/// Every tap prints the laptop's screen, as long as there is paper in the tray.
class Printer : public ActivatableItem {
 public:
  Ref<Container> paperContainer, pullout;

  void describe(Fields& fields) override;
  void Activate() override { Print(); }
  void Deactivate() override { Print(); }
  void Print();
};

}  // namespace ringland
