/*
 * Feeds packages built in memory to the package reader and checks either the node tree they yield
 * or the text of their faults. Small helpers write scene JSON and SVG of a chosen depth, size or
 * drawing cost. read() flattens a result into a flag and one string, in which the tests look for
 * an expected phrase. Only the test of special files goes through the file system.
 */
#include "platform/package.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/art.h"
#include "platform/node.h"
#include "tests/support/zip_builder.h"

using testsupport::makeZip;
using testsupport::rectSvg;

namespace {

// The root text is pasted in as it stands, so a caller can pass a broken node inside an otherwise
// good scene.
std::string scene(const std::string& root) {
  return R"({"format":1,"variant":"A","root":)" + root + "}";
}

// Gives depth + 1 nodes: a depth of 2 makes n, n, leaf. Each opening has its closing, so the JSON
// is well formed and only its depth can be refused.
std::string nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += R"({"name":"n","children":[)";
  s += R"({"name":"leaf"})";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s;
}

// The names n0, n1 and so on differ because two children of one name are refused. The root comes
// on top, so a count of 300 makes 301 nodes.
std::string manyNodes(int count) {
  std::string s = R"({"name":"root","children":[)";
  for (int i = 0; i < count; ++i)
    s += (i ? "," : "") + std::string(R"({"name":"n)") + std::to_string(i) + "\"}";
  return s + "]}";
}

// An SVG in which each of `levels` groups uses the one before it ten times.
std::string useBomb(int levels) {
  std::string s =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
      "viewBox='0 0 10 10'><defs><rect id='l0' width='1' height='1'/>";
  // Each level multiplies the drawing by ten: level 1 draws 10 rectangles, level 2 draws 100, and
  // the 9 levels used below draw 10^9 from a few kilobytes of text.
  for (int i = 1; i <= levels; ++i) {
    s += "<g id='l" + std::to_string(i) + "'>";
    for (int j = 0; j < 10; ++j) s += "<use xlink:href='#l" + std::to_string(i - 1) + "'/>";
    s += "</g>";
  }
  return s + "</defs><use xlink:href='#l" + std::to_string(levels) + "'/></svg>";
}

struct Outcome {
  bool ok;
  // One line for each fault, each ended by a newline; empty when ok is true.
  std::string faults;
};

// Without a second argument the reader's default limits apply.
Outcome read(const std::string& bytes, const platform::PackageLimits& limits = {}) {
  auto package = platform::readPackage(bytes, "swf1f", limits);
  std::string lines;
  if (!package)
    for (const auto& f : package.faults()) lines += f.line() + "\n";
  return {package.ok(), lines};
}

}  // namespace

TEST(Package, ReadsSceneArtAndTimelines) {
  const std::string bytes = makeZip({
      {"scene.json", scene(R"({"name":"game","children":[
          {"name":"backs","art":"bg.svg","x":5,"visible":false},
          {"name":"tops","frames":100,"keys":[[1,"t1.svg"],[6,"t2.svg"],[100,null]],
           "color":[1,1,1,1,10,20,30,0]}]})")},
      {"bg.svg", rectSvg(0, 0, 100, 50)},
      {"t1.svg", rectSvg(0, 0, 10, 10)},
      {"t2.svg", rectSvg(0, 0, 20, 10)},
  });
  auto package = platform::readPackage(bytes, "swf1f");
  // The message after << is evaluated only when the assertion fails, so front() is not called on a
  // good package.
  ASSERT_TRUE(package) << package.faults().front().line();
  EXPECT_EQ(package->variant, "A");
  // One art for each SVG entry; the null key adds none.
  EXPECT_EQ(package->arts.size(), 3u);
  auto root = platform::buildNode(package->root, *package);
  platform::Node* tops = root->child("tops");
  ASSERT_TRUE(tops);
  EXPECT_EQ(tops->frameCount(), 100);
  // A new node stands at frame 1, where the first key gives t1.svg. Frame 100 has the null key, so
  // no art is left there.
  EXPECT_EQ(tops->art()->name(), "t1.svg");
  tops->goToFrame(100);
  EXPECT_EQ(tops->art(), nullptr);
  EXPECT_EQ(tops->colorTransform().greenOffset, 20);
  EXPECT_FALSE(root->child("backs")->visible());
  EXPECT_EQ(root->child("backs")->x(), 5);
}

