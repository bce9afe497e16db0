#pragma once

#include "world/PortableItem.h"

// Things that look one way when they are carried and another when they are put down. Which it is, is not saved.

namespace ringland {

/// Has a closed picture, and an open one that unfolds sideways.
class Foldable : public PortableItem {
 public:
  Ref<Object> closedImage, openImage;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

 protected:
  /// False when it is open already.
  bool Unfold(Seconds time);
  void Fold(Seconds time);
  void ShowAtOnce(bool open);
};

/// Open while it is carried or held.
class Book : public Foldable {
 public:
  Ref<AudioSource> sound;

  void describe(Fields& fields) override;
  void Open();
  void Close();
  void HoldItem() { ShowAtOnce(true); }
};

/// Unrolled while it is carried or held.
class TreasureMap : public Foldable {
 public:
  void OpenMap();
  void CloseMap();
  void HoldMap() { ShowAtOnce(true); }
};

/// Spread out where it lies, and folded for the way unless something lies on it.
class Towel : public Foldable {
 public:
  Ref<Object> container;

  void describe(Fields& fields) override;
  void Open();
  void Close();
  void HoldItem() { ShowAtOnce(false); }
};

/// Lies flat, and stands while it is carried or held. What lay on it then falls off.
class suitcase : public PortableItem {
 public:
  Ref<Object> standingImage, lyingImage;
  Ref<Container> topContainer;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void StandingSuitcase();
  void LyingSuitcase();

 private:
  void ShakeOff();
};

}  // namespace ringland
