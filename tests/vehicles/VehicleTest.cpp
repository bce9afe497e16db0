/*
 * Seats figures in vehicles by dragging them, holds the drive buttons and checks what the ride
 * leaves behind, on the spot and after a restart. A ride begins when a figure lands in the
 * driver's seat; from then on the global Vehicles::activeVehicle names the vehicle that the
 * buttons steer, so the helpers that read it need someone seated first. A restart stands for
 * saving and loading, after which objects are looked up again by name. Several tests use two
 * fingers, 0 and 1, because a press that outlives its ride would keep UI::pressUIElement set.
 */
#include <numeric>

#include "interaction/CameraController.h"
#include "interaction/Yard.h"
#include "persistence/WorldDataService.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Invariants.h"
#include "shell/UI.h"
#include "vehicles/Driving.h"
#include "vehicles/EngineSound.h"
#include "vehicles/VehicleController.h"
#include "world/ItemActions.h"

namespace ringland {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

/// Holds a drive button, watching the vehicle. Gives how far it has come.
float drive(Play& play, const char* button, Seconds time) {
  // Needs a ride under way, as the active vehicle is read once and followed without a null check.
  const VehicleBase* vehicle = Vehicles::activeVehicle;
  const float from = vehicle->position().x;
  float tilt = 0;
  float lowest = vehicle->position().y;
  play.down(0, button);
  // Goes frame by frame, so that a short lurch or dip in the middle of the drive counts too, not
  // just where it ends.
  for (Seconds passed{0}; passed < time; passed += Seconds(Clock::deltaTime)) {
    play.step();
    tilt = std::max(tilt, std::abs(vehicle->object()->angle()));
    lowest = std::min(lowest, vehicle->position().y);
  }
  play.up();
  EXPECT_LT(tilt, 16);
  EXPECT_GT(lowest, 1.7);
  // Negative to the left. It is a plain difference of x, so it gives the distance only for a drive
  // that does not cross the wrap of the ring.
  return vehicle->position().x - from;
}

// Checks the traces a ride can leave in shared state: the active vehicle, the buttons, the pressed
// UI element and the engine sound. A ride that has ended must have cleared them together.
void expectNoVehicleActive() {
  EXPECT_FALSE(Vehicles::vehicleActive || Vehicles::activeVehicle);
  EXPECT_FALSE(Play::find("DriveLeft"));
  EXPECT_FALSE(UI::pressUIElement);
  EXPECT_FALSE(engineSounds());
  EXPECT_THAT(brokenInvariants(), IsEmpty());
}

class EveryVehicle : public testing::TestWithParam<const char*> {};

TEST_P(EveryVehicle, DrivesBothWaysStopsAndIsStillThereAfterARestart) {
  const std::string name = GetParam();
  Play play;
  const std::string driver = seatSomeone(play, name);
  play.wait(1s);
  // Has to hold before going on, since drive and comeToRest follow the active vehicle through its
  // pointer.
  ASSERT_EQ(Vehicles::activeVehicle, Play::get<VehicleBase>(name));

  drive(play, "DriveRight", 1.5s);  // Away from the coast, if it stands at one.
  // Follows the drive to the right without a rest in between, so the time spent turning round is
  // part of the 2.5 s.
  EXPECT_LT(drive(play, "DriveLeft", 2.5s), -4);
  EXPECT_TRUE(comeToRest(play));
  EXPECT_GT(drive(play, "DriveRight", 1.5s), 3);
  EXPECT_TRUE(comeToRest(play));
  EXPECT_TRUE(Vehicles::activeVehicle->CanDriveIn(Vehicles::activeVehicle->parentContainer));
  EXPECT_EQ(Play::holderOf(driver), name);

  takeOut(play, driver);
  EXPECT_NE(Play::holderOf(driver), name);
  expectNoVehicleActive();
  EXPECT_THAT(Play::missing(), IsEmpty());

  // Read after the driver is out and the vehicle has settled, so this is the place the save has to
  // give back.
  const Vec3 parked = Play::item(name)->position();
  play.restart();
  play.look(parked.x);
  // Counting catches both failures of a save: a vehicle or driver that is lost gives 0, one that
  // is stored twice gives 2.
  EXPECT_EQ(Play::count(name), 1);
  EXPECT_EQ(Play::count(driver), 1);
  EXPECT_LT(glm::distance(Play::item(name)->position(), parked), 0.3);
}

// A child holds a figure by its middle and lets go somewhere over the middle half of the vehicle, not over one seat or
// another: the first one in drives, and the drive buttons come up.
TEST_P(EveryVehicle, AFigureLetGoOverItsMiddleTakesTheWheel) {
  const std::string name = GetParam();
  float quarter = 0;
  {
    Play play;
    play.look(name);
    // A quarter of the width to either side of the centre spans the middle half: a body 8 wide
    // gives 2, and drops from -2 to 2. This Play ends with the block, before the loop starts its
    // own.
    quarter = Play::find(name + "/Holder/Touch")->get<Collider>()->bounds().size().x / 4;
  }
  for (const Vec2 aside :
       {Vec2(-quarter, 0), Vec2(-0.6F, 0), Vec2(0, 0), Vec2(0.6F, 0), Vec2(quarter, 0), Vec2(0, 0.8F)}) {
    SCOPED_TRACE(fmt::format("{:+.2f} {:+}", aside.x, aside.y));
    Play play;
    play.look(name);
    const auto* vehicle = Play::get<VehicleBase>(name);
    // A Ref turns false when its item is destroyed, which is what the assertion after the drop
    // relies on before it reads the person's container.
    const Ref<ItemBase> person = bystander(vehicle);
    play.look((person->position().x + vehicle->position().x) / 2);
    const Vec2 middle = Play::find(name + "/Holder/Touch")->get<Collider>()->bounds().center() + aside;
    // The target is a point on the body and not a seat, so the vehicle itself has to choose the
    // driver's seat for the figure.
    play.drag(person, Point::world(middle.x, middle.y));
    play.wait(1s);
    ASSERT_TRUE(person);
    EXPECT_EQ(person->parentContainer, vehicle->driverSeat)
        << person->name() << " is in " << (person->parentContainer ? person->parentContainer->name() : "nothing");
    EXPECT_EQ(Vehicles::activeVehicle, vehicle);
    const Object* buttons = Play::find("DriveLeft/Images");
    // Being there is not enough: the images must also have grown to more than half their size for
    // the buttons to count as shown.
    EXPECT_TRUE(buttons && buttons->localScale().x > 0.5F) << "no drive buttons";
  }
  // Once someone drives, the other seats take whoever is let go over them, and the driver keeps the wheel. Newcomers
  // come where the driver stood, as the next bystander may be a country away.
  Play play;
  play.look(name);
  auto* vehicle = Play::get<VehicleBase>(name);
  const Vec3 spot = bystander(vehicle)->position();
  const std::string driver = seatSomeone(play, name);
  play.wait(1s);
  for (Container* seat : vehicle->object()->allBelow<Container>()) {
    // Leaves out containers that are no seats, such as a load, and the driver's seat, where a
    // newcomer would throw the driver out.
    if (!seat->Is(Container::ContainerType::seat) || seat == vehicle->driverSeat) continue;
    const Ref<ItemBase> rider = makeItemAt(floorAt(spot), "ole", spot);
    play.step();
    const Vec3 way = seat->position() - rider->position();
    // Moves the hold point by the way from figure to seat and 0.3 higher, so the figure is let go
    // a little above the seat.
    play.drag(rider, Point(rider).shifted(way.x, way.y + 0.3F));
    ASSERT_TRUE(rider);
    EXPECT_EQ(rider->parentContainer, seat) << "in " << (rider->parentContainer ? rider->parentContainer->name() : "");
  }
  EXPECT_EQ(Play::holderOf(driver), name);
  EXPECT_EQ(Vehicles::activeVehicle, vehicle);
}

// The last argument makes the vehicle's name the name of its test. Such names must be unique and
// hold only letters, digits and underscores, so a new vehicle with another sign in its name would
// not fit here.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryVehicle,
                         testing::Values("tractor", "car", "car_french", "pickup", "police_car", "rickshaw", "boat",
                                         "river_boat", "police_boat", "canoe", "submarine", "plane", "jet", "balloon",
                                         "helicopter", "dinosaur", "elephant", "skeleton"),
                         [](const auto& test) { return test.param; });

