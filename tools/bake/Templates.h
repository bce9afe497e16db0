#pragma once

#include <filesystem>
#include <map>

#include "platform/content/Value.h"

namespace ringland {

/// Templates as they are written, by path.
using TemplateLibrary = std::map<std::string_view, Value>;

/// The templates of one YAML file. Like all here, it throws `ContentError` with file and line.
TemplateLibrary readTemplates(const std::filesystem::path& file);

/// The finished tree of a template: nothing left to extend, place or work out. Each object is a map whose key is its
/// name, with "components" and "children".
Value expandTemplate(const TemplateLibrary& library, std::string_view path);

}  // namespace ringland
