/*
 * Turns the node tree into JSON text. nodeJson builds a value for a node and its children, and
 * write prints it recursively without spaces, sending doubles through shortestNumber. dumpNode
 * does both steps, while writeJson also serves callers that build a larger value around a tree.
 */
#include "platform/headless/dump_json.h"

#include <charconv>

#include "platform/node.h"

namespace platform {

namespace {

// The library would print 2.0 as "2.0" and 1e-4 as "0.0001"; the dump's numbers are the
// shortest round-trip form, so doubles are written here and everything else by the library.
void write(const DumpJson& value, std::string& out) {
  switch (value.type()) {
    case DumpJson::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out += ',';
        first = false;
        // The library prints the key so that quotes and control characters in it are escaped.
        out += DumpJson(key).dump();
        out += ':';
        write(item, out);
      }
      out += '}';
      return;
    }
    case DumpJson::value_t::array: {
      out += '[';
      bool first = true;
      for (const DumpJson& item : value) {
        if (!first) out += ',';
        first = false;
        write(item, out);
      }
      out += ']';
      return;
    }
    case DumpJson::value_t::number_float:
      out += shortestNumber(value.get<double>());
      return;
    // Strings, integers, booleans and null come out as the library prints them.
    default:
      out += value.dump();
      return;
  }
}

}  // namespace

std::string shortestNumber(double value) {
  if (value == 0) return "0";  // also folds -0
  char buffer[64];
  // Without a precision argument, to_chars picks the shortest digits that read back to the same
  // double, whatever the locale.
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, ptr);
}

// Goes down the tree depth first, keeping the children's order. With a null `game` no node
// matches, so all keep their own names.
DumpJson nodeJson(const Node& node, const Node* game) {
  const ColorTransform& c = node.colorTransform();
  DumpJson children = DumpJson::array();
  for (const auto& child : node.children()) children.push_back(nodeJson(*child, game));
  // A list made up of pairs that start with a string becomes a JSON object; the colour's eight
  // plain numbers become an array.
  return {{"name", &node == game ? std::string("game") : node.name()},
          {"visible", node.visible()},
          {"x", node.x()},
          {"y", node.y()},
          {"scaleX", node.scaleX()},
          {"scaleY", node.scaleY()},
          {"frame", node.currentFrame()},
          {"frames", node.frameCount()},
          {"color",
           {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
            c.greenOffset, c.blueOffset, c.alphaOffset}},
          {"children", std::move(children)}};
}

std::string writeJson(const DumpJson& value) {
  std::string out;
  write(value, out);
  return out;
}

std::string dumpNode(const Node& node, const Node* game) { return writeJson(nodeJson(node, game)); }

}  // namespace platform
