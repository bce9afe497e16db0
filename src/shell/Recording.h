#pragma once

#include "shell/Buttons.h"

// Controls for recording a video. No screen shows them, and they capture nothing.
namespace ringland {

class RecCountdown;
class RecPanel;

/// Held for a second, it starts the countdown; pressed while recording, it stops.
class RecButton : public ButtonBase {
 public:
  Ref<Image> recIcon, progress, recProgress;
  Ref<Object> rectTrans;  ///< What is tinted while it pulses.
  bool isRecording = false;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void setVisibility(bool visible);
  void resetButton();

 protected:
  void onPress() override;
  void onStopPress() override;

 private:
  void CompleteHold();
  void Pulse(bool inwards);
  void ResetFills();
  void ClearPress();

  Color defaultColor;
  bool isReady = false;
};

/// Keeps or discards a recording.
class ToggleRecButton : public ButtonBase {
 public:
  bool confirm = true;
  Ref<RecPanel> recPanel;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
};

class RecPanel : public Component {
 public:
  Ref<Object> buttons;
  Ref<RecCountdown> recCountdown;
  Ref<ToggleRecButton> delete_, confirm;

  void describe(Fields& fields) override;
  void onCreate() override;

  /// The world takes no touches while the panel is up.
  void setVisibility(bool visible);
  void prepareRecord();
  void startRecord();
  void finishRecord();
  void setDecision(bool /*saveVideo*/) {}
  void StopRecordOnPauseApp() {}
};

class RecCountdown : public Component {
 public:
  Ref<RecPanel> recPanel;
  std::vector<Ref<Object>> numbers;

  void describe(Fields& fields) override;

  void StartCountdown();

 private:
  void Step();

  std::size_t counter = 0;
  Ref<Object> lastNumber;
};

}  // namespace ringland