TEST(Vehicle, PullsAwayAtOnceAndStopsShortOfBothCoasts) {
  for (const std::string name : {"tractor", "boat", "elephant"}) {
    SCOPED_TRACE(name);
    Play play;
    seatSomeone(play, name);
    const VehicleBase* vehicle = Vehicles::activeVehicle;
    drive(play, "DriveLeft", 1s);
    // Comes straight after a drive to the left, so the half second must be enough to turn round
    // and still gain ground.
    EXPECT_GT(drive(play, "DriveRight", 0.5s), 0.5);
    for (const char* button : {"DriveRight", "DriveLeft", "DriveRight"}) {
      drive(play, button, 25s);
      // The drive has only just let go of the button, so this is the speed at the end of 25 s of
      // pressing: the vehicle has been brought to a stand at the coast and did not stop for lack
      // of a driver.
      EXPECT_LT(std::abs(vehicle->body->velocity().x), 0.2);
      EXPECT_TRUE(vehicle->CanDriveIn(vehicle->GetTargetGroundContainer()));
    }
    EXPECT_TRUE(comeToRest(play));
    EXPECT_FALSE(CameraController::screenshake);
  }
}

TEST(Aircraft, CirclesTheRingEachWayAndLandsWithItsPassenger) {
  constexpr float ringLength = 1100;
  for (const char* button : {"DriveLeft", "DriveRight"}) {
    Play play("airfield");
    const std::string pilot = seatSomeone(play, "jet");
    const std::string passenger = seatSomeone(play, "jet", "Seat");
    const VehicleBase* jet = Vehicles::activeVehicle;
    ASSERT_TRUE(jet);

    play.down(0, button);
    float flown = 0;
    float offCentre = 0;
    const auto roundTheRing = [&] {
      // Adds up speed times frame time, because x wraps and would show almost no change after a
      // full circle. The sum is right only while the condition is evaluated once per frame.
      flown += std::abs(jet->body->velocity().x) * Clock::deltaTime;
      offCentre = std::max(offCentre, std::abs(jet->position().x - CameraController::instance->position().x));
      // Lets go at 1080 of the 1100. Within the 70 s allowed below, that needs an average of about
      // 15.4 units a second.
      return flown > ringLength - 20;
    };
    EXPECT_TRUE(play.waitUntil(roundTheRing, 70s));
    // The largest gap seen on the whole way, so a camera left behind at the wrap for even one
    // frame would show.
    EXPECT_LT(offCentre, 10);
    EXPECT_GT(jet->position().y, 8);
    play.up();
    EXPECT_TRUE(comeToRest(play));
    EXPECT_THAT(brokenInvariants(), IsEmpty());

    play.restart();
    EXPECT_EQ(Play::count("jet"), 1);
    // The round trip must end over the country it began in, with the jet set down there and both
    // riders still in their seats.
    EXPECT_EQ(Play::holderOf("jet"), "Hallig");
    EXPECT_EQ(Play::holderOf(pilot), "jet");
    EXPECT_EQ(Play::holderOf(passenger), "jet");
  }
}

