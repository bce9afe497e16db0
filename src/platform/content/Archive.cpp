/*
 * Packs values into one string of bytes and reads them back. Encoding stores each distinct text
 * once in a table, and values refer to it by index. The constructor checks the header and splits
 * the rest into views without decoding a value; `decode` then builds one value on request.
 * `Writer::putValue` and `Archive::read` must handle the same fields in the same order. Decoded
 * texts are views into `bytes_`, so the archive must outlive them.
 */
#include "platform/content/Archive.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <unordered_map>

// The file: a header with a hash of the rest, the table of texts, then each path with its value.
namespace ringland {
namespace {

// Eight characters of mark and sixteen hexadecimal digits of hash, as `headerFor` writes them.
constexpr std::size_t headerSize = 24;

std::string headerFor(std::string_view body) {
  return fmt::format("RINGLD01{:016x}", std::hash<std::string_view>{}(body));
}

// Seven bits go into each byte, lowest first, and the high bit says that more follow. 300 becomes
// 0xAC 0x02: its low seven bits are 0x2C, marked with 0x80, and 300 >> 7 is 2.
void putNumber(std::string& out, std::size_t number) {
  for (; number >= 0x80; number >>= 7) out += static_cast<char>(number | 0x80);
  out += static_cast<char>(number);
}

void putBytes(std::string& out, std::string_view bytes) {
  putNumber(out, bytes.size());
  out += bytes;
}

std::size_t takeNumber(std::string_view& in) {
  std::size_t number = 0;
  for (int shift = 0;; shift += 7) {
    // `at` throws when the input ends in the middle of a number, where `[]` would read past the
    // end.
    const auto byte = static_cast<unsigned char>(in.at(0));
    in.remove_prefix(1);
    number |= std::size_t{byte & 0x7FU} << shift;
    if (byte < 0x80) return number;
  }
}

std::string_view takeBytes(std::string_view& in) {
  const std::size_t size = takeNumber(in);
  const std::string_view bytes = in.substr(0, size);
  in.remove_prefix(bytes.size());
  return bytes;
}

struct Writer {
  // The keys are views of the caller's texts, so the entries must stay alive while encoding. The
  // first text gets index 0, the next new one 1, and a repeated one gets its old index.
  std::unordered_map<std::string_view, std::size_t> indices;
  std::string texts;

  void putText(std::string& out, std::string_view text) {
    const auto [entry, added] = indices.emplace(text, indices.size());
    if (added) putBytes(texts, text);
    putNumber(out, entry->second);
  }

  void putValue(std::string& out, const Value& value) {
    putNumber(out, static_cast<std::size_t>(value.kind));
    putText(out, value.file);
    putNumber(out, value.line);
    putText(out, value.key);
    if (value.isScalar()) return putText(out, value.text);
    putNumber(out, value.items.size());
    for (const Value& item : value.items) putValue(out, item);
  }
};

}  // namespace

std::string Archive::encode(std::span<const Entry> entries) {
  Writer writer;
  std::string values;
  for (const Entry& entry : entries) {
    // Encoded on its own first, because its length has to be written in front of it.
    std::string encoded;
    writer.putValue(encoded, entry.value);
    putBytes(values, entry.path);
    putBytes(values, encoded);
  }
  // The table is complete only after the last value is encoded, yet it must stand first for the
  // reader.
  std::string body;
  putBytes(body, writer.texts);
  body += values;
  return headerFor(body) + body;
}

Archive::Archive(const std::filesystem::path& file) {
  std::ostringstream contents;
  contents << std::ifstream(file, std::ios::binary).rdbuf();
  bytes_ = std::move(contents).str();

  // `substr` throws when it starts beyond the end, hence the `min`. A missing or short file leaves
  // nothing here and fails the header comparison below.
  std::string_view in = std::string_view(bytes_).substr(std::min(headerSize, bytes_.size()));
  if (!bytes_.starts_with(headerFor(in))) {
    throw ContentError(fmt::format("the game's content is missing or damaged: {}", file.string()));
  }
  for (std::string_view texts = takeBytes(in); !texts.empty();) texts_.push_back(takeBytes(texts));
  while (!in.empty()) {
    const std::string_view path = takeBytes(in);
    directory_[path] = takeBytes(in);
  }
}

// `in` moves forward as it is read, so each item begins where the one before it ended. `decode`
// passes its own copy of the view, which leaves the directory untouched.
Value Archive::read(std::string_view& in) const {
  Value value;
  value.kind = static_cast<Value::Kind>(takeNumber(in));
  value.file = texts_.at(takeNumber(in));
  value.line = static_cast<int>(takeNumber(in));
  value.key = texts_.at(takeNumber(in));
  if (value.isScalar()) {
    value.text = texts_.at(takeNumber(in));
  } else {
    value.items.resize(takeNumber(in));
    for (Value& item : value.items) item = read(in);
  }
  return value;
}

}  // namespace ringland
