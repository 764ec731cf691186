#pragma once
// The application object on the session bus: one method per member, with the member's own name and
// arguments, served on the GUI thread. It adds nothing of its own: a client's first call, here or
// on an object below it, creates the application object, Release lets it go (so does the last
// holder's leaving the bus), and a run-time error goes back to the caller as a bus error while the
// server keeps running. The program's identifiers are read-only properties.
// Calls take turns as NestedLoops.h rules: one that arrives while a message box is open waits for
// it. A burst run serves the calls that arrive meanwhile and replies when the run ends.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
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
  // Lets the application object go, whoever holds it; replies whether the window closed. Without a
  // holder, false.
  bool Release();

public:
  // Makes the sender of call a holder, creating the object when none is held: a client's first call,
  // on /Application or by name below it, does.
  void Hold(const QDBusMessage& call, const QDBusConnection& connection);
  // Whether a client holds the application object.
  bool Held() const { return app_ != nullptr; }

private:
  // Serves the bus call being delivered in its turn, and then replies what work returns, or the
  // run-time error it raises. The slot's own result is not sent.
  template <typename Work>
  void Answer(Work work);
  // Answers with a member run on the application object, which the call holds first (creating it
  // when none is held). The member takes its arguments by value: it may run after the slot has
  // returned.
  template <typename Member>
  auto Serve(Member member) -> decltype(member(std::declval<Application&>()));
  // Releases the object when one is held; whether the window closed.
  bool LetGo();
  // Releases in its turn for no caller, as when the last holder has left the bus. Not through the
  // slot: code that runs inside a box opened by a call would find that call's context there.
  void ReleaseInTurn();
  // Asks the bus whether holder is still on it, without waiting; one that has left is let go when
  // the answer comes.
  void AskIfLeft(const QString& holder, const QDBusConnection& connection);
  // A holder has left the bus; the last one to leave lets the object go.
  void Left(const QString& holder);

  const AutomationIdentifiers& ids_;
  std::shared_ptr<Application> app_;
  // The unique bus names of the clients that have called since the object was created, each watched
  // from its first call on.
  QDBusServiceWatcher holders_;
};