TEST(Vehicle, IsSavedWithItsDriverAtFullSpeed) {
  // The plane comes twice, as 6 s and 24 s catch it at different stages of its trip.
  const std::pair<const char*, Seconds> trips[] = {{"tractor", 3s}, {"boat", 1s}, {"plane", 6s}, {"plane", 24s}};
  for (const auto& [name, time] : trips) {
    SCOPED_TRACE(name);
    Play play;
    const std::string driver = seatSomeone(play, name);
    play.down(0, "DriveRight");
    play.wait(time);
    // Read while the button is still held, so the restart comes at speed. The vehicle must be
    // found within 1 unit of this place.
    const float x = Play::item(name)->position().x;
    play.restart();
    // The driver is still in the seat after loading, but the ride itself is not resumed.
    expectNoVehicleActive();
    play.look(x);
    EXPECT_EQ(Play::count(name), 1);
    EXPECT_EQ(Play::holderOf(driver), name);
    EXPECT_NEAR(Play::item(name)->position().x, x, 1);
    // A plane saved high up must not come back hanging in the air.
    EXPECT_LT(Play::item(name)->position().y, 4);
  }
}

TEST(Vehicle, AnAutosaveUnderWayKeepsItWithItsDriver) {
  namespace fs = std::filesystem;
  // A random name keeps parallel runs apart. The folder outlives each Play and serves both rounds,
  // so the plane's round begins with what the boat's round left there.
  const fs::path folder = fs::temp_directory_path() / ("ringland-" + Random::identifier());
  for (const char* name : {"boat", "plane"}) {
    SCOPED_TRACE(name);
    std::string driver;
    {
      Play play({.dataFolder = folder});
      driver = seatSomeone(play, name);
      play.down(0, "DriveRight");
      play.wait(3s);
      // A vehicle under way belongs to no container. The autosave has to be taken in just this
      // state, or the test would show nothing.
      ASSERT_FALSE(Play::item(name)->parentContainer);
      WorldDataService::AutoSave();
      UI::state = UI::State::Overview;  // The game dies before it saves again.
    }
    // Puts the autosave in place of the ordinary save for the next start. Overwriting is needed,
    // as the second round finds a World.dat from the first.
    fs::copy_file(folder / "World_autosave.dat", folder / "World.dat", fs::copy_options::overwrite_existing);
    const Play play({.dataFolder = folder});
    EXPECT_EQ(Play::count(name), 1);
    EXPECT_EQ(Play::holderOf(driver), name);
    EXPECT_THAT(brokenInvariants(), IsEmpty());
  }
  fs::remove_all(folder);
}

