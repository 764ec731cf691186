// The interface /Application describes to clients: the members the bus serves, in their order and
// with their bus types, each with its dispatch identifier, and the program's identifiers.
#include <gtest/gtest.h>

#include <QDBusMetaType>
#include <QMetaMethod>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "automation/bus/ApplicationBus.h"

namespace {

// One method as introspected: in and out hold the concatenated bus signatures of its arguments,
// for example "si" for a string then an integer, and outNames the concatenated out-argument names;
// the defaulted == lets whole vectors be compared.
struct Method {
  std::string name, in, out, dispId, outNames;
  bool operator==(const Method&) const = default;
};
// Printed in failure messages; outNames is left out.
std::ostream& operator<<(std::ostream& out, const Method& m) {
  return out << m.name << '(' << m.in << ")->(" << m.out << ") " << m.dispId;
}

struct Property {
  std::string name, type, access;
  bool operator==(const Property&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Property& p) { return out << p.name << ' ' << p.type << ' ' << p.access; }

struct Described {
  std::vector<Method> methods;
  std::vector<Property> properties;
};

// An attribute the element lacks reads as an empty string.
std::string Attribute(const QXmlStreamReader& xml, const char* name) {
  return xml.attributes().value(name).toString().toStdString();
}

// What the introspection text says of the interface.
Described Introspected() {
  const QMetaObject& meta = ApplicationBus::staticMetaObject;
  // The introspection XML that the meta-object carries as class info under this key is what the
  // bus hands to clients.
  QXmlStreamReader xml(meta.classInfo(meta.indexOfClassInfo("D-Bus Introspection")).value());
  Described d;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"method") d.methods.push_back({Attribute(xml, "name"), "", "", "", ""});
    // Arguments and the dispatch annotation attach to the last method pushed, so they count only
    // when they follow their method element in the text.
    if (xml.name() == u"arg" && Attribute(xml, "direction") == "in") d.methods.back().in += Attribute(xml, "type");
    if (xml.name() == u"arg" && Attribute(xml, "direction") == "out") {
      d.methods.back().out += Attribute(xml, "type");
      d.methods.back().outNames += Attribute(xml, "name");
    }
    if (xml.name() == u"annotation" && Attribute(xml, "name") == "Tunevane2x.DispId")
      d.methods.back().dispId = Attribute(xml, "value");
    if (xml.name() == u"property")
      d.properties.push_back({Attribute(xml, "name"), Attribute(xml, "type"), Attribute(xml, "access")});
  }
  // Malformed XML fails the test instead of yielding a shorter list.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return d;
}

// A void return becomes the empty signature, matching a method with no out argument.
std::string Signature(QMetaType type) { return type.id() == QMetaType::Void ? "" : QDBusMetaType::typeToSignature(type); }

TEST(ApplicationInterface, DescribesEverySlotInOrderWithTheTypesTheBusAccepts) {
  const QMetaObject& meta = ApplicationBus::staticMetaObject;
  std::vector<Method> served;
  // Starting at methodOffset leaves out the methods inherited from the base classes, so only the
  // bus's own members, in declaration order, are compared.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod m = meta.method(i);
    Method slot{m.name().toStdString(), "", Signature(m.returnMetaType()), "", ""};
    for (int p = 0; p < m.parameterCount(); ++p) slot.in += Signature(m.parameterMetaType(p));
    served.push_back(slot);
  }
  std::vector<Method> described = Introspected().methods;
  // The meta-object knows neither dispatch identifiers nor argument names, so both are blanked
  // before the whole lists, order included, are compared.
  for (Method& m : described) m.dispId = m.outNames = "";
  EXPECT_EQ(described, served);
}

TEST(ApplicationInterface, GivesEachMemberItsDispatchIdentifier) {
  // Compared as a vector, so the introspected methods must also come in exactly this order.
  const std::vector<std::pair<std::string, std::string>> wanted = {
      {"GetPDFrequency", "0x60030001"}, {"GetPrgmBits", "0x60030002"},     {"GetPrgmBitValue", "0x60030003"},
      {"GetPrgmPins", "0x60030004"},    {"GetVCOFrequency", "0x60030005"}, {"GetOSCinFrequency", "0x60030006"},
      {"LoadPart", "0x60030007"},       {"LoadReg", "0x60030008"},         {"Maximize", "0x60030009"},
      {"Minimize", "0x6003000A"},       {"Part", "0x68030000"},            {"RestoreSetup", "0x6003000B"},
      {"RunBurstMode", "0x6003000C"},   {"StopBurstMode", "0x6003000D"},   {"SelectPart", "0x6003000E"},
      {"SelectTab", "0x6003000F"},      {"SetMode", "0x60030010"},         {"SetPDFrequency", "0x60030011"},
      {"SetPrgmBits", "0x60030012"},    {"SetPrgmBitValue", "0x60030013"}, {"SetPrgmPins", "0x60030014"},
      {"SetVCOFrequency", "0x60030015"}, {"SetOSCinFrequency", "0x60030016"}, {"ShowTunevane", "0x60030017"},
      {"GetAutoReload", "0x6003001A"},  {"SetAutoReload", "0x6003001B"},   {"GetSaveSettings", "0x6003001C"},
      {"SetSaveSettings", "0x6003001D"},
      // The bus's own way to let go has none.
      {"Release", ""}};
  std::vector<std::pair<std::string, std::string>> described;
  for (const Method& m : Introspected().methods) described.emplace_back(m.name, m.dispId);
  EXPECT_EQ(described, wanted);
}

TEST(ApplicationInterface, ArgumentsTheMembersRewriteComeBackUnderTheirOwnNames) {
  for (const Method& m : Introspected().methods) {
    const bool rewritten = m.name == "SelectPart" || m.name == "RestoreSetup";
    // SelectPart and RestoreSetup hand their rewritten argument back as sName, Release answers
    // closed, every other method with an out argument names it result, and the rest have no out
    // names.
    const std::string wanted = rewritten ? "sName" : m.name == "Release" ? "closed" : m.out.empty() ? "" : "result";
    EXPECT_EQ(m.outNames, wanted) << m.name;
  }
}

TEST(ApplicationInterface, PublishesEachProgramsIdentifiersReadOnly) {
  const std::vector<Property> wanted = {
      {"TypeLibraryId", "s", "read"}, {"ClassId", "s", "read"}, {"InterfaceId", "s", "read"}};
  EXPECT_EQ(Introspected().properties, wanted);
  // Each program's identifier set yields a bus that reports its own three values; setProperty
  // fails because the properties are read-only.
  for (const AutomationIdentifiers& ids : kAutomationIdentifiers) {
    ApplicationBus bus(ids);
    EXPECT_EQ(bus.property("TypeLibraryId").toString().toStdString(), ids.typeLibrary) << ids.program;
    EXPECT_EQ(bus.property("ClassId").toString().toStdString(), ids.classId) << ids.program;
    EXPECT_EQ(bus.property("InterfaceId").toString().toStdString(), ids.interfaceId) << ids.program;
    EXPECT_FALSE(bus.setProperty("ClassId", "{00000000-0000-0000-0000-000000000000}")) << ids.program;
  }
  // The lookup by program name answers the second entry itself, not a copy, as the address
  // comparison shows.
  EXPECT_EQ(&IdentifiersOf("tunevnntx"), &kAutomationIdentifiers[1]);
}

}  // namespace
