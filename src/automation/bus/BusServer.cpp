#include "automation/bus/BusServer.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <cstdio>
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

public slots:
  void Disconnected() { QCoreApplication::exit(0); }
};

bool Fail(const std::string& what, const QString& why) {
  std::fprintf(stderr, "%s: %s\n", what.c_str(), qPrintable(why));
  return false;
}

// Exports the object and takes the name; a second server on the same bus finds the name taken.
bool Serve(QDBusConnection& bus, ApplicationBus& object, ObjectBus& objects) {
  if (!bus.isConnected()) return Fail("No session bus", bus.lastError().message());
  if (!bus.registerObject(kApplicationPath, &object,
                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties))
    return Fail("Cannot export the application object", bus.lastError().message());
  if (!bus.registerVirtualObject(kPartPath, &objects, QDBusConnection::SubPath))
    return Fail("Cannot export the part's objects", bus.lastError().message());
  const auto reply = bus.interface()->registerService(kProgID, QDBusConnectionInterface::DontQueueService,
                                                      QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered)
    return Fail("Cannot own the bus name " + std::string(kProgID),
                reply.isValid() ? QString("another program serves it") : reply.error().message());
  return true;
}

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
  if (!Serve(bus, object, objects)) return 1;
  // Served by a bus that has gone, the program would otherwise live on without clients.
  BusWatch watch;
  bus.connect(QString(), "/org/freedesktop/DBus/Local", "org.freedesktop.DBus.Local", "Disconnected", &watch,
              SLOT(Disconnected()));
  const int code = QApplication::exec();
  host.CloseAll();
  ResetWindows();
  return code;
}

#include "BusServer.moc"
