#pragma once

#include "platform/render/Canvas.h"

namespace ringland {

/// A menu's push button. It acts a moment after it is let go, unless the finger slid off first, and then takes no
/// press until it is enabled again.
class ButtonBase : public PointerHandler {
 public:
  using onUpEvent = std::function<void()>;

  onUpEvent callback;
  Ref<Object> outline, face, icon;  ///< All optional.
  bool enable = true;

  void describe(Fields& fields) override;
  void onDisable() override;
  void onPointerDown() override;
  void onPointerUp() override;
  void onPointerExit() override;

  void Show();
  void Hide() { object()->setActive(false); }
  void setEnable(bool isEnable) { enable = isEnable; }

 protected:
  virtual void onPress();
  virtual void onStopPress() {}
  /// The pressed look and sound, and the released ones.
  void activate();
  void deactivate();
  /// Celebrates a hold that has run its time.
  void BounceFace(std::function<void()> done = {});

  bool exitButton = false;  ///< The finger has slid off during this press.
  bool mouseIsDown = false;
  bool finished = true;

 private:
  void setCallBack();
  void CancelPartTweens();
};

/// A button that is given its action at run time.
class ButtonCallback : public ButtonBase {
 public:
  virtual void Init(onUpEvent cb);
};

class BackButton : public ButtonBase {
 public:
  void onFirstFrame() override;
};

/// A touch anywhere on the start page leads on to the countries.
class StartpageButton : public PointerHandler {
 public:
  Ref<Object> picture;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void onPointerDown() override;
};

}  // namespace ringland
