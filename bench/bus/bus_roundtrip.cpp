// Round trips of a client's calls to the automation server on a private session bus: the server is
// this program started again with --serve, as a process of its own with its window shown offscreen
// and an example part set up; the client calls it through QtDBus and waits for each reply. The
// median of the single round trips is the figure to watch: the mean carries the scheduler's
// outliers. The server's processor time per call shows its own share.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "automation/Application.h"
#include "automation/bus/ApplicationBus.h"
#include "automation/bus/BusServer.h"

namespace {

namespace fs = std::filesystem;

std::string FirstLine(const fs::path& file) {
  std::string line;
  std::getline(std::ifstream(file), line);
  return line;
}

constexpr char kPart[] = "KZX2326";
constexpr char kPLL[] = "RF";

// A bus daemon of our own, and the server on it, run from a folder of its own with the part (the
// server looks for parts in its own folder). The first call creates the application object;
// Release at the end closes the window and ends the server.
class Server {
public:
  Server() {
    std::string pattern = (fs::temp_directory_path() / "tunevane-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    const fs::path folder = folder_;
    fs::copy_file(fs::path(TUNEVANE_EXAMPLES) / (std::string(kPart) + ".ini"), folder / (std::string(kPart) + ".ini"));
    const std::string command = "dbus-daemon --session --fork --print-address=3 --print-pid=4 3>'" +
                                (folder / "address").string() + "' 4>'" + (folder / "daemon").string() + "'";
    if (std::system(command.c_str()) != 0) return;
    daemon_ = std::stoi(FirstLine(folder / "daemon"));
    address_ = QString::fromStdString(FirstLine(folder / "address"));
    const fs::path server = folder / "server";
    fs::copy_file("/proc/self/exe", server);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QString::fromStdString(server.string()), {"--serve"});
    bus_ = QDBusConnection::connectToBus(address_, "bench");
    for (int i = 0; i < 200 && !bus_->interface()->isServiceRegistered(kProgID); ++i) QThread::msleep(25);
  }
  ~Server() {
    if (bus_) {
      Call("Release", {});
      process_.waitForFinished(5000);
      QDBusConnection::disconnectFromBus("bench");
    }
    if (daemon_ > 0) kill(daemon_, SIGTERM);
    fs::remove_all(folder_);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  bool Ready() const { return bus_ && bus_->interface()->isServiceRegistered(kProgID); }

  QDBusMessage Call(const char* member, const QVariantList& args) {
    return Send(kApplicationPath, "Tunevane2x._Application", member, args);
  }
  // Answered by the server's bus connection itself, without the window's thread.
  QDBusMessage Ping() { return Send(kApplicationPath, "org.freedesktop.DBus.Peer", "Ping", {}); }

  // A client of its own on the server's bus, connected under name; it leaves the bus when
  // disconnected by that name.
  QDBusConnection NewClient(const QString& name) const { return QDBusConnection::connectToBus(address_, name); }

  // The processor time the server's threads have used so far, in microseconds: unlike the round
  // trip, it does not grow with the load of the machine.
  double CpuMicros() const {
    double nanos = 0;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(process_.processId()) + "/task")) {
      double used = 0;
      std::ifstream(task.path() / "schedstat") >> used;
      nanos += used;
    }
    return nanos / 1000;
  }

private:
  QDBusMessage Send(const char* path, const char* interface, const char* member, const QVariantList& args) {
    QDBusMessage call = QDBusMessage::createMethodCall(kProgID, path, interface, member);
    call.setArguments(args);
    return bus_->call(call, QDBus::Block);
  }

  fs::path folder_;
  QString address_;
  pid_t daemon_ = 0;
  QProcess process_;
  std::optional<QDBusConnection> bus_;
};

Server* server = nullptr;

// Times each call on its own and reports their median; an error reply stops the benchmark. What
// prepares each call is not timed.
template <typename Call, typename Prepare>
void RoundTrips(benchmark::State& state, Call call, Prepare prepare) {
  std::vector<double> micros;
  const double cpu = server->CpuMicros();
  for (auto _ : state) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    const QDBusMessage reply = call();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (reply.type() != QDBusMessage::ReplyMessage) {
      state.SkipWithError(reply.errorMessage().toStdString().c_str());
      return;
    }
  }
  state.counters["server_cpu_us"] = (server->CpuMicros() - cpu) / static_cast<double>(micros.size());
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}

template <typename Call>
void RoundTrips(benchmark::State& state, Call call) {
  RoundTrips(state, call, [] {});
}

void GetVCOFrequency(benchmark::State& state) {
  RoundTrips(state, [] { return server->Call("GetVCOFrequency", {QString(kPLL)}); });
}
BENCHMARK(GetVCOFrequency)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Set, refresh every display and load the changed registers to the port that discards them,
// alternating between two frequencies one comparison step apart, so that every call changes N.
void SetVCOFrequency(benchmark::State& state) {
  auto number = [](const QDBusMessage& reply) { return reply.arguments().value(0).toString().toDouble(); };
  const double base = number(server->Call("GetVCOFrequency", {QString(kPLL)}));
  const double step = number(server->Call("GetPDFrequency", {QString(kPLL)})) / 1000;  // kHz to MHz
  const double frequencies[] = {base + step, base};
  size_t k = 0;
  RoundTrips(state, [&] { return server->Call("SetVCOFrequency", {QString(kPLL), frequencies[k ^= 1]}); });
  const double now = number(server->Call("GetVCOFrequency", {QString(kPLL)}));
  if (std::abs(now - frequencies[k]) > 1e-9 * base) state.SkipWithError("the server's PLL did not follow the calls");
}
BENCHMARK(SetVCOFrequency)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor of every member: a call that reads one check mark, delivered to the window's thread and
// its reply handed back to the bus connection's thread, which a ping never leaves.
void GetAutoReload(benchmark::State& state) { RoundTrips(state, [] { return server->Call("GetAutoReload", {}); }); }
BENCHMARK(GetAutoReload)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The first call of a client new to the bus, as every gdbus call is: the server starts watching for
// its leaving, and the window's thread must not wait on the bus for that. The client before has
// left meanwhile, as a one-shot client does.
void FirstCallOfNewClient(benchmark::State& state) {
  int clients = 0;
  std::optional<QDBusConnection> client;
  auto connect = [&] {
    if (client) QDBusConnection::disconnectFromBus(client->name());
    client = server->NewClient("client " + QString::number(++clients));
  };
  RoundTrips(
      state,
      [&] {
        return client->call(QDBusMessage::createMethodCall(kProgID, kApplicationPath, "Tunevane2x._Application",
                                                           "GetAutoReload"),
                            QDBus::Block);
      },
      connect);
  if (client) QDBusConnection::disconnectFromBus(client->name());
}
BENCHMARK(FirstCallOfNewClient)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The floor of the bus: its own round trip to the server process.
void Ping(benchmark::State& state) { RoundTrips(state, [] { return server->Ping(); }); }
BENCHMARK(Ping)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--serve") return RunBusServer(1, argv, IdentifiersOf("tunevnx"));
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Server running;
  if (!running.Ready()) {
    std::fprintf(stderr, "The server did not come up on its bus\n");
    return 1;
  }
  server = &running;
  const QDBusMessage selected = running.Call("SelectPart", {QString(kPart)});
  if (selected.type() != QDBusMessage::ReplyMessage) {
    std::fprintf(stderr, "SelectPart: %s\n", qPrintable(selected.errorMessage()));
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