// Lifted with its driver and let go, a car drops onto the road on its springs; the game may be saved on the way down.
TEST(Vehicle, SavedWhileItFallsItComesBackStandingOnTheRoad) {
  // Two moments of the same fall, one just after letting go and one further down.
  for (const int frames : {2, 8}) {
    SCOPED_TRACE(frames);
    Play play;
    seatSomeone(play, "car");
    play.wait(1s);
    const ItemBase* car = Play::item("car");
    // Taken with the driver seated and the springs at rest, so it is the height the car must have
    // again after loading.
    const float road = car->position().y;
    const Point body = Point(car).shifted(1.5F, -0.6F);
    play.down(0, body);
    play.move(0, body.shifted(1.5F, 1.1F));
    play.move(0, body.shifted(2.5F, -0.4F));
    play.up();
    play.step(frames);
    ASSERT_GT(car->position().y, road + 0.5F);  // Still in the air.
    const float x = car->position().x;
    play.restart();
    play.look(x);
    // Gives the car time to settle on its springs before its height is compared with that of the
    // road.
    play.wait(1s);
    EXPECT_NEAR(Play::item("car")->position().x, x, 0.1);
    EXPECT_NEAR(Play::item("car")->position().y, road, 0.1);
  }
}

TEST(Vehicle, CarriesItsLoadAndKeepsItOverARestart) {
  Play play("airfield");
  play.look("pickup");
  play.put("apple", "pickup/Load");
  seatSomeone(play, "pickup");
  EXPECT_LT(drive(play, "DriveLeft", 3s), -20);
  comeToRest(play);
  // The load rides 2.4 to the right of the pickup's own position. Staying within 0.5 of that shows
  // that it neither slid nor fell off on the way.
  EXPECT_NEAR(Play::item("apple")->position().x, Play::item("pickup")->position().x + 2.4, 0.5);
  play.restart();
  EXPECT_EQ(Play::holderOf("apple"), "pickup");
}

TEST(Vehicle, ABoatSailsThroughTheWrapAndStaysWhereItIsLeft) {
  Play play("Fiji");
  const std::string sailor = seatSomeone(play, "canoe");
  play.down(0, "DriveRight");
  // Sailing to the right raises x until the ring wraps, so a negative x means that the canoe has
  // passed the seam.
  EXPECT_TRUE(play.waitUntil([] { return Play::item("canoe")->position().x < 0; }, 40s));
  play.up();
  EXPECT_TRUE(comeToRest(play));
  EXPECT_NEAR(Play::item("canoe")->position().y, 3, 0.1);
  const float x = Play::item("canoe")->position().x;
  play.restart();
  play.look(x);
  // Past the seam the canoe is held by a container of its own name and not by Fiji, and the save
  // must keep that.
  EXPECT_EQ(Play::holderOf("canoe"), "NoMansLand");
  EXPECT_EQ(Play::holderOf(sailor), "canoe");
}

