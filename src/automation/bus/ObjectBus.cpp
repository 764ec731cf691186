#include "automation/bus/ObjectBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "automation/Dispatch.h"
#include "automation/PathKeys.h"
#include "automation/bus/ApplicationBus.h"
#include "base/Error.h"
#include "forms/qt/NestedLoops.h"

namespace {

using automation::Object;
using automation::Value;

// The interfaces every bus object answers, named alike.
constexpr char kStandardInterfaces[] = "org.freedesktop.DBus.";
constexpr char kUnknownObject[] = "org.freedesktop.DBus.Error.UnknownObject";
constexpr char kUnknownMethod[] = "org.freedesktop.DBus.Error.UnknownMethod";
// The collections a path may name, as the part controller names them. The burst and macro commands
// have no key: their items are named by position.
struct CollectionName {
  std::string_view name;
  bool positioned;
};
constexpr std::array<CollectionName, 6> kCollections{{{"Registers", false},
                                                      {"PrgmBits", false},
                                                      {"PrgmPins", false},
                                                      {"PLLs", false},
                                                      {"BurstCmds", true},
                                                      {"MacroCmds", true}}};

// A path that names nothing (now).
struct NoObject : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Object PartObject() { return Object{&gPart()}; }

// The path elements below the part controller's path; none for a path outside it.
std::optional<QStringList> Below(const QString& path) {
  const QString part(kPartPath);
  if (path == part) return QStringList();
  if (!path.startsWith(part + '/')) return std::nullopt;
  return path.mid(part.size() + 1).split('/');
}

// The collection a path element names; none for any other element.
const CollectionName* Named(const QString& element) {
  const std::string name = element.toStdString();
  const auto found = std::find_if(kCollections.begin(), kCollections.end(),
                                  [&](const CollectionName& c) { return c.name == name; });
  return found == kCollections.end() ? nullptr : &*found;
}

Object Resolve(const QString& path) {
  const auto elements = Below(path);
  if (!elements || elements->size() > 2) throw NoObject("No object at " + path.toStdString());
  if (elements->isEmpty()) return PartObject();
  const CollectionName* found = Named(elements->at(0));
  if (!found) throw NoObject("No object at " + path.toStdString());
  const Object items = std::get<Object>(automation::Get(PartObject(), found->name));
  if (elements->size() == 1) return items;
  const std::string element = elements->at(1).toStdString();
  try {
    if (found->positioned) {
      bool number = false;
      const int position = elements->at(1).toInt(&number);
      if (!number || elements->at(1) != QString::number(position)) throw NoObject("");
      return automation::Item(items, Value(int32_t(position)));
    }
    const auto key = automation::UnescapeKey(element);
    if (!key) throw NoObject("");
    return automation::Item(items, Value(*key));
  } catch (const std::exception&) {
    // The part no longer holds it (another part was set up), or never did.
    throw NoObject("No object at " + path.toStdString());
  }
}

// A collection's name as a path element.
QString Element(std::string_view name) { return QString::fromUtf8(name.data(), qsizetype(name.size())); }

// The path element of the item at 1-based position in a collection: its position, or its escaped key.
QString ItemElement(const CollectionName& collection, const Object& item, int32_t position) {
  if (collection.positioned) return QString::number(position);
  return QString::fromStdString(automation::EscapeKey(automation::ToText(automation::Get(item, "ID"))));
}

// Where a client reaches an object: the part controller, one of its collections, or an item the
// part holds now; a model object the part has let go has no path.
QString PathOf(const Object& object) {
  const QString part(kPartPath);
  if (object == PartObject()) return part;
  for (const CollectionName& collection : kCollections) {
    const Object items = std::get<Object>(automation::Get(PartObject(), collection.name));
    const QString at = part + '/' + Element(collection.name);
    if (object == items) return at;
    for (int32_t i = 1, n = automation::Count(items); i <= n; ++i)
      if (automation::Item(items, Value(i)) == object) return at + '/' + ItemElement(collection, object, i);
  }
  throw NoObject("The object is no longer held by the part");
}

// The path elements of the objects right below object, found at path: the part controller's
// collections, or a collection's items.
QStringList Children(const QString& path, const Object& object) {
  const QStringList elements = Below(path).value_or(QStringList());
  QStringList children;
  if (elements.isEmpty()) {
    for (const CollectionName& collection : kCollections) children << Element(collection.name);
  } else if (const CollectionName* collection = elements.size() == 1 ? Named(elements[0]) : nullptr) {
    for (int32_t i = 1, n = automation::Count(object); i <= n; ++i)
      children << ItemElement(*collection, automation::Item(object, Value(i)), i);
  }
  return children;
}

QVariant ToBus(const Value& value) {
  return std::visit(
      [](const auto& x) -> QVariant {
        using T = std::decay_t<decltype(x)>;
        // An empty value reads as the empty text wherever a member converts it.
        if constexpr (std::is_same_v<T, std::monostate>) return QString();
        else if constexpr (std::is_same_v<T, int16_t>) return QVariant::fromValue<short>(x);
        else if constexpr (std::is_same_v<T, int32_t>) return QVariant::fromValue<int>(x);
        else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, bool>) return QVariant::fromValue(x);
        else if constexpr (std::is_same_v<T, std::string>) return QString::fromStdString(x);
        else if constexpr (std::is_same_v<T, Object>) return QVariant::fromValue(QDBusObjectPath(PathOf(x)));
        else {
          QVariantList items;
          // Each element goes as a variant of its own.
          for (const auto& item : x) items << ToBus(item);
          return items;
        }
      },
      static_cast<const Value::variant&>(value));
}

Value FromBus(const QVariant& v);
automation::Args ArgsFromBus(const QVariant& v);

