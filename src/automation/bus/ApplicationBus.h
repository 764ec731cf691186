#pragma once
// The application object on the session bus: one method per member, with the member's own name and
// arguments, served on the GUI thread. It adds nothing of its own: the first call creates the
// application object, Release lets it go (so does the last holder's leaving the bus), and a run-time error goes back to the caller as a bus
// error while the server keeps running.

#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <optional>

#include "automation/Application.h"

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

public:
  explicit ApplicationBus(QObject* parent = nullptr);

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
  // holder, false.
  bool Release();

private:
  // Runs a member on the application object, creating it first; an error becomes the call's error
  // reply and the method's result is then a default one, which the bus does not send.
  template <typename Member>
  auto Serve(Member&& member) -> decltype(member(std::declval<Application&>()));

  std::optional<Application> app_;
  // The unique bus names of the clients that have called since the object was created.
  QDBusServiceWatcher holders_;
};