TEST(Aircraft, ComesDownWhenItsPilotIsTakenOutInTheAir) {
  Play play("airfield");
  const std::string pilot = seatSomeone(play, "balloon");
  drive(play, "DriveLeft", 4s);
  // A touch of the other button stops it dead, so that it counts as parked while it sinks.
  drive(play, "DriveRight", 0.05s);
  play.step(3);
  // The balloon has to be above 7 here, or the check for 7 or less further down would pass without
  // any sinking.
  ASSERT_GT(Play::item("balloon")->position().y, 7);
  takeOut(play, pilot);
  expectNoVehicleActive();
  // takeOut waits 2 s after the drop, and the balloon comes down in that time.
  EXPECT_LE(Play::item("balloon")->position().y, 7);
  EXPECT_EQ(Play::holderOf("balloon"), "Hallig");
}

TEST(Aircraft, LeavingTheWorldInFullFlightEndsTheRide) {
  Play play("airfield");
  const std::string pilot = seatSomeone(play, "jet");
  play.down(0, "DriveRight");
  play.wait(3s);
  // A second finger leaves the world while the first still holds the drive button.
  play.down(1, "BackButton");
  play.up(1);
  ASSERT_TRUE(play.waitUntil([] { return Scene::current() == "Overview"; }));
  // The first finger lifts only after the scene has changed, when its button is gone. The press
  // must not stay behind.
  play.up(0);
  EXPECT_FALSE(Vehicles::vehicleActive || UI::pressUIElement);
  play.restart("Hallig");
  EXPECT_EQ(Play::count("jet"), 1);
  EXPECT_EQ(Play::holderOf(pilot), "jet");
}

TEST(DriveButtons, TheLastOnePressedSteersAndNothingLeavesTheWorldDeaf) {
  Play play;
  seatSomeone(play, "tractor");
  const VehicleBase* tractor = Vehicles::activeVehicle;
  play.down(0, "DriveRight");
  play.down(1, "DriveLeft");
  play.up(0);
  play.wait(1s);
  // Finger 0 was lifted, but the press of finger 1 came later and still holds, so the tractor goes
  // left.
  EXPECT_LT(tractor->body->velocity().x, -4);

  // Finger 1 is never lifted. Losing the focus has to end its press, or the tractor would not come
  // to rest.
  play.focus(false);
  play.focus(true);
  EXPECT_TRUE(comeToRest(play));
  EXPECT_FALSE(UI::pressUIElement);

  play.down(0, "DriveRight");
  play.wait(1s);
  // Hiding the buttons under a finger that still presses one must count as letting go.
  VehicleController::toggleVisibility(false);
  EXPECT_FALSE(UI::pressUIElement);
  EXPECT_TRUE(comeToRest(play));
}

TEST(DriveButtons, OneHeldWhileAnotherFingerSeatsSomeoneElsewhereLetsGoOfTheWorld) {
  Play play("airfield");
  seatSomeone(play, "helicopter");
  const VehicleBase* jet = Play::get<VehicleBase>("jet");
  const ItemBase* pilot = bystander(jet);
  play.look((pilot->position().x + jet->position().x) / 2);
  const Vec3 way = Play::find("jet/DriverSeat")->position() - pilot->position();

  play.down(1, pilot);
  // Carries the pilot over the jet's seat without letting go, so that finger 0 can press a button
  // of the helicopter's ride first.
  play.glide(1, Point(pilot).shifted(way.x, way.y + 0.3F));
  play.down(0, "DriveLeft");
  // Letting go seats the pilot and makes the jet the active vehicle, while the press from the
  // earlier ride is still held.
  play.up(1);
  play.wait(1s);
  ASSERT_EQ(Vehicles::activeVehicle, jet);
  // The held button was pressed for the helicopter and must not steer the jet.
  ASSERT_NE(jet->direction, VehicleBase::Direction::left);
  play.up(0);
  EXPECT_FALSE(UI::pressUIElement);
}

