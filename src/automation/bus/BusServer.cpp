#include "automation/bus/BusServer.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QSet>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "automation/bus/ApplicationBus.h"
#include "automation/bus/ObjectBus.h"
#include "automation/bus/Registration.h"
#include "forms/qt/QtFormHost.h"
#include "forms/qt/QtServices.h"
#include "port/PortAccess.h"
#include "ui/Windows.h"

namespace {

// A bus that has gone takes every client with it, and a held window refuses the polite quit: the
// program ends at once.
class BusWatch : public QObject {
  Q_OBJECT

public:
  bool gone = false;

public slots:
  void Disconnected() {
    gone = true;
    QCoreApplication::exit(0);
  }
};

bool Fail(const std::string& what, const QString& why) {
  std::fprintf(stderr, "%s: %s\n", what.c_str(), qPrintable(why));
  return false;
}

// A second server on the same bus finds the name taken.
QDBusReply<QDBusConnectionInterface::RegisterServiceReply> TakeName(QDBusConnection& bus) {
  return bus.interface()->registerService(kProgID, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
}

bool OwnName(QDBusConnection& bus) {
  const auto reply = TakeName(bus);
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered)
    return Fail("Cannot own the bus name " + std::string(kProgID),
                reply.isValid() ? QString("another program serves it") : reply.error().message());
  return true;
}

// Exports the object; the name is taken apart.
bool Export(QDBusConnection& bus, ApplicationBus& object, ObjectBus& objects) {
  if (!bus.isConnected()) return Fail("No session bus", bus.lastError().message());
  if (!bus.registerObject(kApplicationPath, &object,
                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties))
    return Fail("Cannot export the application object", bus.lastError().message());
  if (!bus.registerVirtualObject(kPartPath, &objects, QDBusConnection::SubPath))
    return Fail("Cannot export the part's objects", bus.lastError().message());
  return true;
}

// How long a program that has given up its name goes on serving calls sent to it by its own name.
// A client that looked the name up before (a proxy does, as it is made) sends its calls there a
// moment later; they are answered, not refused as calls to objects that have gone.
constexpr int kLingerMilliseconds = 500;

// The program ends once its window has closed. It first gives up its name, so that the bus starts
// a new server for any later call by the name, and then serves for a while the calls that reach it:
// those the bus passed on before the name was given up, and those sent to its own name. Its objects
// stay until then. One of those calls may take the object again; then the program goes on
// serving, under its name again. Whether the program ends.
bool Ends(QDBusConnection& bus, const ApplicationBus& object) {
  bus.interface()->unregisterService(kProgID);
  QEventLoop linger;
  QTimer::singleShot(kLingerMilliseconds, &linger, &QEventLoop::quit);
  linger.exec();
  if (!object.Held()) return true;
  // A new server may have the name already, which is no fault: this one still serves its holders,
  // who reach it by its own name.
  TakeName(bus);
  return false;
}

// Whether the bus started the program for a client's call, as the bus tells the programs it starts.
bool Activated() { return !qEnvironmentVariableIsEmpty("DBUS_STARTER_BUS_TYPE"); }

// A program the bus started ends, when no client holds the object, once the client that started it
// has left. The bus does not say which client that was, and the bus library answers a ping without
// the program seeing it; but the bus keeps the call that started the program until the program has
// taken the name. So the clients on the bus before the name is taken are watched, the one that
// started it among them. When the first of them leaves and nobody has held the object a moment
// later, the program ends: the one that left may be another (a server that has just given up the
// name, say), and a client that started the program by looking the name up makes its first call
// at once. A client that holds the object keeps it as before, however long it takes to call.
class StarterWatch : public QObject {
  Q_OBJECT

public:
  StarterWatch(QDBusConnection& bus, const ApplicationBus& object) : bus_(bus), object_(object) {
    // Watched before the clients are listed, so none leaves unseen in between.
    bus_.connect(kBusService, kBusPath, kBusService, "NameOwnerChanged", this,
                 SLOT(NameOwnerChanged(QString, QString, QString)));
    for (const QString& name : bus_.interface()->registeredServiceNames().value())
      if (name.startsWith(':') && name != bus_.baseService()) earlier_.insert(name);
  }

public slots:
  void NameOwnerChanged(const QString& name, const QString& /*oldOwner*/, const QString& newOwner) {
    if (!newOwner.isEmpty() || !earlier_.remove(name)) return;
    if (!Unheld()) {
      // Held once, the object keeps the program until its holders let it go.
      bus_.disconnect(kBusService, kBusPath, kBusService, "NameOwnerChanged", this,
                      SLOT(NameOwnerChanged(QString, QString, QString)));
      return;
    }
    QTimer::singleShot(kGoneMilliseconds, this, [this] {
      if (Unheld()) QCoreApplication::quit();
    });
  }

private:
  // Whether no client holds the object and no window of it is open.
  bool Unheld() const { return !object_.Held() && !forms::qt::ProgramFormHost::WindowOpen(); }

  static constexpr int kGoneMilliseconds = 1000;
  static constexpr const char* kBusService = "org.freedesktop.DBus";
  static constexpr const char* kBusPath = "/org/freedesktop/DBus";
  QDBusConnection& bus_;
  const ApplicationBus& object_;
  QSet<QString> earlier_;
};

}  // namespace

int RunBusServer(int argc, char** argv, const AutomationIdentifiers& ids) {
  // Registration with the bus only writes or removes a file: no window, no bus.
  if (const auto registered = RunRegistration(argc, argv)) return *registered;
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tunevane");
  // The host and the bus decide when the program ends, not Qt's closing of the last window.
  QApplication::setQuitOnLastWindowClosed(false);
  forms::Services::Install(std::make_unique<forms::qt::QtServices>(port::ReleaseAccessInChild));
  // No window is open until a client creates the object, and the main window refuses to close
  // while it is held: the first unload that leaves no window open ends the program.
  forms::qt::ProgramFormHost host;
  ApplicationBus object(ids);
  ObjectBus objects(object);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!Export(bus, object, objects)) return 1;
  // Started by hand, it waits for its clients.
  std::unique_ptr<StarterWatch> starter;
  if (Activated()) starter = std::make_unique<StarterWatch>(bus, object);
  if (!OwnName(bus)) return 1;
  // Served by a bus that has gone, the program would otherwise live on without clients.
  BusWatch watch;
  bus.connect(QString(), "/org/freedesktop/DBus/Local", "org.freedesktop.DBus.Local", "Disconnected", &watch,
              SLOT(Disconnected()));
  int code = QApplication::exec();
  while (!watch.gone && !Ends(bus, object)) code = QApplication::exec();
  host.CloseAll();
  ResetWindows();
  return code;
}

#include "BusServer.moc"
