#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/BakeSupport.h"
#include "bake/Pictures.h"
#include "bake/Sounds.h"
#include "platform/Subsystems.h"
#include "platform/render/Camera.h"
#include "support/Stage.h"

namespace ringland {

/// A stage with a camera that sees the origin in the middle, on which a test bakes its own pictures and sounds.
class MediaStage : public testing::Test {
 protected:
  MediaStage() {
    camera = createObject("Camera")->add<Camera>();
    camera->object()->setLocalZ(-13.3F);
    camera->background = {0, 0, 0};
  }
  ~MediaStage() override { std::filesystem::remove_all(folder); }

  std::filesystem::path write(const char* name, std::string_view text) const {
    baking::writeAtomically(folder / name, text);
    return folder / name;
  }
  /// The groups become the sheet "test". The first is on line 2.
  void bakeSheet(const std::string& groups) const {
    bakePictures({write("test.svg", "<svg xmlns='http://www.w3.org/2000/svg'>\n" + groups + "</svg>")}, folder, cache);
  }
  void bakeRecipes(std::string_view recipes) const { bakeSounds({write("test.sounds.yaml", recipes)}, folder, cache); }

  static inline int count = 0;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("ringland-media-{}-{}", getpid(), ++count);
  const std::filesystem::path cache = folder / "cache";
  Stage stage{"media"};
  Ref<Camera> camera;
};

}  // namespace ringland
