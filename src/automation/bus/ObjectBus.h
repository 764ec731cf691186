#pragma once
// The part controller, its collections and the model objects on the session bus, every one at a
// path below /Application/Part and reached by name: Tunevane2x.Object reads, writes and calls any
// member, Tunevane2x.Collection counts a collection and finds its items. A path is looked up anew
// on each call, so it names whatever the part holds under it now; its introspection lists the
// objects below it as the part holds them now.

#include <QDBusVirtualObject>

inline constexpr char kObjectInterface[] = "Tunevane2x.Object";
inline constexpr char kCollectionInterface[] = "Tunevane2x.Collection";

class ApplicationBus;

class ObjectBus : public QDBusVirtualObject {
public:
  // A call here makes its client a holder of application's object, as a call on it does.
  explicit ObjectBus(ApplicationBus& application) : application_(application) {}

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
  // Answers a call, once it is its turn.
  void Serve(const QDBusMessage& message, const QDBusConnection& connection);

  ApplicationBus& application_;
};