// Each broken package fails with a fault that says what is wrong.
TEST(Package, HostileAndBrokenPackagesFailWithAClearFault) {
  // The smallest package that should read well. The truncated case takes its first half, which
  // loses the zip directory kept at the end of an archive.
  const std::string good = makeZip({{"scene.json", scene(R"({"name":"g"})")}});
  // 20 MiB once unpacked. It serves as an art entry and as the scene itself, so both have to be
  // stopped by a cap on their unpacked size.
  const std::string zeros(20u << 20, '\0');  // deflates to a few kilobytes
  struct Case {
    std::string label;
    std::string bytes;
    std::string expected;
  };
  // Each case is meant to fail for the one reason in its label, with the rest kept well formed.
  // The expected text is a fragment of a line that reads entry, then place, then reason; the
  // longer fragments, such as "a.svg: a: draws more than", also pin which entry and node are
  // blamed. An empty file counts as an archive without a scene, not as a damaged one. Numbers sit
  // just as plainly past their range: an offset of 600 against 512, a stage height of 0 against 1.
  const std::vector<Case> cases = {
      {"not a zip", "this is plain text, not an archive", "not a valid package"},
      {"truncated", good.substr(0, good.size() / 2), "not a valid package"},
      {"empty file", "", "scene.json: is missing"},
      {"no scene", makeZip({{"a.svg", rectSvg(0, 0, 1, 1)}}), "scene.json: is missing"},
      {"malformed json", makeZip({{"scene.json", "{\"format\":1,"}}), "not valid JSON"},
      {"deep nesting", makeZip({{"scene.json", scene(nested(5000))}}), "nested deeper"},
      {"bomb entry",
       makeZip({{"scene.json", scene(R"({"name":"g","children":[{"name":"a","art":"big.svg"}]})")},
                {"big.svg", zeros}}),
       "big.svg: a: is larger than its cap"},
      {"bomb scene", makeZip({{"scene.json", zeros}}), "larger than its cap"},
      {"missing art",
       makeZip({{"scene.json", scene(R"({"name":"g","children":[{"name":"a","art":"no.svg"}]})")}}),
       "no.svg: a: is missing"},
      {"outside file",
       makeZip(
           {{"scene.json", scene(R"({"name":"g","children":[{"name":"a","art":"a.svg"}]})")},
            {"a.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
             "viewBox='0 0 9 9' width='9' height='9'><image xlink:href='file:///etc/passwd' "
             "width='9' height='9'/></svg>"}}),
       "a.svg: a: <image> on line 1 is not allowed in package art"},
      {"outside url",
       makeZip({{"scene.json", scene(R"({"name":"g","children":[{"name":"a","art":"a.svg"}]})")},
                {"a.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 9 9' width='9' height='9'>"
                 "<rect width='9' height='9' fill='url(http://example.invalid/p.svg#x)'/></svg>"}}),
       "a.svg: a: <rect> on line 1: fill has a value that is not allowed"},
      {"huge svg",
       makeZip({{"scene.json", scene(R"({"name":"g","children":[{"name":"a","art":"a.svg"}]})")},
                {"a.svg", rectSvg(0, 0, 100000, 100000)}}),
       "viewBox outside"},
      {"reference bomb",
       makeZip({{"scene.json", scene(R"({"name":"g","children":[{"name":"a","art":"a.svg"}]})")},
                {"a.svg", useBomb(9)}}),
       "a.svg: a: draws more than"},
      {"zero frames",
       makeZip({{"scene.json", scene(R"({"name":"g","children":[{"name":"a","frames":0}]})")}}),
       "frames is not a whole number"},
      {"slash in name",
       makeZip({{"scene.json", scene(R"({"name":"g","children":[{"name":"../a"}]})")}}),
       "not letters, digits and _"},
      {"dot name", makeZip({{"scene.json", scene(R"({"name":"g","children":[{"name":"."}]})")}}),
       "not letters, digits and _"},
      {"twin names",
       makeZip({{"scene.json", scene(R"({"name":"g","children":[{"name":"a"},{"name":"a"}]})")}}),
       "two children named a"},
      {"keys out of order",
       makeZip(
           {{"scene.json",
             scene(
                 R"({"name":"g","children":[{"name":"a","frames":10,"keys":[[5,null],[2,null]]}]})")}}),
       "out of order"},
      {"tap sound missing",
       makeZip({{"scene.json", R"({"format":1,"tapSound":"tap.ogg","root":{"name":"l"}})"}}),
       "tap.ogg: is missing"},
      {"tap sound not a name",
       makeZip({{"scene.json", R"({"format":1,"tapSound":3,"root":{"name":"l"}})"}}),
       "tapSound is not an entry name"},
      {"colour multiplier of 1e308",
       makeZip(
           {{"scene.json",
             scene(R"({"name":"g","color":[1e308,1,1,1,0,0,0,0],"children":[{"name":"a"}]})")}}),
       "color has a multiplier outside -8..8"},
      {"colour offset past the range",
       makeZip({{"scene.json",
                 scene(R"({"name":"g","children":[{"name":"a","color":[1,1,1,1,0,0,600,0]}]})")}}),
       "scene.json: a: color has a multiplier outside -8..8 or an offset outside -512..512"},
      {"backdrop not a node",
       makeZip({{"scene.json", R"({"format":1,"backdrop":"bg","root":{"name":"l"}})"}}),
       "backdrop is not the name of a node of the root"},
      {"portrait stage",
       makeZip({{"scene.json",
                 R"({"format":1,"portrait":{"stage":[800,0],"nodes":{}},"root":{"name":"l"}})"}}),
       "portrait: stage is not two sizes from 1 to 4096"},
      {"portrait names no node",
       makeZip(
           {{"scene.json", R"({"format":1,"portrait":{"stage":[800,960],"nodes":{"../x":{"x":1}}},)"
                           R"("root":{"name":"l"}})"}}),
       "portrait/../x: is not a node of the scene"},
      {"portrait position",
       makeZip({{"scene.json",
                 R"({"format":1,"portrait":{"stage":[800,960],"nodes":{"a":{"x":"left"}}},)"
                 R"("root":{"name":"l","children":[{"name":"a"}]}})"}}),
       "portrait/a: x is not a finite number"},
      {"portrait art missing",
       makeZip({{"scene.json",
                 R"({"format":1,"portrait":{"stage":[800,960],"nodes":{"a":{"art":"no.svg"}}},)"
                 R"("root":{"name":"l","children":[{"name":"a"}]}})"}}),
       "no.svg: portrait/a: is missing"},
      {"nan position",
       makeZip({{"scene.json", scene(R"({"name":"g","children":[{"name":"a","x":"left"}]})")}}),
       "x is not a finite number"},
  };
  for (const Case& c : cases) {
    // These checks do not stop the loop, so one failing case does not hide those after it; the
    // label and the actual faults say which one it was.
    const Outcome outcome = read(c.bytes);
    EXPECT_FALSE(outcome.ok) << c.label;
    EXPECT_NE(outcome.faults.find(c.expected), std::string::npos)
        << c.label << " said: " << outcome.faults;
  }
}