// A finger that was down before the ride began may still seat someone in another vehicle while the first one flies.
TEST(DriverSeat, ASecondVehicleDrivenOffMidFlightPutsTheFirstBackWhereItIs) {
  Play play("airfield");
  seatSomeone(play, "helicopter");
  const VehicleBase* helicopter = Play::get<VehicleBase>("helicopter");
  const VehicleBase* jet = Play::get<VehicleBase>("jet");
  const ItemBase* pilot = bystander(jet);
  play.look((pilot->position().x + jet->position().x) / 2);

  play.down(1, pilot);
  play.down(0, "DriveLeft");
  // Waits for the helicopter to leave its container. Only then does the second ride interrupt a
  // flight.
  ASSERT_TRUE(play.waitUntil([helicopter] { return !helicopter->parentContainer; }, 10s));
  play.glide(1, Point("jet/DriverSeat").shifted(0, 0.3F));
  play.up(1);
  play.up(0);
  play.wait(3s);
  ASSERT_EQ(Vehicles::activeVehicle, jet);
  // Having a container again means that the helicopter was set down and can be saved in its place.
  EXPECT_TRUE(helicopter->parentContainer);
  EXPECT_THAT(brokenInvariants(), IsEmpty());
  play.restart();
  EXPECT_EQ(Play::count("helicopter"), 1);
}

TEST(DriverSeat, ANewDriverOrASecondVehicleThrowsTheFirstDriverOut) {
  Play play("airfield");
  const std::string first = seatSomeone(play, "jet");
  const std::string second = seatSomeone(play, "jet");
  play.wait(1s);
  // The first driver is put back on the ground of the country, neither lost nor left in another
  // seat.
  EXPECT_EQ(Play::holderOf(first), "Hallig");
  EXPECT_EQ(Play::holderOf(second), "jet");
  ASSERT_EQ(Vehicles::activeVehicle, Play::item("jet"));

  seatSomeone(play, "helicopter");
  play.wait(1s);
  EXPECT_EQ(Play::holderOf(second), "Hallig");
  EXPECT_EQ(Vehicles::activeVehicle, Play::item("helicopter"));
  // One engine sounds, that of the helicopter; the jet's sound must have gone along with its ride.
  EXPECT_EQ(findObject("VehicleSound")->children().size(), 1U);
  EXPECT_THAT(brokenInvariants(), IsEmpty());

  // Scrolling away from it ends the ride too.
  for (int i = 0; i < 2; ++i) play.drag("1200,60", "200,60");
  expectNoVehicleActive();
}

// Standing right by the quay, a vehicle whose rider is thrown out would settle half over the water. It is the new
// rider's all the same, and lies on the ground alone.
TEST(DriverSeat, ANewRiderTakesOverAVehicleThatStandsAtTheQuay) {
  for (const char* name : {"tractor", "skeleton"}) {
    SCOPED_TRACE(name);
    Yard play(Yard::quay - 6);
    const auto stand = [](const char* item, float x) { makeItemAt(floorAt({x, 1}), item, {x, 1, 0}); };
    // Of the two figures, hinnerk is nearer, 9 away against 11 for ole. He is seated first, and
    // since bystander passes over whoever is not on a floor, ole comes second.
    stand(name, Yard::quay - 1);
    stand("hinnerk", Yard::quay - 10);
    stand("ole", Yard::quay - 12);
    play.wait(2s);
    const std::string first = seatSomeone(play, name);
    ASSERT_EQ(Vehicles::activeVehicle, Play::item(name));

    const std::string second = seatSomeone(play, name);
    play.wait(2s);
    EXPECT_NE(Play::holderOf(first), name);
    EXPECT_EQ(Play::holderOf(second), name);
    EXPECT_THAT(brokenInvariants(), IsEmpty());
    ASSERT_EQ(Vehicles::activeVehicle, Play::item(name));
    // Throwing the first rider out must not have moved the vehicle into the water's container.
    EXPECT_TRUE(Vehicles::activeVehicle->parentContainer->Is(Container::ContainerType::ground));
    EXPECT_LT(drive(play, "DriveLeft", 1.5s), -2);
  }
}

