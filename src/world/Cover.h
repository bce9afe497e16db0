#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class Container;
class Door;
class ItemBase;
class ParticleSystem;

/// The lid or door of one or more containers. Each of them names it as its `cover`, and opens and closes it.
class Cover : public Component {
 public:
  /// What it sounds like.
  enum class CoverType { metal, wood, kitchen, oven, carpet, treasurecest, curtain, drawer, egg };
  enum class CoverState { close, open };

  CoverType coverType = CoverType::metal;
  CoverState coverState = CoverState::close;
  Ref<ItemBase> itemBase;
  std::vector<Ref<Container>> containerList;
  std::vector<Ref<Door>> doors;
  Ref<Container> topContainer;  ///< While anything lies in this, the lid does not answer a touch.
  bool hideContent = true;
  bool imageSwitch = false;  ///< The doors swap their pictures instead of folding.
  bool smallDoor = true;
  Ref<ParticleSystem> customParticle;  ///< Plays instead of the puff of closing.

  void describe(Fields& fields) override;

  virtual void Open(bool anim) { OpenDoor(anim); }
  virtual void Close(bool anim) { CloseDoor(anim); }
  void OpenDoor(bool anim);
  void CloseDoor(bool anim);
  /// Shows or hides the containers, if it is a lid that hides them.
  void ShowContent(bool visible);

 private:
  void Puff();
};

class ToiletCover : public Cover {
 public:
  Ref<ParticleSystem> particle;  ///< Plays when the lid closes on someone.
  Ref<Container> toiletSeat;

  void describe(Fields& fields) override;

  void Open(bool anim) override;
  void Close(bool anim) override;
};

/// The two pictures of a door. They fold about their origins.
class Door : public Component {
 public:
  Ref<Cover> cover;
  Ref<Object> closedDoor;
  Ref<Object> openDoor;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  virtual void Open(bool anim);
  virtual void Close(bool anim);
  void SwitchOpen();
  void SwitchClose();

 private:
  void ShowPicture(bool open);
};

/// A collider on which a tap opens or closes the cover.
class DoorLeaf : public Component {
 public:
  Ref<Cover> cover;

  void describe(Fields& fields) override;
};

}  // namespace ringland
