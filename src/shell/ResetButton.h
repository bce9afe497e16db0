#pragma once

#include "shell/Buttons.h"

namespace ringland {

/// Held for a whole second, it puts the saved world back as it came.
class ResetButton : public ButtonBase {
 public:
  Ref<Image> progress;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

 protected:
  void onPress() override;
  void onStopPress() override;

 private:
  void CompleteHold();

  bool resetData = false;
};

}  // namespace ringland
