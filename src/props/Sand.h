#pragma once

#include "platform/render/Sprite.h"
#include "props/TimedTool.h"

namespace ringland {

class SwitchButton;

/// The dig site. Each dig throws out the next treasure, and one that is used up is buried here again.
class Excavation : public ItemBase {
 public:
  static inline Ref<Excavation> instance;

  Ref<Object> place;                  ///< Where treasures come out. They stay its children until they are taken.
  std::vector<const Sprite*> Layers;  ///< The dirt, by the number of treasures in it.
  Ref<SpriteRenderer> spriteRenderer;
  Ref<AudioSource> dig;
  Curve animCurve;        ///< How a treasure flies up and falls.
  float waitingTime = 0;  ///< Seconds between two digs.
  Ref<SwitchButton> activate;

  std::vector<std::string> treasures;  ///< Still buried; the first comes out next.
  float timer = 0;
  bool canDig = true;

  void describe(Fields& fields) override;
  void onCreate() override;
  void onFirstFrame() override;
  void update() override;

  void Excavate();
  void RemoveMayaStuffFromList(const std::string& mayaName);
  void AddMayaStuffBackInList(const std::string& mayaName);

 private:
  void ThrowOut(const std::string& mayaName);
  void ShowLayer();
};

/// Keeps the dig site from giving a treasure that is already in the world.
class MayaTreasure : public Component {
 public:
  void onFirstFrame() override;
  void onDestroy() override;
};

/// Four taps brush its sand off.
class MayaPillar : public ItemBase {
 public:
  Ref<SpriteRenderer> overlay;
  Ref<SwitchButton> activate;
  Ref<AudioSource> audioSource;

  Color color;  ///< Of the overlay.
  bool excavated = false;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void click();
};

/// Cuts a sandcastle in two.
class SandTool : public TimedTool {
 public:
  enum class ToolState { rest, cutting, finished };

  ToolState toolState = ToolState::rest;

  void StartCut(ItemBase* itemBase);
  void StopCut() { EndWork(toolState); }
  void SetSlices();
};

/// Half a sandcastle. Dropped on another half, it makes the castle that it is named after.
class SandcastleSlice : public PortableItem {
 public:
  void onCreate() override;

  void SpawnSandcastle();
};

/// A hole in the ground that things can be put into.
class Hole : public ItemBase {
 public:
  std::vector<Ref<TouchTrigger>> triggerList;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
};

}  // namespace ringland
