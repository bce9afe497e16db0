#pragma once

#include "interaction/TouchControllerBase.h"
#include "shell/Buttons.h"

namespace ringland {

class Camera;
class Cloth;
class LevelMenuItem;
class LevelStartButton;

/// The sky behind the wheel, which keeps turning slowly.
class LevelOverviewSky : public Component {
 public:
  bool rotatable = true;

  void update() override;
};

/// A cloud, a balloon or a flock of gulls in that sky: it goes round with it, but stays level.
class SkyLevel : public Component {
 public:
  void lateUpdate() override;
};

/// The wheel of countries. Its centre lies below the screen, and one entry is on show at a time.
class LevelMenu : public TouchControllerBase {
 public:
  static inline Ref<LevelMenu> instance;
  static inline int currentID = 0;
  static inline bool isInit = false;  ///< It has been shown before in this run.

  Ref<Camera> targetCamera;
  Ref<Object> content;  ///< The centre, about which the entries turn.
  Ref<LevelOverviewSky> sky;
  std::vector<Ref<Object>> itemStorage;  ///< A template for each entry.
  int menuLength = 6;

  Ref<LevelMenuItem> selectedItem;
  bool rotatable = true;  ///< False while an entry turns by itself.

  void describe(Fields& fields) override;
  void onCreate() override;
  void onFirstFrame() override;
  void TouchBegan(Vec3 inputPos, int fingerID) override;
  void TouchMoved(Vec3 inputPos, int fingerID) override;
  void TouchRelease(Vec3 inputPos, int fingerID) override;

  /// The first showing turns one entry away and the next in, to show that the wheel turns.
  static void FadeIn();
  void PlayResetAnim();
  void ResetSky();
  LevelMenuItem* SpawnItem(int id);

 private:
  float GetRotation() const;
  bool TakesDrags() const;
  void Turn(bool backwards, Seconds time);

  Ref<LevelMenuItem> startItem;
  float startDregrees = 0;
  double startTime = 0;
  Vec2 startTouchPos{0};
  std::int64_t lastTouchFrame = 0;
};

class LevelMenuItem : public Component {
 public:
  std::string countryName;
  Ref<Object> playIcon;
  Ref<LevelStartButton> levelStartButton;
  Ref<Cloth> flagCloth;
  Ref<LevelMenu> controller;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void SelectItemValue();
  void RotateItem(float degrees) { object()->setAngle(degrees); }
  /// The sine of half its angle: positive when it has been turned to the left.
  float Tilt() const;
  /// Springs back.
  void Reset();
  void MoveIn(float startDegrees, Seconds speed);
  void MoveOut(Seconds speed);
  void DeleteItem();

 private:
  void RaiseFlag(Seconds delay);
};

class LevelStartButton : public ButtonBase {
 public:
  Ref<LevelMenuItem> levelMenuItem;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
};

}  // namespace ringland
