#pragma once

#include "platform/render/ScreenEffect.h"

namespace ringland {

class Image;

/// One change of screen: the iris closes, a panel shows the progress, and the iris opens on the new scene.
class SceneLoader : public Component {
 public:
  using Callback = std::function<void()>;

  /// The name of a transition that loads no scene.
  static constexpr std::string_view webPage = "moreApps";
  static inline Ref<SceneLoader> instance;

  Ref<Object> holder;  ///< The panel.
  Ref<Image> progressbar;

  void describe(Fields& fields) override;
  void onCreate() override;

  /// The callbacks run when the panel is up, just before the iris opens, and when it is open. With `loadingFake` the
  /// bar just fills slowly. A transition that is under way is dropped.
  static void loadScene(Callback CloseCallback, Callback OpenCallback, Callback RemoveCallback, std::string_view name,
                        bool loadingFake);
  static void remove();

 private:
  void onClosePinhole();
  void fadeIn();
  void setCloseCallback();
  Routine load();
  void startLoad();
  void setFakePercent(float percent);
  void onSetFakeLoadingComplete();
  void setPercent(float percent);
  void fadeOut();
  void setOpenCallback();
  void openPinhole();

  Callback closeCallback, openCallback, removeCallback;
  std::string sceneName;
  bool isFakeLoading = false;
  Seconds fakeSpeed{0};
  float currentPercent = 0;  // How far the scene has loaded.
  float fakePercent = 0;     // The ramp, of which the bar never runs ahead.
  bool fadeToEnd = false;    // The scene is ready, and the ramp carries the bar on.
  bool fadingOut = false;
};

/// The iris.
class Pinhole : public ScreenEffect {
 public:
  using Callback = std::function<void()>;

  static inline Ref<Pinhole> instance;

  int Blinds = 16;
  Seconds DurationEnter = 0.3s;
  Seconds DurationExit = 0.3s;
  Color BackgroundColor{0, 0, 0};

  void describe(Fields& fields) override;
  void onCreate() override;

  // There is one slot for the completion: a later call replaces that of an earlier one.
  static void Close(Callback cb);
  static void Open(Callback cb);
  static void close(Callback cb) { Close(std::move(cb)); }
  static void open(Callback cb) { Open(std::move(cb)); }
  static void setMaskValue(float val) { instance->step = val; }

 private:
  void Sweep(float from, float to, Seconds time, Callback cb);

  Callback callback;
};

}  // namespace ringland