automation::Array ArrayFromBus(const QVariantList& items) {
  automation::Array out;
  for (const auto& item : items) out.push_back(FromBus(item));
  return out;
}

Value FromBus(const QVariant& v) {
  const int type = v.metaType().id();
  if (type == qMetaTypeId<QDBusVariant>()) return FromBus(v.value<QDBusVariant>().variant());
  // An array inside a variant comes as it was marshalled.
  if (type == qMetaTypeId<QDBusArgument>()) return ArgsFromBus(v);
  if (type == qMetaTypeId<QDBusObjectPath>()) return Resolve(v.value<QDBusObjectPath>().path());
  switch (type) {
    case QMetaType::Short: return int16_t(v.value<short>());
    case QMetaType::Int: return int32_t(v.toInt());
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: return v.toString().toStdString();
    case QMetaType::QVariantList: return ArrayFromBus(v.toList());
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: return v.toDouble();
    default: throw rt::Error(rt::TypeMismatch);
  }
}

// The arguments of a call, marshalled as an array of variants.
automation::Args ArgsFromBus(const QVariant& v) {
  if (v.metaType().id() == qMetaTypeId<QDBusArgument>()) {
    QVariantList items;
    v.value<QDBusArgument>() >> items;
    return ArrayFromBus(items);
  }
  return ArrayFromBus(v.toList());
}

QVariant Variant(const Value& value) { return QVariant::fromValue(QDBusVariant(ToBus(value))); }

bool IsCollection(const QString& path) { return Below(path).value_or(QStringList{"", ""}).size() == 1; }

constexpr char kObjectXml[] = R"(<interface name="Tunevane2x.Object">
  <method name="Get"><arg name="member" type="s" direction="in"/><arg name="value" type="v" direction="out"/></method>
  <method name="Put"><arg name="member" type="s" direction="in"/><arg name="value" type="v" direction="in"/></method>
  <method name="Invoke"><arg name="member" type="s" direction="in"/><arg name="args" type="av" direction="in"/>
    <arg name="result" type="v" direction="out"/><arg name="args" type="av" direction="out"/></method>
</interface>
)";
constexpr char kCollectionXml[] = R"(<interface name="Tunevane2x.Collection">
  <method name="Count"><arg name="count" type="i" direction="out"/></method>
  <method name="Item"><arg name="key" type="v" direction="in"/><arg name="item" type="o" direction="out"/></method>
</interface>
)";

// The interfaces every object answers besides its own.
constexpr char kStandardXml[] = R"(<interface name="org.freedesktop.DBus.Introspectable">
  <method name="Introspect"><arg name="xml_data" type="s" direction="out"/></method>
</interface>
<interface name="org.freedesktop.DBus.Peer">
  <method name="Ping"/>
  <method name="GetMachineId"><arg name="machine_uuid" type="s" direction="out"/></method>
</interface>
)";

// The interfaces of the object at path.
QString Interfaces(const QString& path) {
  QString xml = kObjectXml;
  if (IsCollection(path)) xml += kCollectionXml;
  return xml;
}

// The reply to a call on the object at the message's path.
QDBusMessage Answer(const QDBusMessage& message) {
  const QString interface = message.interface(), member = message.member();
  const QVariantList in = message.arguments();
  const QString signature = message.signature();
  const Object object = Resolve(message.path());
  auto text = [&](int i) { return in.value(i).toString().toStdString(); };
  // The bus hands introspection of these paths to us as well. Tools that walk the tree (busctl tree,
  // gdbus introspect --recurse) go down through the child nodes listed here.
  if (interface == "org.freedesktop.DBus.Introspectable" && member == "Introspect") {
    QString xml = "<node>\n" + Interfaces(message.path()) + kStandardXml;
    for (const QString& child : Children(message.path(), object)) xml += "  <node name=\"" + child + "\"/>\n";
    return message.createReply(xml + "</node>\n");
  }
  if (interface == kObjectInterface) {
    if (member == "Get" && signature == "s") return message.createReply(Variant(automation::Get(object, text(0))));
    if (member == "Put" && signature == "sv") {
      automation::Put(object, text(0), FromBus(in[1]));
      return message.createReply();
    }
    if (member == "Invoke" && signature == "sav") {
      automation::Args args = ArgsFromBus(in[1]);
      const Value result = automation::Invoke(object, text(0), args);
      return message.createReply(QVariantList{Variant(result), ToBus(automation::Array(args))});
    }
  } else if (interface == kCollectionInterface && IsCollection(message.path())) {
    if (member == "Count" && signature.isEmpty()) return message.createReply(QVariant::fromValue<int>(automation::Count(object)));
    if (member == "Item" && signature == "v")
      return message.createReply(QVariant::fromValue(QDBusObjectPath(PathOf(automation::Item(object, FromBus(in[0]))))));
  }
  return message.createErrorReply(kUnknownMethod, "No method " + interface + "." + member + " with signature " +
                                                      message.signature() + " at " + message.path());
}

}  // namespace

QString ObjectBus::introspect(const QString& path) const { return Interfaces(path); }

bool ObjectBus::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  // In its turn, as every call on the application object.
  forms::qt::NestedLoops::ServeCall(this, [this, message, connection] { Serve(message, connection); });
  return true;
}

void ObjectBus::Serve(const QDBusMessage& message, const QDBusConnection& connection) {
  QDBusMessage reply;
  try {
    // Asking what a path offers is no use of the object.
    if (!message.interface().startsWith(kStandardInterfaces)) application_.Hold(message, connection);
    reply = Answer(message);
  } catch (const NoObject& e) {
    reply = message.createErrorReply(kUnknownObject, QString::fromStdString(e.what()));
  } catch (const std::exception&) {
    reply = message.createErrorReply(kRunTimeErrorName, RunTimeErrorMessage());
  }
  connection.send(reply);
}
