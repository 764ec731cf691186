#include "automation/bus/ObjectBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "automation/Dispatch.h"
#include "automation/PathKeys.h"
#include "automation/bus/ApplicationBus.h"
#include "automation/bus/BusText.h"
#include "base/Error.h"
#include "forms/qt/NestedLoops.h"

namespace {

using automation::Object;
using automation::Value;

// The interfaces every bus object answers.
constexpr char kIntrospectableInterface[] = "org.freedesktop.DBus.Introspectable";
constexpr char kPeerInterface[] = "org.freedesktop.DBus.Peer";
constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
constexpr char kUnknownObject[] = "org.freedesktop.DBus.Error.UnknownObject";
constexpr char kUnknownMethod[] = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr char kUnknownInterface[] = "org.freedesktop.DBus.Error.UnknownInterface";
constexpr char kUnknownProperty[] = "org.freedesktop.DBus.Error.UnknownProperty";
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
    // Named as ItemElement names it.
    if (const auto position = automation::UnkeyedPosition(element)) {
      if (!automation::KeyAt(items, *position).empty()) throw NoObject("");
      return automation::Item(items, Value(*position));
    }
    const auto key = automation::UnescapeKey(element);
    if (!key) throw NoObject("");
    return automation::Item(items, Value(*key));
  } catch (const std::exception&) {
    // The part no longer holds it (another part was set up), or never did.
    throw NoObject("No object at " + path.toStdString());
  }
}

// A collection's or member's name as the bus spells it.
QString Element(std::string_view name) { return QString::fromUtf8(name.data(), qsizetype(name.size())); }

