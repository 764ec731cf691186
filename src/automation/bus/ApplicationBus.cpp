#include "automation/bus/ApplicationBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "automation/bus/BusText.h"
#include "base/Error.h"
#include "forms/qt/NestedLoops.h"

namespace {
std::string Text(const QString& s) { return ProgramText(s); }
QString Text(const std::string& s) { return BusText(s); }
}  // namespace

QString RunTimeErrorMessage() {
  try {
    throw;
  } catch (const std::exception& caught) {
    const rt::Error e = rt::AsRunTimeError(caught);
    return Text("Run-time error '" + std::to_string(e.Number()) + "': " + e.Description());
  }
}

ApplicationBus::ApplicationBus(const AutomationIdentifiers& ids, QObject* parent) : QObject(parent), ids_(ids) {
  holders_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(&holders_, &QDBusServiceWatcher::serviceUnregistered, this, &ApplicationBus::Left);
}

void ApplicationBus::Hold(const QDBusMessage& call, const QDBusConnection& connection) {
  const QString holder = call.service();
  if (!holders_.watchedServices().contains(holder)) {
    holders_.setConnection(connection);
    holders_.addWatchedService(holder);
    // A client that left before its call was served was announced before the watch began: one that
    // no longer owns its name has left. The bus answers only after it has taken the watch, so a
    // client that leaves later is announced. The window does not wait for the answer, and asks
    // once the call has been answered: the leaving is handled when the answer comes, as an
    // announced one would be.
    QMetaObject::invokeMethod(
        this, [this, holder, connection] { AskIfLeft(holder, connection); }, Qt::QueuedConnection);
  }
  if (!app_) app_ = std::make_shared<Application>();
}

void ApplicationBus::AskIfLeft(const QString& holder, const QDBusConnection& connection) {
  auto* owned = new QDBusPendingCallWatcher(connection.interface()->asyncCall("NameHasOwner", holder), this);
  connect(owned, &QDBusPendingCallWatcher::finished, this, [this, holder](QDBusPendingCallWatcher* answer) {
    const QDBusPendingReply<bool> reply = *answer;
    if (reply.isValid() && !reply.value()) Left(holder);
    answer->deleteLater();
  });
}

void ApplicationBus::Left(const QString& holder) {
  // A client that leaves the bus without Release lets the object go; the others keep it.
  if (holders_.removeWatchedService(holder) && holders_.watchedServices().isEmpty()) ReleaseInTurn();
}

namespace {
// The reply to call: what work returns, or the run-time error it raises.
template <typename Work>
QDBusMessage ReplyOf(const QDBusMessage& call, Work& work) {
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      return call.createReply();
    } else {
      return call.createReply(QVariant::fromValue(work()));
    }
  } catch (const std::exception&) {
    return call.createErrorReply(kRunTimeErrorName, RunTimeErrorMessage());
  }
}
}  // namespace

template <typename Work>
void ApplicationBus::Answer(Work work) {
  // Sent when the call has been served, which may be after this slot has returned.
  setDelayedReply(true);
  forms::qt::NestedLoops::Call(this, [call = message(), connection = connection(), work]() mutable {
    connection.send(ReplyOf(call, work));
  });
}

template <typename Member>
auto ApplicationBus::Serve(Member member) -> decltype(member(std::declval<Application&>())) {
  Answer([this, member, call = message(), connection = connection()] {
    Hold(call, connection);
    // A call served during a burst run may release the object this call is working on.
    const std::shared_ptr<Application> app = app_;
    return member(*app);
  });
  return decltype(member(std::declval<Application&>()))();
}

