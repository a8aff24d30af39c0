/*
 * Finds elements and attributes by scanning characters, without building a tree. FindElement
 * matches a start tag by its whole name, lets ScanTag walk to the tag's real end and cuts out the
 * content; AttributeValue reads the start tag so found. IsWholeDocument steps over the prolog and
 * asks FindElement whether the root is closed. The results are views into the caller's text, which
 * must outlive them.
 */
#include "xml_scan.h"

#include <string>

namespace {

constexpr auto npos = std::string_view::npos;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What may follow an element's name in its start tag.
bool EndsName(char c) { return c == '>' || c == '/' || IsSpace(c); }

struct TagScan {
  std::size_t end = npos;  // just past the ">"; npos when the tag is broken or cut
  bool cut = false;        // the document ended inside the tag
};

// Scans a start tag from `from` (inside it) to its ">", skipping quoted attribute values. An
// unquoted "<" means the tag was never finished.
TagScan ScanTag(std::string_view document, std::size_t from) {
  char quote = 0;
  bool afterEquals = false;
  for (std::size_t i = from; i < document.size(); ++i) {
    const char c = document[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    // A quote opens a value only after "=", with white space allowed between. In <a b="x>y"> the
    // first ">" is therefore skipped and the second ends the tag.
    if ((c == '"' || c == '\'') && afterEquals) {
      quote = c;
    } else if (c == '>') {
      return {i + 1, false};
    } else if (c == '<') {
      // Broken but not cut: FindElement goes on to the next candidate, whereas a cut tag ends its
      // search.
      return {};
    }
    if (!IsSpace(c)) afterEquals = c == '=';
  }
  return {npos, true};
}

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i;
}

}  // namespace

std::optional<XmlElement> FindElement(std::string_view document, std::size_t from, std::string_view name) {
  // An empty name would match any "</", since "/" counts as the end of a name.
  if (name.empty()) return std::nullopt;
  const std::string open = "<" + std::string(name);
  for (std::size_t at = document.find(open, from); at != npos; at = document.find(open, at + 1)) {
    const std::size_t afterName = at + open.size();
    if (afterName >= document.size()) return std::nullopt;
    if (!EndsName(document[afterName])) continue;  // a longer name that begins the same way
    const TagScan tag = ScanTag(document, afterName);
    if (tag.cut) return std::nullopt;
    if (tag.end == npos) continue;
    XmlElement element;
    element.startTag = document.substr(at, tag.end - at);
    if (element.startTag.ends_with("/>")) {
      // An empty view at this position rather than a default one, because contentStart subtracts
      // data pointers.
      element.content = document.substr(tag.end, 0);
      element.closed = true;
      return element;
    }
    // Nesting is not counted: for <a><a></a></a> the outer content is "<a>", up to the first end
    // tag.
    const std::size_t close = document.find("</" + std::string(name) + ">", tag.end);
    element.closed = close != npos;
    element.content = document.substr(tag.end, (element.closed ? close : document.size()) - tag.end);
    return element;
  }
  return std::nullopt;
}

std::optional<std::string_view> AttributeValue(std::string_view startTag, std::string_view name) {
  // Index 0 is the "<"; the loop below passes the element's name.
  std::size_t i = 1;
  while (i < startTag.size() && !EndsName(startTag[i])) ++i;
  for (;;) {
    i = SkipSpaces(startTag, i);
    if (i >= startTag.size() || startTag[i] == '>' || startTag[i] == '/') return std::nullopt;
    const std::size_t nameStart = i;
    while (i < startTag.size() && !IsSpace(startTag[i]) && startTag[i] != '=' && startTag[i] != '>' &&
           startTag[i] != '/') {
      ++i;
    }
    const std::string_view attribute = startTag.substr(nameStart, i - nameStart);
    i = SkipSpaces(startTag, i);
    // An attribute without a value ends the search, even if the wanted name comes later.
    if (i >= startTag.size() || startTag[i] != '=') return std::nullopt;
    i = SkipSpaces(startTag, i + 1);
    if (i >= startTag.size() || (startTag[i] != '"' && startTag[i] != '\'')) return std::nullopt;
    // Only the same kind of quote closes the value, so title="it's" gives it's.
    const std::size_t close = startTag.find(startTag[i], i + 1);
    if (close == npos) return std::nullopt;
    // Compared only after a whole attribute has been read, so a name that appears inside another
    // attribute's value does not match.
    if (attribute == name) return startTag.substr(i + 1, close - i - 1);
    i = close + 1;
  }
}

bool IsWholeDocument(std::string_view document) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t i = document.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  // The prolog: the declaration, comments, a document type.
  for (;;) {
    i = SkipSpaces(document, i);
    if (i + 1 >= document.size() || document[i] != '<') return false;
    if (document[i + 1] != '?' && document[i + 1] != '!') break;
    // A comment may contain ">", so it ends only at "-->"; other prolog parts end at the first
    // ">".
    const bool comment = document.substr(i, 4) == "<!--";
    const std::size_t end = comment ? document.find("-->", i + 4) : document.find('>', i);
    if (end == npos) return false;
    i = end + (comment ? 3 : 1);
  }
  std::size_t nameEnd = i + 1;
  while (nameEnd < document.size() && !EndsName(document[nameEnd])) ++nameEnd;
  // The search starts at the root's own "<". A root tag without a name yields an empty name, which
  // FindElement refuses.
  const auto root = FindElement(document, i, document.substr(i + 1, nameEnd - i - 1));
  return root && root->closed;
}
