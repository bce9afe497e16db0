/*
 * Keeps pugixml behind a small interface: `parse` builds the tree, and `text` evaluates a query on
 * it.
 */
#include "platform/content/Xml.h"

#include <pugixml.hpp>

namespace ringland {

struct XmlDocument::Tree {
  pugi::xml_document document;
};

std::optional<XmlDocument> XmlDocument::parse(std::string_view text, std::string& problem) {
  auto tree = std::make_shared<Tree>();
  const pugi::xml_parse_result parsed = tree->document.load_buffer(text.data(), text.size());
  if (!parsed) {
    problem = parsed.description();
    return std::nullopt;
  }
  XmlDocument document;
  document.tree = std::move(tree);
  return document;
}

std::string XmlDocument::text(const char* xpath,
                              std::initializer_list<std::pair<const char*, std::string_view>> variables) const {
  if (!tree) return "";
  pugi::xpath_variable_set bound;
  // pugixml wants a terminated string, which a view need not be. The set copies it, so the
  // temporary may go.
  for (const auto& [name, value] : variables) bound.set(name, std::string(value).c_str());
  // By default the parser leaves out the declaration and comments, so the first child is the root
  // element.
  return pugi::xpath_query(xpath, &bound).evaluate_string(tree->document.first_child());
}

}  // namespace ringland
