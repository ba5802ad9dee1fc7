/*
 * Parses an SVG text with libxml2 and counts the elements that drawing it would walk, without
 * drawing anything. One pass over the tree counts its elements and maps ids to nodes. A second,
 * recursive pass sums each element, its children and the targets of its references, and keeps the
 * sums in a memo. The first pass must finish before the second starts, because a reference may
 * point forward and a style sheet's cost needs the element total.
 */
#include "platform/svg_limits.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace platform {

namespace {

std::string_view text(const xmlChar* s) {
  return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view{};
}

// The ids that `value` points at: a whole `#id`, or each `url(#id)` inside it.
void referencedIds(std::string_view value, bool isHref, std::vector<std::string>& out) {
  if (isHref) {
    if (value.starts_with('#')) out.emplace_back(value.substr(1));
    return;
  }
  for (size_t at = value.find("url("); at != std::string_view::npos;
       at = value.find("url(", at + 4)) {
    size_t begin = at + 4;
    while (begin < value.size() &&
           (value[begin] == ' ' || value[begin] == '\'' || value[begin] == '"'))
      ++begin;
    // `url( '#a')` yields `a`, while `url(b.svg#a)` is passed over because it does not start with
    // `#`.
    if (begin >= value.size() || value[begin] != '#') continue;
    size_t end = ++begin;
    while (end < value.size() && value[end] != ')' && value[end] != '\'' && value[end] != '"' &&
           value[end] != ' ')
      ++end;
    out.emplace_back(value.substr(begin, end - begin));
  }
}

// Keeps bare pointers into the parsed tree and frees none, so it must not be used once the
// document is freed.
class Counter {
 public:
  explicit Counter(std::uint64_t cap) : cap_(cap) {}

  void index(xmlNode* node) {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      ++elements_;
      for (xmlAttr* a = node->properties; a; a = a->next)
        if (text(a->name) == "id" && a->children) ids_.emplace(text(a->children->content), node);
      index(node->children);
    }
  }

  std::uint64_t cost(xmlNode* node, int depth = 0) {
    // Each node is summed once and then looked up, so groups that use one another twice double the
    // count at each level but not the work.
    if (auto it = memo_.find(node); it != memo_.end()) return it->second;
    if (depth > kMaxDepth) return cap_;  // a chain this long is a bomb, not a picture
    memo_[node] = cap_;                  // a reference cycle costs everything
    std::uint64_t total = 1;
    std::vector<std::string> refs;
    for (xmlAttr* a = node->properties; a; a = a->next) {
      if (!a->children) continue;
      referencedIds(text(a->children->content), text(a->name) == "href", refs);
    }
    // An id that no element carries adds nothing.
    for (const std::string& id : refs)
      if (auto it = ids_.find(id); it != ids_.end())
        total = add(total, cost(it->second, depth + 1));
    // A style sheet may apply a reference to every element of the document.
    if (text(node->name) == "style") {
      // With 20 elements in the document and a target that costs 3, one `url(#id)` in the sheet
      // adds 60.
      refs.clear();
      xmlChar* sheet = xmlNodeGetContent(node);
      referencedIds(text(sheet), false, refs);
      xmlFree(sheet);
      for (const std::string& id : refs)
        if (auto it = ids_.find(id); it != ids_.end())
          total = add(total, multiply(elements_, cost(it->second, depth + 1)));
    }
    for (xmlNode* child = node->children; child; child = child->next)
      if (child->type == XML_ELEMENT_NODE) total = add(total, cost(child, depth + 1));
    memo_[node] = total;
    return total;
  }

 private:
  static constexpr int kMaxDepth = 512;
  std::uint64_t add(std::uint64_t a, std::uint64_t b) const { return std::min(cap_, a + b); }
  std::uint64_t multiply(std::uint64_t a, std::uint64_t b) const {
    // Dividing first avoids overflow: with a cap of 50000, 300 times 200 stops at the cap because
    // 300 exceeds 50000 / 200 = 250.
    return b && a > cap_ / b ? cap_ : std::min(cap_, a * b);
  }

  std::uint64_t cap_;
  std::uint64_t elements_ = 0;
  std::map<std::string, xmlNode*, std::less<>> ids_;
  std::map<xmlNode*, std::uint64_t> memo_;
};

}  // namespace

std::uint64_t svgDrawnElements(std::string_view svg, std::uint64_t cap) {
  // No base location and no network: the parse itself reaches nothing outside the text.
  xmlDoc* doc =
      xmlReadMemory(svg.data(), static_cast<int>(std::min<size_t>(svg.size(), INT32_MAX)), nullptr,
                    nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return 0;
  std::uint64_t drawn = 0;
  if (xmlNode* root = xmlDocGetRootElement(doc)) {
    Counter counter(cap);
    counter.index(root);
    drawn = counter.cost(root);
  }
  xmlFreeDoc(doc);
  return drawn;
}

}  // namespace platform
