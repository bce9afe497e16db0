#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "platform/content/Value.h"

namespace ringland {

/// A baked file of values by path. Each is decoded only when it is asked for.
class Archive {
 public:
  struct Entry {
    std::string_view path;
    Value value;
  };
  static std::string encode(std::span<const Entry> entries);

  /// Throws `ContentError` when the file is missing or damaged.
  explicit Archive(const std::filesystem::path& file);
  Archive(const Archive&) = delete;

  /// The encoded values by path.
  const std::map<std::string_view, std::string_view>& directory() const { return directory_; }
  /// Its texts point into the archive.
  Value decode(std::string_view encoded) const { return read(encoded); }

 private:
  Value read(std::string_view& in) const;

  std::string bytes_;
  std::vector<std::string_view> texts_;
  std::map<std::string_view, std::string_view> directory_;
};

}  // namespace ringland