QString ApplicationBus::GetPDFrequency(const QString& sPLL) {
  return Serve([=](Application& a) { return Text(a.GetPDFrequency(Text(sPLL))); });
}
int ApplicationBus::GetPrgmBits(const QString& sPrgmBits) {
  return Serve([=](Application& a) { return a.GetPrgmBits(Text(sPrgmBits)); });
}
int ApplicationBus::GetPrgmBitValue(const QString& sPrgmBits) {
  return Serve([=](Application& a) { return a.GetPrgmBitValue(Text(sPrgmBits)); });
}
bool ApplicationBus::GetPrgmPins(const QString& sPrgmPins) {
  return Serve([=](Application& a) { return a.GetPrgmPins(Text(sPrgmPins)); });
}
double ApplicationBus::GetVCOFrequency(const QString& sPLL) {
  return Serve([=](Application& a) { return a.GetVCOFrequency(Text(sPLL)); });
}
double ApplicationBus::GetOSCinFrequency(const QString& sPLL) {
  return Serve([=](Application& a) { return a.GetOSCinFrequency(Text(sPLL)); });
}
void ApplicationBus::LoadPart() {
  Serve([](Application& a) { a.LoadPart(); });
}
void ApplicationBus::LoadReg(short Index) {
  Serve([=](Application& a) { a.LoadReg(Index); });
}
void ApplicationBus::Maximize() {
  Serve([](Application& a) { a.Maximize(); });
}
void ApplicationBus::Minimize() {
  Serve([](Application& a) { a.Minimize(); });
}
QDBusObjectPath ApplicationBus::Part() {
  return Serve([](Application& a) {
    a.Part();
    return QDBusObjectPath(kPartPath);
  });
}
QString ApplicationBus::RestoreSetup(const QString& sName) {
  return Serve([=](Application& a) {
    std::string name = Text(sName);
    a.RestoreSetup(name);
    return Text(name);
  });
}
void ApplicationBus::RunBurstMode() {
  Serve([](Application& a) { a.RunBurstMode(); });
}
void ApplicationBus::StopBurstMode() {
  Serve([](Application& a) { a.StopBurstMode(); });
}
QString ApplicationBus::SelectPart(const QString& sName) {
  return Serve([=](Application& a) {
    std::string name = Text(sName);
    a.SelectPart(name);
    return Text(name);
  });
}
void ApplicationBus::SelectTab(const QString& sTab) {
  Serve([=](Application& a) { a.SelectTab(Text(sTab)); });
}
void ApplicationBus::SetMode(short Index) {
  Serve([=](Application& a) { a.SetMode(Index); });
}
void ApplicationBus::SetPDFrequency(const QString& sPLL, double dFreq) {
  Serve([=](Application& a) { a.SetPDFrequency(Text(sPLL), dFreq); });
}
void ApplicationBus::SetPrgmBits(const QString& sPrgmBits, double iValue) {
  Serve([=](Application& a) { a.SetPrgmBits(Text(sPrgmBits), iValue); });
}
void ApplicationBus::SetPrgmBitValue(const QString& sPrgmBits, double iValue) {
  Serve([=](Application& a) { a.SetPrgmBitValue(Text(sPrgmBits), iValue); });
}
void ApplicationBus::SetPrgmPins(const QString& sPrgmPins, bool bValue, bool bUpdate) {
  Serve([=](Application& a) { a.SetPrgmPins(Text(sPrgmPins), bValue, bUpdate); });
}
void ApplicationBus::SetVCOFrequency(const QString& sPLL, double dFreq) {
  Serve([=](Application& a) { a.SetVCOFrequency(Text(sPLL), dFreq); });
}
void ApplicationBus::SetOSCinFrequency(const QString& sPLL, double dFreq) {
  Serve([=](Application& a) { a.SetOSCinFrequency(Text(sPLL), dFreq); });
}
void ApplicationBus::ShowTunevane() {
  Serve([](Application& a) { a.ShowTunevane(); });
}
bool ApplicationBus::GetAutoReload() {
  return Serve([](Application& a) { return a.GetAutoReload(); });
}
void ApplicationBus::SetAutoReload(bool bValue) {
  Serve([=](Application& a) { a.SetAutoReload(bValue); });
}
bool ApplicationBus::GetSaveSettings() {
  return Serve([](Application& a) { return a.GetSaveSettings(); });
}
void ApplicationBus::SetSaveSettings(bool bValue) {
  Serve([=](Application& a) { a.SetSaveSettings(bValue); });
}

// A release waits for its turn as any call does: closing the window under a box would pull it from
// under the code waiting for the box.
bool ApplicationBus::Release() {
  Answer([this] { return LetGo(); });
  return false;
}

void ApplicationBus::ReleaseInTurn() {
  forms::qt::NestedLoops::Call(this, [this] {
    // A release after the last holder has gone answers no call.
    try {
      LetGo();
    } catch (const std::exception&) {
    }
  });
}

bool ApplicationBus::LetGo() {
  if (!app_) return false;
  // The object is let go even when closing the window fails: the window no longer refuses to close.
  struct Forget {
    ApplicationBus& bus;
    ~Forget() {
      bus.app_.reset();
      bus.holders_.setWatchedServices({});
    }
  } forget{*this};
  return app_->Release();
}
