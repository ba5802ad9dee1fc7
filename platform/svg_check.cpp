/*
 * Decides whether SVG bytes keep to an allowed subset, measures what drawing them costs and writes
 * them out afresh. checkSvg parses with libxml2, then Checker copies the tree into a flat vector
 * of elements, checking names, places and values on the way, and settles the references once all
 * ids are known. Costing reads that vector, first counting the elements drawn, then walking them,
 * and write turns it back into text. The order matters, because each step relies on what the one
 * before has proved; the first fault ends the work.
 */
#include "platform/svg_check.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/svg_syntax.h"

namespace platform {

namespace {

// Compared with the namespace libxml2 resolved, not with a prefix: an element passes under
// whatever prefix is bound to this address, and one without a namespace is refused.
constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr std::string_view kXlinkNamespace = "http://www.w3.org/1999/xlink";

// What an element is for: which children and references it may take.
enum class Kind { Root, Group, Defs, Shape, Use, ClipPath, Mask, Gradient, Stop };

struct ElementRule {
  std::string_view name;
  Kind kind;
};

// Every element package art may hold (SVG namespace only).
constexpr ElementRule kElements[] = {
    {"svg", Kind::Root},
    {"g", Kind::Group},
    {"defs", Kind::Defs},
    {"path", Kind::Shape},
    {"rect", Kind::Shape},
    {"circle", Kind::Shape},
    {"ellipse", Kind::Shape},
    {"line", Kind::Shape},
    {"polyline", Kind::Shape},
    {"polygon", Kind::Shape},
    {"use", Kind::Use},
    {"clipPath", Kind::ClipPath},
    {"mask", Kind::Mask},
    {"linearGradient", Kind::Gradient},
    {"radialGradient", Kind::Gradient},
    {"stop", Kind::Stop},
};

// The grammar a value must match.
enum class Value {
  Paint,      // none, a colour, or url(#gradient) with an optional fallback colour
  Color,      // a colour
  Opacity,    // a number or a percentage
  Length,     // a number with an optional unit
  Number,     // a plain number
  Keyword,    // letters and '-'
  ClipRef,    // none or url(#clipPath)
  MaskRef,    // none or url(#mask)
  Id,         // letters, digits, _ - .
  ShapeHref,  // #id of a shape, group or use
  GradientHref,
  Transform,
  Path,
  Points,
  ViewBox,
};

struct AttributeRule {
  std::string_view name;
  Value value;
  std::string_view elements;  // the elements it may stand on, space-separated; "*" for all
  bool property;              // a presentation property: also allowed in `style`
};

// Every attribute package art may use; a property may also be set in a `style` attribute.
constexpr AttributeRule kAttributes[] = {
    {"id", Value::Id, "*", false},
    {"fill", Value::Paint, "*", true},
    {"fill-opacity", Value::Opacity, "*", true},
    {"fill-rule", Value::Keyword, "*", true},
    {"stroke", Value::Paint, "*", true},
    {"stroke-width", Value::Length, "*", true},
    {"stroke-opacity", Value::Opacity, "*", true},
    {"stroke-linejoin", Value::Keyword, "*", true},
    {"stroke-linecap", Value::Keyword, "*", true},
    {"stroke-miterlimit", Value::Number, "*", true},
    {"opacity", Value::Opacity, "*", true},
    {"clip-path", Value::ClipRef, "*", true},
    {"clip-rule", Value::Keyword, "*", true},
    {"mask", Value::MaskRef, "*", true},
    {"display", Value::Keyword, "*", true},
    {"visibility", Value::Keyword, "*", true},
    {"color", Value::Color, "*", true},
    {"stop-color", Value::Color, "*", true},
    {"stop-opacity", Value::Opacity, "*", true},
    {"transform", Value::Transform, "g path rect circle ellipse line polyline polygon use clipPath",
     false},
    {"viewBox", Value::ViewBox, "svg", false},
    {"width", Value::Length, "svg rect mask", false},
    {"height", Value::Length, "svg rect mask", false},
    {"version", Value::Number, "svg", false},
    {"d", Value::Path, "path", false},
    {"x", Value::Length, "rect use mask", false},
    {"y", Value::Length, "rect use mask", false},
    {"rx", Value::Length, "rect ellipse", false},
    {"ry", Value::Length, "rect ellipse", false},
    {"cx", Value::Length, "circle ellipse radialGradient", false},
    {"cy", Value::Length, "circle ellipse radialGradient", false},
    {"r", Value::Length, "circle radialGradient", false},
    {"x1", Value::Length, "line linearGradient", false},
    {"y1", Value::Length, "line linearGradient", false},
    {"x2", Value::Length, "line linearGradient", false},
    {"y2", Value::Length, "line linearGradient", false},
    {"points", Value::Points, "polyline polygon", false},
    {"href", Value::ShapeHref, "use", false},
    {"href", Value::GradientHref, "linearGradient radialGradient", false},
    {"clipPathUnits", Value::Keyword, "clipPath", false},
    {"maskUnits", Value::Keyword, "mask", false},
    {"maskContentUnits", Value::Keyword, "mask", false},
    {"gradientUnits", Value::Keyword, "linearGradient radialGradient", false},
    {"gradientTransform", Value::Transform, "linearGradient radialGradient", false},
    {"spreadMethod", Value::Keyword, "linearGradient radialGradient", false},
    {"fx", Value::Length, "radialGradient", false},
    {"fy", Value::Length, "radialGradient", false},
    {"fr", Value::Length, "radialGradient", false},
    {"offset", Value::Opacity, "stop", false},
};

// Matches whole words, so g is not found inside polygon. In "svg rect mask" the first word spans 0
// to 3 and the next 4 to 8, which matches rect.
bool listed(std::string_view list, std::string_view name) {
  if (list == "*") return true;
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t end = std::min(list.find(' ', at), list.size());
    if (list.substr(at, end - at) == name) return true;
    at = end + 1;
  }
  return false;
}

// The element takes part because one name can have several rules: href on a use must point at
// something drawable, on a gradient at another gradient.
const AttributeRule* attributeRule(std::string_view element, std::string_view name) {
  for (const AttributeRule& rule : kAttributes)
    if (rule.name == name && listed(rule.elements, element)) return &rule;
  return nullptr;
}

const AttributeRule* propertyRule(std::string_view name) {
  for (const AttributeRule& rule : kAttributes)
    if (rule.property && rule.name == name) return &rule;
  return nullptr;
}

// Gives a view into libxml2's memory, with null read as empty; copy it before that memory is
// freed.
std::string_view text(const xmlChar* s) {
  return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view{};
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A value quoted in a fault line: short, printable.
std::string quoted(std::string_view value) {
  std::string out;
  for (unsigned char c : value.substr(0, 40)) out += c >= 0x20 && c < 0x7F ? char(c) : '?';
  if (value.size() > 40) out += "...";
  return "\"" + out + "\"";
}

// One element as checked: its kind, its attributes with their values resolved (style
// declarations merged in, a declaration winning over the attribute), its children.
struct Element {
  std::string name;
  Kind kind = Kind::Group;
  long line = 0;
  // In document order, followed by those that only the style attribute set; a name occurs once, as
  // set() overwrites in place.
  std::vector<std::pair<std::string, std::string>> attributes;
  // Indices into the vector that holds all the elements, which stay right when it grows; a child's
  // index is above its parent's.
  std::vector<std::size_t> children;
  // A path's or polyline's outline, kept from checking its points for costing it.
  std::optional<svg::Outline> outline;
  [[nodiscard]] const std::string* get(std::string_view key) const {
    for (const auto& [k, v] : attributes)
      if (k == key) return &v;
    return nullptr;
  }
  void set(std::string key, std::string value) {
    for (auto& [k, v] : attributes)
      if (k == key) {
        v = std::move(value);
        return;
      }
    attributes.emplace_back(std::move(key), std::move(value));
  }
};

// A reference one element makes, checked once the whole tree is known.
struct Reference {
  std::size_t from;
  std::string attribute;
  std::string id;
  Kind kind;  // what it must point at (Shape stands for anything drawable)
};

class Checker {
 public:
  explicit Checker(const SvgCaps& caps) : caps_(caps) {}

  // Returns the first fault as a phrase, or an empty string when the document passes. After a pass
  // element 0 is the svg root with a viewBox, and references resolve; Costing leans on both.
  std::string check(xmlDoc* doc) {
    if (doc->intSubset || doc->extSubset) return "declares a document type (DTD)";
    xmlNode* root = nullptr;
    for (xmlNode* n = doc->children; n; n = n->next) {
      if (n->type == XML_ELEMENT_NODE) root = n;
      if (std::string f = misc(n, "the document"); !f.empty()) return f;
    }
    if (!root) return "holds no element";
    if (std::string f = element(root, std::nullopt, 0); !f.empty()) return f;
    if (elements_[0].kind != Kind::Root) return "its top element is not <svg>";
    if (!elements_[0].get("viewBox")) return "<svg> has no viewBox";
    // Waits until all elements are read, since a reference may name an id that comes later in the
    // document.
    return references();
  }

  std::vector<Element>& elements() { return elements_; }
  const std::map<std::string, std::size_t, std::less<>>& ids() const { return ids_; }

 private:
  std::string where(const Element& e) const {
    return "<" + e.name + "> on line " + std::to_string(e.line);
  }

  // Nodes that are not elements: white space and comments only.
  std::string misc(xmlNode* n, const std::string& in) {
    // The parse neither folds character data into text nor replaces entity references, so both
    // arrive as nodes of their own. Text made only of white space passes, which allows indented
    // files.
    switch (n->type) {
      case XML_ELEMENT_NODE:
      case XML_COMMENT_NODE:
        return {};
      case XML_TEXT_NODE:
        if (trimmed(text(n->content)).empty()) return {};
        return in + " holds text (draw letters as paths)";
      case XML_CDATA_SECTION_NODE:
        return in + " holds character data";
      case XML_PI_NODE:
        return "a processing instruction <?" + std::string(text(n->name)) + "?> is not allowed";
      case XML_ENTITY_REF_NODE:
        return in + " uses an entity reference";
      case XML_DTD_NODE:
        return "declares a document type (DTD)";
      default:
        return in + " holds a node that is not an element";
    }
  }

  // Checks one element and its subtree. The depth and count limits are tested before the element
  // is stored or its children entered, so they bound the recursion and the vector. The root has
  // depth 0: a cap of 2 admits it, its children and their children.
  std::string element(xmlNode* node, std::optional<Kind> parent, int depth) {
    const std::string_view ns = node->ns ? text(node->ns->href) : std::string_view{};
    const std::string_view local = text(node->name);
    std::string shown(local);
    if (node->ns && node->ns->prefix) shown = std::string(text(node->ns->prefix)) + ":" + shown;
    const long line = xmlGetLineNo(node);
    const std::string here = "<" + shown + "> on line " + std::to_string(line);
    const ElementRule* rule = nullptr;
    if (ns == kSvgNamespace)
      for (const ElementRule& r : kElements)
        if (r.name == local) rule = &r;
    if (!rule) return here + " is not allowed in package art";
    if (depth > caps_.depth) return here + " is nested deeper than " + std::to_string(caps_.depth);
    if (!fits(rule->kind, parent)) return here + " is not allowed in that place";
    if (++sourceElements_ > caps_.elements)
      return "holds more than " + std::to_string(caps_.elements) + " elements";
    const std::size_t index = elements_.size();
    elements_.push_back({std::string(local), rule->kind, line, {}, {}, {}});
    if (std::string f = attributes(node, index); !f.empty()) return f;
    for (xmlNode* child = node->children; child; child = child->next) {
      if (child->type != XML_ELEMENT_NODE) {
        if (std::string f = misc(child, here); !f.empty()) return f;
        continue;
      }
      // The child stores itself ahead of its own descendants, so the present size is its index.
      // The parent is then looked up again because storing the child can move the vector.
      const std::size_t childIndex = elements_.size();
      if (std::string f = element(child, rule->kind, depth + 1); !f.empty()) return f;
      elements_[index].children.push_back(childIndex);
    }
    return {};
  }

  // Without a parent only svg fits, and with one it never does, so it cannot nest. Gradients take
  // stops alone, and stops stand nowhere else; a clipPath takes shapes and uses but no group.
  static bool fits(Kind kind, std::optional<Kind> parent) {
    if (!parent) return kind == Kind::Root;
    switch (*parent) {
      case Kind::Gradient:
        return kind == Kind::Stop;
      case Kind::Shape:
      case Kind::Use:
      case Kind::Stop:
        return false;
      case Kind::ClipPath:
        return kind == Kind::Shape || kind == Kind::Use;
      default:
        return kind != Kind::Root && kind != Kind::Stop;
    }
  }

  // Admits the plain attributes first and the style declarations afterwards, so that a declaration
  // overwrites. With fill="red" and style="fill:blue" both values are checked and blue is kept; a
  // reference in an overridden attribute must still resolve.
  std::string attributes(xmlNode* node, std::size_t index) {
    Element& e = elements_[index];
    std::vector<std::pair<std::string, std::string>> declared;  // from `style`, applied last
    for (xmlAttr* a = node->properties; a; a = a->next) {
      const std::string_view ns = a->ns ? text(a->ns->href) : std::string_view{};
      std::string name(text(a->name));
      // libxml2 allocates this string and the caller frees it, so it is copied into value first;
      // null becomes an empty value.
      xmlChar* raw = xmlNodeListGetString(node->doc, a->children, 1);
      const std::string value(text(raw));
      xmlFree(raw);
      const bool xlinkHref = ns == kXlinkNamespace && name == "href";
      // An attribute with a namespace is refused whatever its name, xlink:href apart, which is
      // then treated like a plain href.
      if (!ns.empty() && !xlinkHref) {
        const std::string prefix = a->ns->prefix ? std::string(text(a->ns->prefix)) + ":" : "";
        return where(e) + ": attribute " + prefix + name + " is not allowed";
      }
      if (name == "style") {
        if (std::string f = style(e, value, declared); !f.empty()) return f;
        continue;
      }
      const AttributeRule* rule = attributeRule(e.name, name);
      if (!rule) return where(e) + ": attribute " + name + " is not allowed";
      // XML already forbids the same attribute twice; this catches href beside xlink:href, which
      // would both be stored as href.
      if (e.get(name)) return where(e) + ": sets " + name + " twice";
      std::string f = admit(index, *rule, svg::decodeCssEscapes(value));
      if (!f.empty()) return f;
    }
    for (auto& [name, value] : declared) {
      // The rule cannot be null, because style() let through only names that propertyRule knows.
      std::string f = admit(index, *propertyRule(name), std::move(value));
      if (!f.empty()) return f;
    }
    return {};
  }

  // A style attribute: declarations `name: value` separated by ';', escapes resolved first.
  std::string style(const Element& e, std::string_view raw,
                    std::vector<std::pair<std::string, std::string>>& out) {
    const std::string decoded = svg::decodeCssEscapes(raw);
    std::string_view rest = decoded;
    while (!rest.empty()) {
      const std::size_t semicolon = std::min(rest.find(';'), rest.size());
      const std::string_view declaration = trimmed(rest.substr(0, semicolon));
      rest = semicolon < rest.size() ? rest.substr(semicolon + 1) : std::string_view{};
      if (declaration.empty()) continue;
      const std::size_t colon = declaration.find(':');
      const std::string name(trimmed(declaration.substr(0, std::min(colon, declaration.size()))));
      if (colon == std::string_view::npos || !propertyRule(name))
        return where(e) + ": style property " + quoted(name) + " is not allowed";
      const std::string_view value = trimmed(declaration.substr(colon + 1));
      // Refuses priorities such as !important, since declarations are ranked by order alone.
      if (value.find('!') != std::string_view::npos)
        return where(e) + ": style property " + name +
               " has a value that is not allowed: " + quoted(value);
      // The last declaration of a property wins: "fill:red;fill:blue" leaves one entry, blue, and
      // red is dropped before its grammar is looked at.
      out.erase(std::remove_if(out.begin(), out.end(), [&](auto& d) { return d.first == name; }),
                out.end());
      out.emplace_back(name, std::string(value));
    }
    return {};
  }

  // Checks one value against its grammar and keeps it, with its references noted.
  std::string admit(std::size_t index, const AttributeRule& rule, std::string value) {
    value = std::string(trimmed(value));
    const auto refused = [&] {
      return where(elements_[index]) + ": " + std::string(rule.name) +
             " has a value that is not allowed: " + quoted(value);
    };
    const auto refer = [&](std::string id, Kind kind) {
      references_.push_back({index, std::string(rule.name), std::move(id), kind});
    };
    bool ok = false;
    switch (rule.value) {
      case Value::Paint: {
        // url(#id) may be followed by a fallback colour.
        const std::size_t close = value.find(')');
        if (value.starts_with("url(") && close != std::string::npos) {
          // For "url(#a) red" the bracket is at 6, so the first 7 characters go to urlId and "red"
          // is checked as the fallback. The reference is noted only when both parts pass.
          const auto id = svg::urlId(value.substr(0, close + 1));
          const std::string_view fallback = trimmed(std::string_view(value).substr(close + 1));
          ok = id && (fallback.empty() || svg::isColor(fallback));
          if (ok) refer(*id, Kind::Gradient);
        } else {
          ok = svg::isColor(value);
        }
        break;
      }
      case Value::Color:
        ok = svg::isColor(value);
        break;
      case Value::Opacity:
        ok = svg::number(value) ||
             (value.ends_with('%') &&
              svg::number(std::string_view(value).substr(0, value.size() - 1)));
        break;
      case Value::Length:
        ok = svg::isLength(value);
        break;
      case Value::Number:
        ok = svg::number(value).has_value();
        break;
      case Value::Keyword:
        ok = svg::isKeyword(value);
        break;
      case Value::ClipRef:
      case Value::MaskRef:
        if (value == "none") {
          ok = true;
        } else if (const auto id = svg::urlId(value)) {
          ok = true;
          refer(*id, rule.value == Value::ClipRef ? Kind::ClipPath : Kind::Mask);
        }
        break;
      case Value::Id:
        ok = svg::isId(value);
        // The map keeps an id's first owner, so a failed insert means the id is taken; ids must be
        // unique for a reference to have one target.
        if (ok && !ids_.emplace(value, index).second)
          return where(elements_[index]) + ": id " + value + " is used twice";
        break;
      case Value::ShapeHref:
      case Value::GradientHref:
        ok = value.size() > 1 && value[0] == '#' && svg::isId(value.substr(1));
        if (ok)
          refer(value.substr(1), rule.value == Value::ShapeHref ? Kind::Shape : Kind::Gradient);
        break;
      case Value::Transform:
        ok = svg::transform(value).has_value();
        break;
      case Value::Path:
      case Value::Points:
        // The outline is kept because parsing is both the check and what Costing needs, so the
        // points are read once.
        elements_[index].outline =
            rule.value == Value::Path ? svg::pathData(value) : svg::points(value);
        ok = elements_[index].outline.has_value();
        break;
      case Value::ViewBox: {
        double box[4];
        ok = svg::numbers(value, box, 4) && box[2] > 0 && box[3] > 0;
        break;
      }
    }
    if (!ok) return refused();
    elements_[index].set(std::string(rule.name), std::move(value));
    return {};
  }

  std::string references() {
    for (const Reference& r : references_) {
      const auto found = ids_.find(r.id);
      // Root doubles as the answer for an unknown id. No reference asks for Root, so pointing at
      // the top svg is refused too, and a use cannot name the whole picture.
      const Kind kind = found == ids_.end() ? Kind::Root : elements_[found->second].kind;
      const bool drawable = kind == Kind::Shape || kind == Kind::Group || kind == Kind::Use;
      if (found == ids_.end() || (r.kind == Kind::Shape ? !drawable : kind != r.kind)) {
        static const std::map<Kind, std::string> kWhat = {{Kind::Shape, "a shape, group or use"},
                                                          {Kind::Gradient, "a gradient"},
                                                          {Kind::ClipPath, "a clipPath"},
                                                          {Kind::Mask, "a mask"}};
        return where(elements_[r.from]) + ": " + r.attribute + " refers to #" + r.id +
               ", which is not " + kWhat.at(r.kind) + " of this picture";
      }
    }
    return {};
  }

  SvgCaps caps_;
  std::vector<Element> elements_;
  std::map<std::string, std::size_t, std::less<>> ids_;
  std::vector<Reference> references_;
  std::uint64_t sourceElements_ = 0;
};

// The cost of drawing a checked tree. The count comes first, memoised and saturating at the
// cap, so that a use bomb is refused before anything walks it; then one walk over the picture
// as drawn adds up the rest.
class Costing {
 public:
  // Holds references to the checker's elements and ids, so the Checker must outlive it. The
  // viewBox is dereferenced without a test because check() has already required it.
  Costing(const std::vector<Element>& elements,
          const std::map<std::string, std::size_t, std::less<>>& ids, const SvgCaps& caps)
      : elements_(elements),
        ids_(ids),
        caps_(caps),
        counted_(elements.size(), kUnknown),
        outlines_(elements.size()) {
    double box[4] = {0, 0, 1, 1};
    (void)svg::numbers(*elements[0].get("viewBox"), box, 4);
    viewArea_ = box[2] * box[3];
  }

  // Counts before it walks, because walk() goes through a shared subtree again each time it is
  // drawn. The clip depth is known only after the walk, so it is tested last.
  std::string run(SvgCost& cost) {
    const std::uint64_t drawn = count(0, 0);
    if (fault_.empty() && drawn > caps_.elements)
      fault_ = "draws more than " + std::to_string(caps_.elements) +
               " elements once its references are followed";
    if (!fault_.empty()) return fault_;
    walk(0, {}, {}, 0, 0, cost);
    if (cost.clipDepth > caps_.clipDepth)
      return "nests clip paths and masks " + std::to_string(cost.clipDepth) + " deep (at most " +
             std::to_string(caps_.clipDepth) + ")";
    return {};
  }

 private:
  // Two marks above what count() can return, which is the cap plus one at most: not yet counted,
  // and being counted now.
  static constexpr std::uint64_t kUnknown = ~0ull, kCounting = ~0ull - 1;

  // Gives nothing when the attribute is unset. An href is stored as "#id" and needs only its first
  // character dropped; the others have the form url(#id).
  std::optional<std::size_t> target(const Element& e, std::string_view attribute) const {
    const std::string* v = e.get(attribute);
    if (!v) return std::nullopt;
    std::optional<std::string> id =
        attribute == "href" ? std::optional<std::string>(v->substr(1)) : svg::urlId(*v);
    if (!id) return std::nullopt;
    const auto found = ids_.find(*id);
    return found == ids_.end() ? std::nullopt : std::optional(found->second);
  }

  // Both terms are at most the cap plus one, so the sum cannot wrap under a moderate cap. With a
  // cap of 1000, 900 and 300 give 1001, still over it.
  std::uint64_t add(std::uint64_t a, std::uint64_t b) const {
    return std::min(caps_.elements + 1, a + b);
  }

  // Elements drawn when element `i` is drawn.
  std::uint64_t count(std::size_t i, int depth) {
    // An element met while its own count is open is drawn inside itself, such as a group holding a
    // use of that group. The first fault is the one kept.
    if (counted_[i] == kCounting) {
      if (fault_.empty())
        fault_ = "<" + elements_[i].name + "> on line " + std::to_string(elements_[i].line) +
                 " is drawn inside itself through its references";
      return caps_.elements + 1;
    }
    // Each finished count is reused: a path is 1, a use of it 2, a group of ten such uses 21, and
    // a group of ten uses of that group 221, found without going into the path a hundred times.
    if (counted_[i] != kUnknown) return counted_[i];
    if (depth > caps_.depth) {
      if (fault_.empty())
        fault_ = "nests elements and references deeper than " + std::to_string(caps_.depth);
      return caps_.elements + 1;
    }
    const Element& e = elements_[i];
    // Definitions draw nothing where they stand; what is inside them counts when a reference
    // reaches it.
    if (e.kind == Kind::Defs || e.kind == Kind::Gradient || e.kind == Kind::Stop) return 0;
    counted_[i] = kCounting;
    std::uint64_t total = 1;
    for (std::size_t child : e.children) {
      const Kind k = elements_[child].kind;
      if (k == Kind::ClipPath || k == Kind::Mask) continue;  // drawn where they apply
      total = add(total, count(child, depth + 1));
    }
    // count() and walk() must follow the same children and references, or the limit tested on the
    // count would not hold for the walk.
    for (std::string_view reference : {"href", "clip-path", "mask"})
      if (const auto t = target(e, reference)) total = add(total, count(*t, depth + 1));
    counted_[i] = total;
    return total;
  }

  // Handed down by value, so one branch's settings do not reach its siblings. The pointers aim at
  // attribute strings in elements_, which no longer changes; null means neither the element nor an
  // ancestor set the property.
  struct Inherited {
    const std::string* fill = nullptr;
    const std::string* stroke = nullptr;
    const std::string* strokeWidth = nullptr;
    bool inLayer = false;  // drawn into an offscreen layer
  };

  // Counts the stops a paint needs. A gradient without stops borrows from the one its href names,
  // so an empty gradient pointing at one with three gives 3. The depth limit ends a ring of
  // gradients, which count() does not notice because it returns early for them.
  std::uint64_t stopsOf(const std::string* paint, int depth = 0) const {
    if (!paint || depth > caps_.depth) return 0;
    const auto close = paint->find(')');
    if (close == std::string::npos) return 0;
    const auto id = svg::urlId(paint->substr(0, close + 1));
    const auto found = id ? ids_.find(*id) : ids_.end();
    if (found == ids_.end()) return 0;
    const Element& g = elements_[found->second];
    if (!g.children.empty()) return g.children.size();
    const std::string* next = g.get("href");
    if (!next) return 0;
    const std::string url = "url(" + *next + ")";
    return stopsOf(&url, depth + 1);
  }

  static double length(const std::string* v) {
    if (!v) return 0.0;
    double x = 0;
    const std::string digits(svg::number(*v) ? *v : v->substr(0, v->find_first_of("%pcmiex")));
    return svg::numbers(digits, &x, 1) ? std::abs(x) : 0.0;
  }

  // The outline of shape `i` in its own units, made once however often it is drawn.
  const svg::Outline& outline(std::size_t i) {
    if (outlines_[i]) return *outlines_[i];
    const Element& e = elements_[i];
    const auto get = [&](std::string_view key) { return length(e.get(key)); };
    svg::Outline o;
    // Boxes start at 0, 0 because walk() takes only the differences between corners. The reach is
    // the perimeter: 100 for a rect of 30 by 20. Rounded corners raise its segments from 4 to 8.
    const auto box = [&](double x, double y, double w, double h, int segments) {
      o.add(x, y), o.add(x + w, y + h);
      o.segments = static_cast<std::uint64_t>(segments);
      o.reach = o.weightedReach = 2 * (w + h);
    };
    if (e.name == "path" || e.name == "polyline" || e.name == "polygon") {
      if (e.outline) o = *e.outline;
    } else if (e.name == "rect") {
      box(0, 0, get("width"), get("height"), e.get("rx") || e.get("ry") ? 8 : 4);
    } else if (e.name == "circle") {
      box(0, 0, 2 * get("r"), 2 * get("r"), 4);
    } else if (e.name == "ellipse") {
      box(0, 0, 2 * get("rx"), 2 * get("ry"), 4);
    } else if (e.name == "line") {
      box(0, 0, std::abs(get("x2") - get("x1")), std::abs(get("y2") - get("y1")), 1);
      o.reach /= 2;
    }
    outlines_[i] = o;
    return *outlines_[i];
  }

  // True when the opacity is below 1 or 100%, so that the element is blended as a whole: "0.5" and
  // "50%" say yes, "1" and "100%" no.
  bool isolated(const Element& e) const {
    const std::string* opacity = e.get("opacity");
    if (!opacity) return false;
    const bool percent = opacity->ends_with('%');
    const auto v = svg::number(percent ? opacity->substr(0, opacity->size() - 1) : *opacity);
    return v && *v < (percent ? 100 : 1);
  }

  // Adds the cost of one element as drawn at this spot, then of what it refers to and holds.
  // Transform and paint differ per visit, so a path under two uses is charged twice, each time at
  // its own scale.
  void walk(std::size_t i, const svg::Affine& parent, Inherited inherited, int clipDepth, int depth,
            SvgCost& cost) {
    const Element& e = elements_[i];
    if (e.kind == Kind::Defs || e.kind == Kind::Gradient || e.kind == Kind::Stop ||
        depth > caps_.depth)
      return;
    svg::Affine ctm = parent;
    if (const std::string* t = e.get("transform")) ctm = parent.then(*svg::transform(*t));
    if (e.kind == Kind::Use) {
      double x = 0, y = 0;
      if (const std::string* v = e.get("x")) (void)svg::numbers(*v, &x, 1);
      if (const std::string* v = e.get("y")) (void)svg::numbers(*v, &y, 1);
      // The use's x and y act as one more shift inside its own transform, and what it draws gets
      // both.
      ctm = ctm.then({1, 0, 0, 1, x, y});
    }
    if (const std::string* v = e.get("fill")) inherited.fill = v;
    if (const std::string* v = e.get("stroke")) inherited.stroke = v;
    if (const std::string* v = e.get("stroke-width")) inherited.strokeWidth = v;
    ++cost.elements;
    cost.clipDepth = std::max(cost.clipDepth, clipDepth);
    if (isolated(e)) {
      ++cost.layers;
      // Tested before the flag is set, so the outermost layer does not count as nested but the
      // ones drawn within it do.
      if (inherited.inLayer) ++cost.nestedLayers;
      inherited.inLayer = true;
    }
    for (std::string_view reference : {"clip-path", "mask"})
      if (const auto t = target(e, reference)) {
        if (reference == "mask") ++cost.masks;
        // A clip or mask is charged where it is applied, in the transform of the element it cuts,
        // and one level deeper in clip depth.
        walk(*t, ctm, inherited, clipDepth + 1, depth + 1, cost);
      }
    if (e.kind == Kind::Shape) {
      const double stretch = ctm.stretch();
      const svg::Outline& o = outline(i);
      // A stroke widens the box by half its width on every side.
      const bool stroked = inherited.stroke && *inherited.stroke != "none";
      const double pad = stroked ? (inherited.strokeWidth ? length(inherited.strokeWidth) : 1) : 0;
      // The pad is the full stroke width, half for each side. A box of 30 by 20 with a stroke of 4
      // gives 34 x 24 = 816; a stretch of 2 makes that 3264, and a viewBox of 50 by 40 caps it at
      // 2000.
      const double area = o.any ? (o.x1 - o.x0 + pad) * (o.y1 - o.y0 + pad) : 0;
      cost.area += std::min(viewArea_, area * stretch * stretch);
      cost.segments += o.segments;
      cost.reach += o.reach * stretch;
      const double edges = o.edgesPerRow();
      // Grows with the square of the edges per row: 4 edges on a 30 by 20 box at stretch 2 add 16
      // x 30 x 2 = 960, and 8 edges add four times that.
      cost.crossings += edges * edges * std::max(o.x1 - o.x0, o.y1 - o.y0) * stretch;
      cost.stops += stopsOf(inherited.fill) + stopsOf(inherited.stroke);
    }
    if (const auto t = target(e, "href"); t && e.kind == Kind::Use)
      walk(*t, ctm, inherited, clipDepth, depth + 1, cost);
    for (std::size_t child : e.children) {
      const Kind k = elements_[child].kind;
      if (k != Kind::ClipPath && k != Kind::Mask)
        walk(child, ctm, inherited, clipDepth, depth + 1, cost);
    }
  }

  const std::vector<Element>& elements_;
  const std::map<std::string, std::size_t, std::less<>>& ids_;
  SvgCaps caps_;
  std::vector<std::uint64_t> counted_;
  std::vector<std::optional<svg::Outline>> outlines_;
  std::string fault_;
  double viewArea_ = 1;
};

// Line breaks and tabs are written as character references because an XML parser turns raw ones
// inside an attribute into spaces. Double quotes are escaped because write() puts them around the
// value.
void appendEscaped(std::string& out, std::string_view value) {
  for (char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        out += c;
    }
  }
}

// Builds the text from the checked elements alone, so comments, prefixes and the style attribute
// do not come through: style="fill:red" is written as fill="red". The depth cap Checker enforced
// bounds the recursion.
void write(const std::vector<Element>& elements, std::size_t i, std::string& out) {
  const Element& e = elements[i];
  out += '<';
  out += e.name;
  if (i == 0)
    out += " xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
  for (const auto& [name, value] : e.attributes) {
    out += ' ';
    out += name == "href" ? "xlink:href" : name;
    out += "=\"";
    appendEscaped(out, value);
    out += '"';
  }
  if (e.children.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  for (std::size_t child : e.children) write(elements, child, out);
  out += "</" + e.name + ">";
}

}  // namespace

CheckedSvg checkSvg(std::string_view bytes, const SvgCaps& caps) {
  CheckedSvg result;
  // xmlReadMemory takes its length as an int, so a longer input must be turned away before the
  // cast.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    result.fault = "is too large";
    return result;
  }
  // No base location, no network, no entity substitution: the parse reaches nothing outside
  // these bytes, and what it found is then checked.
  xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) {
    const xmlError* error = xmlGetLastError();
    result.fault = "is not well-formed XML";
    if (error && error->line > 0) result.fault += " (line " + std::to_string(error->line) + ")";
    return result;
  }
  Checker checker(caps);
  result.fault = checker.check(doc);
  // The tree can go here because the elements hold copies of its strings.
  xmlFreeDoc(doc);
  if (result.fault.empty())
    result.fault = Costing(checker.elements(), checker.ids(), caps).run(result.cost);
  // The picture is written only without a fault; otherwise the cost is cleared, because a refusal
  // over clip depth comes after the walk has filled it in.
  if (result.fault.empty())
    write(checker.elements(), 0, result.svg);
  else
    result.cost = {};
  return result;
}

}  // namespace platform
