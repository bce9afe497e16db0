#pragma once

#include <filesystem>
#include <optional>

#include "platform/scene/Object.h"

namespace ringland {

/// Baked templates and texts, by path. A template is an object outside the scene: it is never active and none of its
/// hooks run. It lives until the app ends.
class Resources {
 public:
  /// Null, and noted as missing, when there is none.
  static Object* load(std::string_view path);
  template <class T>
  static T* load(std::string_view path) {
    const Object* found = load(path);
    return found ? found->get<T>() : nullptr;
  }
  static bool exists(std::string_view path);
  /// Every template in the folder, at any depth, ordered by path.
  static std::vector<Object*> loadAll(std::string_view folder);
  static std::vector<std::string_view> paths(std::string_view folder);
  static std::optional<std::string_view> text(std::string_view path);

  /// Notes a template, sound or other resource that was asked for in vain, for the development tools.
  static void noteMissing(std::string_view name);
  static std::vector<std::string> takeMissing();

  /// Adds the templates of a baked file. Throws `ContentError`.
  static void mount(const std::filesystem::path& file);
  static void unmountAll();
};

}  // namespace ringland
