/*
 * Runs a text script against the app, one command a line. run takes lines from readLine and hands
 * them to runLine, which cuts off the comment, splits the rest into words, looks the first up in
 * the command table and checks the number of words before calling the command's method. The
 * methods act on the app through target_ and print dumps to out_. Problems go through fault, which
 * marks the run as failed but lets the script go on; quit, an overlong line or the end of the
 * input stops it.
 */
#include "platform/headless/script_driver.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/app_notices.h"
#include "platform/headless/recording_mixer.h"
#include "platform/package_loader.h"
#include "platform/random_source.h"
#include "platform/stand_in_adverts.h"
#include "platform/taps.h"

namespace platform {

// One driver command: its name, how many words may follow it, and what it does.
struct ScriptDriver::Command {
  // The counts leave out the command's own name, and both limits are inclusive.
  std::string_view name;
  std::size_t minArgs;
  std::size_t maxArgs;
  // Printed when the word count is wrong; empty: such a line is an unknown command.
  std::string_view usage;
  // Null for `quit`, which ends the script.
  void (ScriptDriver::*run)(Args args);
};

// The table is built once and shared. A new command needs a row here and a method taking Args.
std::span<const ScriptDriver::Command> ScriptDriver::commands() {
  constexpr std::size_t any = std::numeric_limits<std::size_t>::max();
  static const Command table[] = {
      {"quit", 0, any, "", nullptr},
      {"tap", 1, 1, "usage: tap PATH", &ScriptDriver::tap},
      {"tap-at", 2, 2, "usage: tap-at X Y", &ScriptDriver::tapAt},
      {"random", 1, any, "usage: random U ...", &ScriptDriver::random},
      {"seed", 1, 1, "usage: seed N", &ScriptDriver::seed},
      {"activate", 0, 0, "", &ScriptDriver::activate},
      {"deactivate", 0, 0, "", &ScriptDriver::deactivate},
      {"wait", 0, 0, "", &ScriptDriver::wait},
      {"dump", 0, 1, "usage: dump [PATH]", &ScriptDriver::dump},
      {"screenshot", 1, 1, "usage: screenshot FILE", &ScriptDriver::screenshot},
  };
  return table;
}

namespace {

// Splits on whitespace with no quoting, so a path or file name containing a space arrives as
// several words.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be a finite number: "1.5x" stops short of the end, and "inf" parses but is
// refused.
bool parseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A JSON string, or null when `text` is empty.
DumpJson nameOrNull(const std::string& text) { return text.empty() ? DumpJson() : DumpJson(text); }

}  // namespace

Node* findDriverPath(Node& root, const PackageLoader& loader, std::string_view path) {
  if (path == "game" || path.starts_with("game/")) {
    Node* game = loader.content();
    if (!game) return nullptr;
    // Drops the five characters of "game/", so "game/a/b" looks up "a/b" below the loaded game. A
    // name such as "gameover" is not caught here and is looked up from the root.
    return path == "game" ? game : game->find(path.substr(5));
  }
  if (path.empty()) return nullptr;
  return root.find(path);
}

ScriptDriver::ScriptDriver(ScriptTarget target, std::ostream& out, std::ostream& err)
    : target_(std::move(target)), out_(out), err_(err) {}

// Sets failed_ for good; later commands that succeed do not clear it.
void ScriptDriver::fault(const std::string& message) {
  err_ << "error: " << message << '\n';
  failed_ = true;
}

Node* ScriptDriver::resolve(std::string_view path) const {
  return findDriverPath(target_.root, target_.loader, path);
}

// Returns false for quit alone; a faulty line returns true so that the script continues.
bool ScriptDriver::runLine(std::string_view line) {
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  const std::vector<std::string> w = words(line);
  if (w.empty()) return true;
  // A view into `w`, valid only until this call returns, so a command must copy any word it wants
  // to keep.
  const Args args = Args(w).subspan(1);
  for (const Command& command : commands()) {
    if (command.name != w[0]) continue;
    if (args.size() < command.minArgs || args.size() > command.maxArgs) {
      // Leaves the loop for the unknown-command fault below, as for "wait 5".
      if (command.usage.empty()) break;
      fault(std::string(command.usage));
      return true;
    }
    if (!command.run) return false;
    (this->*command.run)(args);
    // Lets a program reading the output see this command's result before the next line is read.
    out_.flush();
    return true;
  }
  fault("unknown command: " + std::string(line));
  return true;
}

int ScriptDriver::run(std::istream& in) {
  for (std::string line; readLine(in, line);)
    if (!runLine(line)) break;
  return status();
}

// Reads character by character so that the length limit holds while the line grows, even on input
// with no line breaks. Returns false when there is nothing more to run.
bool ScriptDriver::readLine(std::istream& in, std::string& line) {
  line.clear();
  for (std::istream::int_type c; (c = in.get()) != std::istream::traits_type::eof();) {
    // A blank line still returns true; false would end the script.
    if (c == '\n') return ++lines_, true;
    // A line of exactly kMaxLine characters passes; the next character is the fault. The line is
    // not yet counted in lines_, hence the + 1 in the message.
    if (line.size() == kMaxLine) {
      // A line this long is no command: most likely a device or a file that is not a script.
      fault("line " + std::to_string(lines_ + 1) + " is longer than " + std::to_string(kMaxLine) +
            " characters; the script stops here");
      return false;
    }
    line += static_cast<char>(c);
  }
  ++lines_;
  // A last line without a line break still runs, while input ending right after a line break gives
  // an empty line and stops.
  return !line.empty();
}

void ScriptDriver::tap(Args args) {
  Node* node = resolve(args[0]);
  if (!node) return fault("no node " + args[0]);
  // Goes straight to the named node with no hit test. A tap that nothing handles is not reported
  // as a fault.
  dispatchTap(*node);
}

void ScriptDriver::tapAt(Args args) {
  double x = 0, y = 0;
  if (!parseDouble(args[0], x) || !parseDouble(args[1], y)) return fault("usage: tap-at X Y");
  // The qualifier is needed: inside the class, plain tapAt would find this method instead of the
  // free function.
  platform::tapAt(target_.root, x, y);
}

void ScriptDriver::random(Args args) {
  std::vector<double> values;
  for (const std::string& word : args) {
    double u = 0;
    if (!parseDouble(word, u) || u < 0 || u >= 1)
      return fault("random values lie in [0, 1): " + word);
    values.push_back(u);
  }
  // Queued only once every word has passed, so "random 0.5 2" faults without queueing the 0.5.
  for (double u : values) target_.random.queue(u);
}

void ScriptDriver::seed(Args args) {
  std::uint64_t seed = 0;
  const char* end = args[0].data() + args[0].size();
  const auto [ptr, ec] = std::from_chars(args[0].data(), end, seed);
  // Checked first so that a number too large for 64 bits gets its own message; "-1" or "12x" gets
  // the usage line.
  if (ec == std::errc::result_out_of_range)
    return fault("seed " + args[0] + " is out of range (0 to 18446744073709551615)");
  if (ec != std::errc() || ptr != end) return fault("usage: seed N");
  target_.random.seed(seed);
}

void ScriptDriver::activate(Args) { target_.notices.activated(); }

void ScriptDriver::deactivate(Args) { target_.notices.deactivated(); }

// Keeps delivering until the loader reports that nothing is loading, so the commands after it see
// the finished state.
void ScriptDriver::wait(Args) {
  while (target_.loader.loading()) target_.loader.deliver(true);
}

void ScriptDriver::dump(Args args) {
  if (args.empty()) {
    out_ << writeJson(appJson()) << '\n';
    return;
  }
  Node* node = resolve(args[0]);
  if (!node) return fault("no node " + args[0]);
  // Passing the loaded game gives its root the name "game", the same name resolve accepts in a
  // path.
  out_ << dumpNode(*node, target_.loader.content()) << '\n';
}

void ScriptDriver::screenshot(Args args) {
  // A target without a screenshot function gives the same fault as a failed write.
  if (!target_.screenshot || !target_.screenshot(args[0])) fault("cannot write " + args[0]);
}

// The keys print in the order written here. Package and variant are null, not "", while the
// loader's names are empty.
DumpJson ScriptDriver::appJson() const {
  const AdvertCounts a = target_.adverts.counts();
  return {{"os", target_.os},
          {"volume", target_.mixer.volume()},
          {"soundsStopped", target_.mixer.stopAllCount()},
          {"soundsPlaying", target_.mixer.playingCount()},
          {"adverts",
           {{"setUp", a.setUp},
            {"interstitialSetUp", a.interstitialSetUp},
            {"requests", a.requests},
            {"loads", a.loads},
            {"shows", a.shows},
            {"displayed", a.displayed}}},
          {"loading", target_.loader.loading()},
          {"package", nameOrNull(target_.loader.packageName())},
          {"variant", nameOrNull(target_.loader.variant())},
          {"tree", nodeJson(target_.root, target_.loader.content())}};
}

}  // namespace platform
