/*
 * Works the till, the cash and ticket dispensers, the laptop and the printer, each from a tap. The
 * two dispensers share slideOut, which moves the front paper of a holder into view and saves it
 * there. Laptop and printer never meet directly: the laptop writes the name of a printout template
 * into the static currenScreenName, and the printer makes an item from whatever name stands there.
 */
#include "props/Office.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "props/PushButton.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {

RINGLAND_COMPONENT(Cash);
RINGLAND_COMPONENT(CashPoint);
RINGLAND_COMPONENT(TicketPoint);
RINGLAND_COMPONENT(Laptop);
RINGLAND_COMPONENT(Printer);

namespace {

const AtAppStart forgetScreen([] { Laptop::currenScreenName.clear(); });

constexpr Seconds dispensingTime{0.5F};

// An index beyond the list hides them all, and an empty list is left alone.
void showOnly(const std::vector<Ref<Object>>& objects, std::size_t shown) {
  for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->setActive(i == shown);
}

/// It stays out after a restart too, where a child can take it.
void slideOut(ItemBase* paper, float slotY, float outY) {
  paper->object()->setLocalPosition({0, slotY, 0});
  tween(paper->object()).moveLocalY(outY, dispensingTime).ease(Ease::outCubic);
  // The target and the saved data get the end position at once, without waiting for the tween, so
  // a world saved during the slide already has the paper outside.
  paper->SetTargetPosition({0, outY, paper->targetPosition.z});
  paper->SetItemData();
}

}  // namespace

void Cash::describe(Fields& fields) {
  SwitchBase::describe(fields);
  fields("audioSource", audioSource)("numbers", numbers)("particle", particle);
}

void Cash::onFirstFrame() {
  callback = [this] { SetPrice(); };
  defaultPos = object()->localPosition().y;
}

void Cash::SetPrice() {
  const int prices = static_cast<int>(numbers.size());
  // Steps on from the last price and wraps round: with 4 prices, id 3 and a step of 2 give 5 % 4 =
  // 1. With fewer than two prices there is nothing to step to, and the id stays.
  if (prices > 1) lastPriceID = (lastPriceID + Random::integer(1, prices)) % prices;
  showOnly(numbers, static_cast<std::size_t>(lastPriceID));
  play(audioSource);
  Hop();
}

void Cash::Hop() {
  constexpr float hopHeight = 0.3F;

  // A press may come in the middle of a hop. The old tweens are dropped and both moves aim from
  // defaultPos, not from the current height, so quick presses cannot make the till climb.
  cancelTweens(this);
  const float rest = defaultPos;
  tween(this).moveLocalY(rest + hopHeight, 0.1s).ease(Ease::outCubic).then([this, rest] {
    tween(this).moveLocalY(rest, 0.4s).ease(Ease::outBounce).then([this] { play(particle); });
  });
}

void CashPoint::describe(Fields& fields) {
  SwitchBase::describe(fields);
  fields("moneyHolder", moneyHolder)("sound", sound)("Display", Display)("DisplayRed", DisplayRed)("empty", empty);
}

void CashPoint::onFirstFrame() {
  callback = [this] { OnClick(); };
}

// Checked every frame, so the displays follow the notes however they come or go. A missing holder
// counts as empty.
void CashPoint::update() {
  const bool hasNotes = moneyHolder && !moneyHolder->items.empty();
  Display->setActive(hasNotes);
  DisplayRed->setActive(!hasNotes);
}

void CashPoint::OnClick() {
  constexpr float slotY = 17.5F;
  constexpr float outY = 16.95F;

  if (!moneyHolder) return;
  if (moneyHolder->items.empty()) return play(empty);
  slideOut(moneyHolder->items.front(), slotY, outY);
  sound->play();
}

void TicketPoint::describe(Fields& fields) {
  SwitchBase::describe(fields);
  fields("ticketHolder", ticketHolder)("empty", empty)("button", button)("trigger", trigger);
  fields("soundTicket", soundTicket)("soundEmpty", soundEmpty)("soundLaugh", soundLaugh);
}

void TicketPoint::onFirstFrame() {
  callback = [this] { OnClick(); };
}

void TicketPoint::OnClick() {
  // The trigger is off until the button has finished its dip, so one press cannot overlap the
  // next. This holds for an empty machine too.
  trigger->setEnabled(false);
  dipButton(button, {.rest = 0.81F, .pressed = 0.92F}, 0.5s, [this] { trigger->setEnabled(true); });
  if (ticketHolder->items.empty()) {
    empty->play();
    soundEmpty->play();
  } else {
    RollOut(ticketHolder->items.front());
  }
}

void TicketPoint::RollOut(ItemBase* ticket) {
  constexpr float slotY = 18.12F;
  constexpr float outY = 17;

  slideOut(ticket, slotY, outY);
  // Starts with no height and grows over the same time as the slide, so the ticket seems to unroll
  // from the slot.
  ticket->object()->setLocalScale({1, 0});
  tween(ticket->object()).scaleY(1, dispensingTime).ease(Ease::outCubic);
  soundTicket->play();
  soundLaugh->play();
}

void Laptop::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("screens", screens);
}

void Laptop::onFirstFrame() {
  CheckLifeBelt();
  OfferScreenToPrinters();
}

// Wraps from the last screen to the first: with 3 screens, counter 2 becomes 0. There must be at
// least one screen, for the modulo here and for the index in OfferScreenToPrinters.
void Laptop::ToggleScreen() {
  counter = (counter + 1) % screens.size();
  showOnly(screens, counter);
  OfferScreenToPrinters();
}

// The screen object's name is part of the template's name: a screen called "cat" asks for
// "printout_cat". The laptop that ran this last decides what all printers print.
void Laptop::OfferScreenToPrinters() const { currenScreenName = "printout_" + screens[counter]->name(); }

void Printer::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("paperContainer", paperContainer)("pullout", pullout);
}

void Printer::Print() {
  constexpr Seconds printingTime{1};

  // Paper is only a condition here; printing takes no sheet out of the tray.
  if (paperContainer->items.empty()) return;
  ItemBase* printout = makeItemIn(pullout, Laptop::currenScreenName);
  if (!printout) return;
  // Starts its own height below the end position and moves up to 0: a sheet 1.5 high runs from
  // -1.5.
  printout->object()->setLocalY(-printout->size.y);
  tween(printout).moveLocalY(0, printingTime);
}

}  // namespace ringland
