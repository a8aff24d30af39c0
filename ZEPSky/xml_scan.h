// Finding elements in a forecast document without a full XML parser: an element is found by its
// whole name, whatever attributes its start tag carries, and its attributes are read by name.
// Every read stays inside the view it is given; a cut or malformed tag is simply not found.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct XmlElement {
  std::string_view startTag;  // from "<" to its ">", attributes included
  std::string_view content;   // up to the next end tag of the same name, or to the end of the view
  bool closed = false;        // whether that end tag was found (a "<name/>" is closed and empty)

  // Just past the start tag: where searches inside the element begin.
  std::size_t contentStart(std::string_view document) const {
    return static_cast<std::size_t>(content.data() - document.data());
  }
  // The view that ends where the element ends, for searches that must stay inside it.
  std::string_view scope(std::string_view document) const {
    return document.substr(0, contentStart(document) + content.size());
  }
};

// The first element `name` whose start tag ("<name" then ">", "/" or white space) begins at or
// after `from`.
std::optional<XmlElement> FindElement(std::string_view document, std::size_t from, std::string_view name);

// The value of attribute `name` in a start tag, between its quotes, entity references undecoded.
std::optional<std::string_view> AttributeValue(std::string_view startTag, std::string_view name);

// Whether the document's first element has its end tag: true of a whole document, false of an
// empty body or a transfer cut before the end.
bool IsWholeDocument(std::string_view document);
