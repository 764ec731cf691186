#pragma once
// The application object on the session bus: one method per member, with the member's own name and
// arguments, served on the GUI thread. It adds nothing of its own: a client's first call, here or
// on an object below it, creates the application object, Release lets it go (so does the last
// holder's leaving the bus), and a run-time error goes back to the caller as a bus error while the
// server keeps running. The program's identifiers are read-only properties.
// Calls nest: a burst run serves the calls that arrive meanwhile and replies when the run ends.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QList>
#include <QTimer>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <memory>

#include "automation/Application.h"
#include "automation/bus/ApplicationInterface.h"

// The bus error of a member's run-time error; its message is "Run-time error 'N': " and the text.
inline constexpr char kRunTimeErrorName[] = "Tunevane2x.Error.RunTime";
// That message for the failure being handled: a run-time error, or any other failure reported as the
// window reports it (out of memory, or an invalid call with its text). Call it only inside a catch
// of std::exception.
QString RunTimeErrorMessage();
inline constexpr char kApplicationPath[] = "/Application";
// Where the part controller is reached by name.
inline constexpr char kPartPath[] = "/Application/Part";

class ApplicationBus : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "Tunevane2x._Application")
  Q_CLASSINFO("D-Bus Introspection", TUNEVANE_APPLICATION_INTERFACE)
  Q_PROPERTY(QString TypeLibraryId READ TypeLibraryId CONSTANT)
  Q_PROPERTY(QString ClassId READ ClassId CONSTANT)
  Q_PROPERTY(QString InterfaceId READ InterfaceId CONSTANT)

public:
  explicit ApplicationBus(const AutomationIdentifiers& ids, QObject* parent = nullptr);

  QString TypeLibraryId() const { return ids_.typeLibrary; }
  QString ClassId() const { return ids_.classId; }
  QString InterfaceId() const { return ids_.interfaceId; }

public slots:
  QString GetPDFrequency(const QString& sPLL);
  int GetPrgmBits(const QString& sPrgmBits);
  int GetPrgmBitValue(const QString& sPrgmBits);
  bool GetPrgmPins(const QString& sPrgmPins);
  double GetVCOFrequency(const QString& sPLL);
  double GetOSCinFrequency(const QString& sPLL);
  void LoadPart();
  void LoadReg(short Index);
  void Maximize();
  void Minimize();
  QDBusObjectPath Part();
  // The completed name comes back.
  QString RestoreSetup(const QString& sName);
  void RunBurstMode();
  void StopBurstMode();
  // The part-definition file's path comes back.
  QString SelectPart(const QString& sName);
  void SelectTab(const QString& sTab);
  void SetMode(short Index);
  void SetPDFrequency(const QString& sPLL, double dFreq);
  void SetPrgmBits(const QString& sPrgmBits, double iValue);
  void SetPrgmBitValue(const QString& sPrgmBits, double iValue);
  // A bus method has no optional arguments: the caller always passes bUpdate.
  void SetPrgmPins(const QString& sPrgmPins, bool bValue, bool bUpdate);
  void SetVCOFrequency(const QString& sPLL, double dFreq);
  void SetOSCinFrequency(const QString& sPLL, double dFreq);
  void ShowTunevane();
  bool GetAutoReload();
  void SetAutoReload(bool bValue);
  bool GetSaveSettings();
  void SetSaveSettings(bool bValue);
  // Lets the application object go, whoever holds it; returns whether the window closed. Without a
  // holder, false. While a message box is open, its caller (a member waiting for the box, or a
  // handler of the window) is still at work in the window: the release, and its reply, wait until
  // the box has closed.
  bool Release();

public:
  // Makes the sender of call a holder, creating the object when none is held: a client's first call,
  // on /Application or by name below it, does.
  void Hold(const QDBusMessage& call, const QDBusConnection& connection);

private:
  // Runs a member on the application object, which a bus call holds first (creating it when none is
  // held); an error becomes the call's error reply and the method's result is then a default one,
  // which the bus does not send.
  template <typename Member>
  auto Serve(Member&& member) -> decltype(member(std::declval<Application&>()));

  // A holder has left the bus; the last one to leave lets the object go.
  void Left(const QString& holder);

  // Releases once no message box is open, and answers the releases that waited for it.
  void ReleaseAfterBoxes();

  const AutomationIdentifiers& ids_;
  std::shared_ptr<Application> app_;
  // The unique bus names of the clients that have called since the object was created, each watched
  // from its first call on.
  QDBusServiceWatcher holders_;
  // Checks for the end of the message box that a release waits for.
  QTimer boxWatch_;
  struct WaitingRelease {
    QDBusConnection connection;
    QDBusMessage call;
  };
  QList<WaitingRelease> waitingReleases_;
};