// A pipe would block the reader for ever, a device never ends and a folder is no package: all
// fail at once, told apart on what was opened (opening never waits for a writer).
TEST(Package, OnlyRegularFilesAreRead) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dressup-special-" + std::to_string(::getpid()));
  // Makes the test's own folder as well, since folder.dress lies inside it.
  std::filesystem::create_directories(dir / "folder.dress");
  // Nobody opens the writing end, so a plain blocking open for reading would wait here without
  // end. The pipe has to exist, or the test would only show how a missing file is treated.
  ASSERT_EQ(::mkfifo((dir / "pipe.dress").c_str(), 0600), 0);
  // The link has a package's name but leads to a device, so a check of the name alone would let it
  // through.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.dress");
  for (const char* name : {"pipe.dress", "folder.dress", "zero.dress"}) {
    const auto package = platform::readPackageFile(dir / name);
    ASSERT_FALSE(package) << name;
    ASSERT_EQ(package.faults().size(), 1u) << name;
    // The fault gives the name that was asked for, so the link is reported as zero.dress and not
    // as its target.
    EXPECT_EQ(package.faults()[0].line(), std::string(name) + ": is not a package file");
  }
  // Removes the link itself, not the device it points to.
  std::filesystem::remove_all(dir);
}

TEST(Package, NodeCountIsCapped) {
  // The same bytes are read twice, so only the cap can change the outcome: 301 nodes pass under
  // the default limit and fail under 100.
  const std::string bytes = makeZip({{"scene.json", scene(manyNodes(300))}});
  platform::PackageLimits limits;
  EXPECT_TRUE(read(bytes, limits).ok);
  limits.nodes = 100;
  const Outcome capped = read(bytes, limits);
  EXPECT_FALSE(capped.ok);
  EXPECT_NE(capped.faults.find("more nodes than its cap"), std::string::npos);
}
