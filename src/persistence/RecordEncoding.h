#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "persistence/RecordSchema.h"
#include "persistence/Records.h"

namespace ringland {

/// Bytes that are not the wanted record, or a record that cannot be used.
struct BadRecord : std::runtime_error {
  using runtime_error::runtime_error;
};

namespace nrbf {
std::string write(const Class& type, const void* root);
void read(std::string_view bytes, const Class& type, void* root);
}  // namespace nrbf

/// The bytes of a file that holds `root` and all below it.
template <class Record>
std::string serialize(const Record& root) {
  return nrbf::write(nrbf::classOf<Record>(), &root);
}

/// Trusts nothing in `bytes`, and throws BadRecord unless all of them are sound. Null strings and lists read as empty.
template <class Record>
std::shared_ptr<Record> deserialize(std::string_view bytes) {
  auto root = std::make_shared<Record>();
  nrbf::read(bytes, nrbf::classOf<Record>(), root.get());
  return root;
}

}  // namespace ringland
