#pragma once

#include <filesystem>

#include "persistence/RecordEncoding.h"
#include "platform/App.h"
#include "platform/system/Files.h"

namespace ringland {

/// The files of the app's data folder, by names such as "/Version.dat".
class DataFolder {
 public:
  static std::filesystem::path path(std::string_view name) { return App::dataFolder().string() + std::string(name); }

  /// Null when the file is missing or unreadable.
  template <class Record>
  static std::shared_ptr<Record> load(std::string_view name) {
    try {
      return deserialize<Record>(Files::read(path(name)).bytes);
    } catch (const BadRecord&) {
      return nullptr;
    }
  }

  /// A failure is logged, and leaves the file as it was.
  template <class Record>
  static bool save(std::string_view name, const Record& record) {
    return Files::write(path(name), serialize(record));
  }
};

}  // namespace ringland