// The path element of the item at 1-based position in a collection: its position, or the key the
// collection finds it by, escaped. Not its ID: a Put of ID leaves the key, and an item without a
// name has no key, so it goes by its position.
QString ItemElement(const CollectionName& collection, const Object& items, int32_t position) {
  if (collection.positioned) return QString::number(position);
  const std::string key = automation::KeyAt(items, position);
  return QString::fromStdString(key.empty() ? automation::UnkeyedElement(position) : automation::EscapeKey(key));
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
      if (automation::Item(items, Value(i)) == object) return at + '/' + ItemElement(collection, items, i);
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
    for (int32_t i = 1, n = automation::Count(object); i <= n; ++i) children << ItemElement(*collection, object, i);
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
        else if constexpr (std::is_same_v<T, std::string>) return BusText(x);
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

// A value the bus left marshalled (an array, a structure, a dictionary), read by the type it has:
// reading it as any other type would read past its data. Arrays of any element type come as
// arrays, which the members that take none refuse as any other value they cannot convert.
Value FromArgument(const QDBusArgument& arg) {
  switch (arg.currentType()) {
    case QDBusArgument::BasicType:
    case QDBusArgument::VariantType: return FromBus(arg.asVariant());
    case QDBusArgument::ArrayType: {
      automation::Array items;
      arg.beginArray();
      // Closed also when an element is refused: only the close frees the reader of the array.
      struct Close {
        const QDBusArgument& arg;
        ~Close() { arg.endArray(); }
      } close{arg};
      while (!arg.atEnd()) items.push_back(FromArgument(arg));
      return items;
    }
    default: throw rt::Error(rt::TypeMismatch);
  }
}

Value FromBus(const QVariant& v) {
  const int type = v.metaType().id();
  if (type == qMetaTypeId<QDBusVariant>()) return FromBus(v.value<QDBusVariant>().variant());
  if (type == qMetaTypeId<QDBusArgument>()) return FromArgument(v.value<QDBusArgument>());
  if (type == qMetaTypeId<QDBusObjectPath>()) return Resolve(v.value<QDBusObjectPath>().path());
  switch (type) {
    case QMetaType::Short: return int16_t(v.value<short>());
    case QMetaType::Int: return int32_t(v.toInt());
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: return ProgramText(v.toString());
    // The bus hands arrays of texts and of bytes over unmarshalled.
    case QMetaType::QStringList: {
      automation::Array items;
      for (const QString& item : v.toStringList()) items.emplace_back(ProgramText(item));
      return items;
    }
    case QMetaType::QByteArray: {
      automation::Array items;
      for (const char byte : v.toByteArray()) items.emplace_back(double(static_cast<unsigned char>(byte)));
      return items;
    }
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
automation::Args ArgsFromBus(const QVariant& v) { return std::get<automation::Array>(FromBus(v)); }

QVariant Variant(const Value& value) { return QVariant::fromValue(QDBusVariant(ToBus(value))); }

bool IsCollection(const QString& path) { return Below(path).value_or(QStringList{"", ""}).size() == 1; }

// A property of an object: a member that reads, writes or both, under one name. Its type is what a
// read gives, or else what a write takes.
struct Property {
  QString name;
  automation::Kind type;
  bool read = false, write = false;
};

// The object's properties in the order of its members; a collection has none.
QList<Property> Properties(const Object& object) {
  QList<Property> properties;
  for (const automation::MemberName& m : automation::MemberNames(object)) {
    if (m.access == automation::Access::Call) continue;
    const QString name = Element(m.name);
    auto found = std::find_if(properties.begin(), properties.end(), [&](const Property& p) { return p.name == name; });
    if (found == properties.end()) found = properties.insert(properties.end(), {name, m.type});
    if (m.access == automation::Access::Get) {
      found->read = true;
      found->type = m.type;
    } else {
      found->write = true;
    }
  }
  return properties;
}

// The bus type of a value of a kind, as ToBus sends it.
QString Signature(automation::Kind type) {
  switch (type) {
    case automation::Kind::Int16: return "n";
    case automation::Kind::Int32: return "i";
    case automation::Kind::Double: return "d";
    case automation::Kind::Bool: return "b";
    case automation::Kind::Reference: return "o";
    case automation::Kind::List: return "av";
    case automation::Kind::Empty:
    case automation::Kind::Text: break;
  }
  return "s";
}

constexpr char kObjectXml[] = R"(<interface name="Tunevane2x.Object">
  <method name="Get"><arg name="member" type="s" direction="in"/><arg name="value" type="v" direction="out"/></method>
  <method name="Put"><arg name="member" type="s" direction="in"/><arg name="value" type="v" direction="in"/></method>
  <method name="Invoke"><arg name="member" type="s" direction="in"/><arg name="args" type="av" direction="in"/>
    <arg name="result" type="v" direction="out"/><arg name="args" type="av" direction="out"/></method>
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
<interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg name="interface_name" type="s" direction="in"/><arg name="property_name" type="s" direction="in"/>
    <arg name="value" type="v" direction="out"/></method>
  <method name="Set"><arg name="interface_name" type="s" direction="in"/><arg name="property_name" type="s" direction="in"/>
    <arg name="value" type="v" direction="in"/></method>
  <method name="GetAll"><arg name="interface_name" type="s" direction="in"/>
    <arg name="properties" type="a{sv}" direction="out"/></method>
</interface>
)";

// The interfaces of object, found at path, besides those every object answers.
QString Interfaces(const QString& path, const Object& object) {
  QString xml = kObjectXml;
  // Properties change with everything else the part does, and no signal tells of it.
  for (const Property& p : Properties(object))
    xml += "  <property name=\"" + p.name + "\" type=\"" + Signature(p.type) + "\" access=\"" +
           (p.read && p.write ? "readwrite" : p.read ? "read" : "write") +
           "\"><annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" value=\"false\"/></property>\n";
  xml += "</interface>\n";
  if (IsCollection(path)) xml += kCollectionXml;
  return xml;
}

// Whether the object at path answers interface: every object the standard ones and
// Tunevane2x.Object, a collection also Tunevane2x.Collection.
bool Answers(const QString& path, const QString& interface) {
  return interface == kObjectInterface || interface == kIntrospectableInterface || interface == kPeerInterface ||
         interface == kPropertiesInterface || (interface == kCollectionInterface && IsCollection(path));
}

QDBusMessage UnknownMethod(const QDBusMessage& message) {
  return message.createErrorReply(kUnknownMethod, "No method " + message.interface() + "." + message.member() +
                                                      " with signature " + message.signature() + " at " +
                                                      message.path());
}

// The standard access to properties. Tunevane2x.Object's, also asked for by the empty interface
// name, are read and written as its Get and Put read and write them, with their errors; the
// object's other interfaces have none. This is how generic tools look at an object (a property
// view reads each property with Get, a listing and introspecting tools with GetAll), and a look
// must never change what the program will send: a read that changes what it reads (a register's
// Change, which clears) reads here what it would give and leaves it. Tunevane2x.Object.Get reads it
// as the object itself does.
QDBusMessage AnswerProperties(const QDBusMessage& message, const Object& object) {
  const QString member = message.member(), signature = message.signature();
  const bool get = member == "Get" && signature == "ss", set = member == "Set" && signature == "ssv",
             getAll = member == "GetAll" && signature == "s";
  if (!get && !set && !getAll) return UnknownMethod(message);
  const QVariantList in = message.arguments();
  const QString interface = in[0].toString();
  if (!interface.isEmpty() && interface != kObjectInterface) {
    if (!Answers(message.path(), interface))
      return message.createErrorReply(kUnknownInterface, "No interface " + interface + " at " + message.path());
    if (getAll) return message.createReply(QVariantMap());
    return message.createErrorReply(kUnknownProperty, "The interface " + interface + " has no properties");
  }
  if (getAll) {
    QVariantMap values;
    for (const Property& p : Properties(object)) {
      if (!p.read) continue;
      // A property that cannot be read now (a field whose value has no text in its list, say) is
      // left out, so that a property view still shows the others; its Get tells why.
      try {
        values.insert(p.name, ToBus(automation::Look(object, p.name.toStdString())));
      } catch (const std::exception&) {
      }
    }
    return message.createReply(values);
  }
  const std::string name = ProgramText(in[1].toString());
  if (get) return message.createReply(Variant(automation::Look(object, name)));
  automation::Put(object, name, FromBus(in[2]));
  return message.createReply();
}

// The reply to a call on the object at the message's path.
QDBusMessage Answer(const QDBusMessage& message) {
  const QString interface = message.interface(), member = message.member();
  const QVariantList in = message.arguments();
  const QString signature = message.signature();
  const Object object = Resolve(message.path());
  auto text = [&](int i) { return ProgramText(in.value(i).toString()); };
  // The bus hands introspection of these paths to us as well. Tools that walk the tree (busctl tree,
  // gdbus introspect --recurse) go down through the child nodes listed here.
  if (interface == kIntrospectableInterface && member == "Introspect") {
    QString xml = "<node>\n" + Interfaces(message.path(), object) + kStandardXml;
    for (const QString& child : Children(message.path(), object)) xml += "  <node name=\"" + child + "\"/>\n";
    return message.createReply(xml + "</node>\n");
  }
  if (interface == kPropertiesInterface) return AnswerProperties(message, object);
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
  return UnknownMethod(message);
}

}  // namespace

QString ObjectBus::introspect(const QString& path) const {
  // Called from Qt, which nothing may be thrown into: a path that names nothing has no interfaces.
  try {
    return Interfaces(path, Resolve(path));
  } catch (const std::exception&) {
    return {};
  }
}

bool ObjectBus::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  // In its turn, as every call on the application object.
  forms::qt::NestedLoops::Call(this, [this, message, connection] { Serve(message, connection); });
  return true;
}

void ObjectBus::Serve(const QDBusMessage& message, const QDBusConnection& connection) {
  QDBusMessage reply;
  try {
    // Asking what a path offers is no use of the object; reading and writing its properties is.
    if (message.interface() != kIntrospectableInterface && message.interface() != kPeerInterface)
      application_.Hold(message, connection);
    reply = Answer(message);
  } catch (const NoObject& e) {
    reply = message.createErrorReply(kUnknownObject, QString::fromStdString(e.what()));
  } catch (const std::exception&) {
    reply = message.createErrorReply(kRunTimeErrorName, RunTimeErrorMessage());
  }
  connection.send(reply);
}
