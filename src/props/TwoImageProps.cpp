/*
 * Drives props that swap between two pictures by squeezing one of them and then handing over to
 * the other. Foldable holds the shared steps, and its subclasses add their sounds and the
 * conditions under which they open or close. The suitcase follows the same scheme, but changes its
 * height instead of its width. No separate state is kept: the active flag of the open or standing
 * picture tells which way a prop is, and it stays set until the closing tween has ended.
 */
#include "props/TwoImageProps.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "sound/SoundFX.h"
#include "world/Container.h"

namespace ringland {

RINGLAND_COMPONENT(Book);
RINGLAND_COMPONENT(TreasureMap);
RINGLAND_COMPONENT(Towel);
RINGLAND_COMPONENT(suitcase);

namespace {

constexpr Seconds paperOpeningTime = 0.5s;
constexpr Seconds paperClosingTime = 0.15s;
constexpr Seconds tippingTime = 0.15s;
constexpr float lyingHeight = 0.5F;

bool isInHand(const ItemBase& item) { return item.parentContainer && item.parentContainer->characterHand; }

/// Shows one of two pictures, and keeps both on the item's origin.
void choose(Object* shown, Object* hidden) {
  // Null pictures are skipped, so a prop with a single picture still works. If the picture to show
  // is null, the other one is switched off all the same.
  for (Object* picture : {shown, hidden}) {
    if (!picture) continue;
    picture->setActive(picture == shown);
    picture->setLocalPosition(Vec3{0});
  }
}

// The second picture is the default: it is shown when the first is missing or inactive. If both
// start out active, the first wins.
void keepChoice(Object* first, Object* second) {
  if (first && first->activeSelf()) {
    choose(first, second);
  } else {
    choose(second, first);
  }
}

}  // namespace

void Foldable::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("closedImage", closedImage)("openImage", openImage);
}

void Foldable::onFirstFrame() {
  CheckLifeBelt();
  keepChoice(openImage, closedImage);
}

bool Foldable::Unfold(Seconds time) {
  // The false result also keeps callers from repeating their sound.
  if (openImage->activeSelf()) return false;
  // This has to come first, as it cancels running tweens and sets the full width. Zeroed after
  // that, the width grows from 0 to 1.
  ShowAtOnce(true);
  openImage->setLocalScaleX(0);
  tween(openImage).scaleX(1, time).ease(Ease::outCubic);
  return true;
}

void Foldable::Fold(Seconds time) {
  cancelTweens(openImage);
  // The pictures change places only when the open one has no width left, so the swap is not seen
  // as a jump.
  tween(openImage).scaleX(0, time).ease(Ease::outCubic).then([this] { choose(closedImage, openImage); });
}

void Foldable::ShowAtOnce(bool open) {
  cancelTweens(openImage);
  openImage->setLocalScale({open ? 1 : 0, 1});
  choose(open ? openImage : closedImage, open ? closedImage : openImage);
}

void Book::describe(Fields& fields) {
  Foldable::describe(fields);
  fields("sound", sound);
}

void Book::Open() {
  if (Unfold(paperOpeningTime)) play(sound);
}

void Book::Close() {
  if (isInHand(*this)) return;
  Fold(paperClosingTime);
  play(sound);
}

void TreasureMap::OpenMap() {
  if (Unfold(paperOpeningTime)) playWorldSound("seedBag");
}

void TreasureMap::CloseMap() {
  if (isInHand(*this)) return;
  Fold(paperClosingTime);
  playWorldSound("seedBag");
}

void Towel::describe(Fields& fields) {
  Foldable::describe(fields);
  fields("container", container);
}

void Towel::Open() {
  // The hand is tested before Unfold runs, so a towel in a hand is neither unfolded nor heard.
  if (isInHand(*this) || !Unfold(0.3s)) return;
  playWorldSound("doorCarpet");
  setActive(container, true);
}

void Towel::Close() {
  // The picture tests come before Fold, which uses both pictures without checking them.
  if (HasChild() || !parentContainer || isInHand(*this) || !openImage || !closedImage) return;
  Fold(0.1s);
  playWorldSound("doorCarpet");
  setActive(container, false);
}

void suitcase::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("standingImage", standingImage)("lyingImage", lyingImage)("topContainer", topContainer);
}

void suitcase::onFirstFrame() {
  CheckLifeBelt();
  keepChoice(standingImage, lyingImage);
}

void suitcase::ShakeOff() {
  constexpr float leastGap = 0.1F;
  constexpr float widestGap = 0.6F;

  if (!topContainer) return;
  // Works on a copy, because dropping an item may change the container's own list during the loop.
  const auto load = topContainer->items;
  for (ItemBase* item : load) {
    if (!item || !item->portableItem) continue;
    // The suitcase's width scale is added to a random gap: at a scale of 1 the shift lies between
    // 1.1 and 1.6.
    const float shift = object()->localScale().x + Random::range(leastGap, widestGap);
    item->portableItem->DropItemBase(&componentType<ItemBase>(), shift, item->position());
  }
}

void suitcase::StandingSuitcase() {
  // Comes before the early return, so that things fall off even when the suitcase is standing
  // already.
  ShakeOff();
  if (standingImage->activeSelf()) return;
  cancelTweens(standingImage);
  // The standing picture starts at half height and rises to 1, the reverse of how LyingSuitcase
  // lowers it.
  standingImage->setLocalScale({1, lyingHeight});
  choose(standingImage, lyingImage);
  tween(standingImage).scaleY(1, tippingTime).ease(Ease::outCubic);
}

void suitcase::LyingSuitcase() {
  if (isInHand(*this)) return;
  cancelTweens(standingImage);
  tween(standingImage).scaleY(lyingHeight, tippingTime).ease(Ease::outCubic).then([this] {
    choose(lyingImage, standingImage);
  });
}

}  // namespace ringland
