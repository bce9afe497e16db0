/*
 * Plays with a cash register, two dispensers and a printer through simulated touches, and checks
 * what they show and hand out. Each test builds its own PropPlay for a country and a prop, lets it
 * do the touching, and reads the result straight from the prop's fields. The dispenser and printer
 * tests clear each piece of paper away before asking for the next.
 */
#include "props/Office.h"

#include "support/PropPlay.h"

namespace ringland {
namespace {

// Keeps the names of the active objects in list order, so a result of one name means that exactly
// one of them is lit.
std::vector<std::string> shown(const std::vector<Ref<Object>>& objects) {
  std::vector<std::string> names;
  for (const Object* object : objects) {
    if (object->active()) names.push_back(object->name());
  }
  return names;
}

TEST(CashRegister, NeverShowsThePriceItShowedLast) {
  PropPlay play("France", "cash_register");
  const Ref<Cash> cash = Play::get<Cash>("cash_register/Register");
  const float restingY = cash->position().y;
  for (int press = 0; press < 20; ++press) {
    const auto before = shown(cash->numbers);
    play.hold(cash, 0.03s);
    // The comparison is with the list from just before this press, so a number may return after
    // two presses but not twice running.
    EXPECT_THAT(shown(cash->numbers), testing::AllOf(testing::SizeIs(1), testing::Ne(before)));
  }
  // By now a moving register has had time to settle; twenty quick presses must not have shifted it
  // for good.
  play.wait(1s);
  EXPECT_FLOAT_EQ(cash->position().y, restingY);
}

TEST(CashRegister, WithFewerThanTwoDisplaysItShowsWhatItHas) {
  PropPlay play("France", "cash_register");
  Cash& cash = *Play::get<Cash>("cash_register/Register");
  for (const std::size_t displays : {1U, 0U}) {
    cash.numbers.resize(displays);
    play.tap(&cash);
    EXPECT_EQ(shown(cash.numbers).size(), displays);
  }
}

TEST(Dispensers, HandOutUntilEmptyAndRefillWhenOneIsGone) {
  const struct {
    const char *country, *machine, *paper, *whenEmpty;
  } cases[] = {{"USA", "cash_point", "banknote", "DisplayRed"}, {"France", "ticket_point", "ticket", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    PropPlay play(c.country, c.machine);
    const std::string machine = c.machine;
    const Container& stock = *Play::get<Container>(machine + "/Stock");
    Ref<ItemBase> taken;
    // The stock shows one paper at a time and renews it up to this count. The papers are dropped
    // 1.5 apart, the third at 3.0.
    for (int i = 0; i < stock.renewableMaxCount; ++i) {
      ASSERT_EQ(stock.items.size(), 1U);
      taken = stock.items.front();
      play.tap(machine + "/Button");
      play.drag(taken, PropPlay::roadside(static_cast<float>(i) * 1.5F));
      EXPECT_TRUE(taken->parentContainer->IsFloor());
    }
    play.tap(machine + "/Button");
    EXPECT_TRUE(stock.items.empty());
    EXPECT_TRUE(c.whenEmpty ? Play::find(c.whenEmpty) != nullptr : PropPlay::heard("ticketsGone"));

    // Using up just the last paper frees one place, and one new paper must follow within the
    // second.
    consumeItem(taken);
    play.wait(1s);
    ASSERT_EQ(stock.items.size(), 1U);
    EXPECT_EQ(stock.items.front()->name(), c.paper);
  }
}

TEST(Printer, PrintsEachScreenOfTheLaptopWhileItHasPaper) {
  PropPlay play("USA", "printer");
  const Laptop& laptop = *Play::get<Laptop>("laptop");
  const Printer& printer = *Play::get<Printer>("printer");
  // Goes one page past the end: with three screens, page 3 wraps to screen 0.
  for (std::size_t page = 0; page <= laptop.screens.size(); ++page) {
    const std::string screen = laptop.screens[page % laptop.screens.size()]->name();
    EXPECT_THAT(shown(laptop.screens), testing::ElementsAre(screen));
    play.tap("printer");
    ASSERT_EQ(printer.pullout->items.size(), 1U);
    EXPECT_EQ(printer.pullout->items.front()->name(), "printout_" + screen);
    play.drag(printer.pullout->items.front(), PropPlay::roadside(static_cast<float>(page) * 1.5F));
    play.tap("laptop");
  }

  play.drag(printer.paperContainer->items.front(), PropPlay::roadside(-3));
  play.tap("printer");
  EXPECT_TRUE(printer.pullout->items.empty());

  play.put("printer_paper", "printer/PaperTray");
  play.tap("printer");
  // The page was asked for just before, and must still lie in the pullout after the restart. The
  // printer is looked up anew for that.
  play.restart();
  play.look("printer");
  EXPECT_EQ(Play::get<Printer>("printer")->pullout->items.size(), 1U);
}

}  // namespace
}  // namespace ringland
