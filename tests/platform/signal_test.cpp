#include "platform/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::Connection;
using platform::Signal;

// A receiver whose handler records into itself, as the launcher's do.
struct Listener {
  explicit Listener(Signal<int>& signal, std::vector<std::string>& log, std::string name)
      : connection(signal.connect(
            this, [&log, name](int v) { log.push_back(name + std::to_string(v)); })) {}
  Connection connection;
};

TEST(Signal, HandlersRunInOrderUntilTheirConnectionGoes) {
  Signal<int> signal;
  std::vector<std::string> log;
  auto a = std::make_unique<Listener>(signal, log, "a");
  Listener b(signal, log, "b");
  signal.emit(1);
  a.reset();  // its owner is gone: the handler must not run again
  signal.emit(2);
  b.connection.disconnect();
  signal.emit(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Signal, AConnectionMayOutliveItsSignal) {
  const auto captured = std::make_shared<int>(0);
  Connection connection;
  {
    Signal<> signal;
    connection = signal.connect(&connection, [captured] {});
    EXPECT_EQ(captured.use_count(), 2);
  }
  EXPECT_EQ(captured.use_count(), 1);  // the handler went with its signal
  connection.disconnect();             // and the connection touches nothing that is gone
}

TEST(Signal, AnOwnerCannotConnectTheSameHandlerTwice) {
  Signal<> signal;
  int runs = 0;
  int other = 0;
  std::vector<Connection> connections;
  auto connectCounter = [&](const void* owner) {
    connections.push_back(signal.connect(owner, [&runs] { ++runs; }));
  };
  connectCounter(&runs);
  EXPECT_THROW(connectCounter(&runs), std::logic_error);
  connectCounter(&other);  // the same handler for another owner is its own connection
  signal.emit();
  EXPECT_EQ(runs, 2);
  connections.clear();  // once disconnected, the owner may connect it again
  connectCounter(&runs);
  signal.emit();
  EXPECT_EQ(runs, 3);
}

TEST(Signal, AHandlerMayDisconnectOthersAndConnectNewOnesWhileItRuns) {
  Signal<> signal;
  std::vector<std::string> log;
  Connection second, late;
  const Connection first = signal.connect(&log, [&] {
    log.push_back("first");
    second.disconnect();
    if (log.size() == 1) late = signal.connect(&late, [&] { log.push_back("late"); });
  });
  second = signal.connect(&second, [&] { log.push_back("second"); });
  signal.emit();
  signal.emit();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));
}

}  // namespace