TEST(Vehicle, OutOfItsElementItFallsSilentAndBackInItItStartsAgain) {
  Play play("airfield");
  const std::string driver = seatSomeone(play, "boat");
  // Looks 7 to the left of the boat, so that both ends of the drag below, 7 to the right and 6 to
  // the left of the middle, are in view.
  play.look(Play::item("boat")->position().x - 7);
  play.drag("boat/Side", Point("boat/Side").shifted(-13, 0));
  EXPECT_FALSE(Play::item("boat")->parentContainer->Is(Container::ContainerType::water));
  // Out of the water the ride ends, yet the driver keeps the seat. That is why the boat can start
  // again below without anyone being seated anew.
  EXPECT_EQ(Play::holderOf(driver), "boat");
  expectNoVehicleActive();

  play.drag("boat/Side", Point("boat/Side").shifted(13, 0));
  ASSERT_TRUE(Vehicles::activeVehicle);
  EXPECT_GT(drive(play, "DriveRight", 1s), 2);
}

TEST(EngineSound, StartsIdlesRevsUpAndEndsWithTheRide) {
  Audio audio(Audio::Output::loopback);
  Play play;
  const auto loudness = [&audio] {
    // Renders half a second of the mix and takes its root mean square, which gives one figure for
    // loudness.
    const std::vector<float> mix = audio.render(0.5s);
    return std::sqrt(std::inner_product(mix.begin(), mix.end(), mix.begin(), 0.F) / static_cast<float>(mix.size()));
  };
  const std::string driver = seatSomeone(play, "tractor");
  // Silences the other sources, so that the loudness measured below is that of the engine alone.
  for (AudioSource* other : Scene::all<AudioSource>()) {
    if (!other->object()->isBelow(findObject("VehicleSound"))) other->setEnabled(false);
  }
  play.wait(1s);
  EXPECT_THAT(Play::sounds(), testing::IsSupersetOf({"tractorStart", "tractorIdle"}));
  const float idling = loudness();
  EXPECT_GT(idling, 0.002);

  play.down(0, "DriveLeft");
  play.wait(3s);
  EXPECT_THAT(Play::sounds(), testing::IsSupersetOf({"tractorAccelerate", "tractorDrive"}));
  EXPECT_GT(loudness(), 1.3 * idling);
  EXPECT_GT(Vehicles::activeVehicle->soundEngine->drive->pitch, 1.3);
  play.up();
  comeToRest(play);
  // Back to idling within a third: had it idled at 0.03, anything from 0.02 to 0.04 would pass.
  EXPECT_NEAR(loudness(), idling, idling / 3);

  takeOut(play, driver);
  EXPECT_FALSE(engineSounds());
}

TEST(WheelWorkshop, ASpareFitsOnlyOnTheRampAndStaysFitted) {
  Play play;
  // Looks the tyre up at each call, since the restart builds the car anew and an old pointer would
  // not survive it.
  const auto frontWheel = [] { return Play::get<SpriteRenderer>("car/FrontWheel/Tyre")->sprite->name; };
  play.look("LiftingRamp");
  play.look(Play::item("LiftingRamp")->position().x + 4);
  play.drag("wheel_star", "car/FrontWheel");
  // The car is not on the ramp yet, so the spare must leave the tyre as it was.
  EXPECT_EQ(frontWheel(), "Wheels/road_size1");

  const Vec3 way = Play::find("LiftingRamp/Platform")->position() - Play::item("car")->position();
  play.drag("car/Side", Point("car/Side").shifted(way.x, way.y + 0.3F));
  ASSERT_EQ(Play::holderOf("car"), "LiftingRamp");
  const float low = Play::item("car")->position().y;
  play.tap("LiftingRamp");
  play.wait(1s);
  EXPECT_NEAR(Play::item("car")->position().y, low + 2.1, 0.05);

  play.drag("wheel_melon", "car/FrontWheel");
  EXPECT_THAT(Play::sounds(), Contains("addWheel"));
  play.restart();
  play.look("car");
  EXPECT_EQ(frontWheel(), "Wheels/melon_size1");
  // A fitted spare is no longer an item of its own. Finding one here would mean that the save had
  // doubled it.
  EXPECT_EQ(Play::count("wheel_melon"), 0);
  EXPECT_EQ(Play::holderOf("car"), "LiftingRamp");
  // Loading puts the wheel back without fitting it again, so its sound must not be heard.
  EXPECT_THAT(Play::sounds(), Not(Contains("addWheel")));
}

}  // namespace
}  // namespace ringland
