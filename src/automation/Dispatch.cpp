/*
 * Resolves a client's by-name read, write or call on the part controller, a model object or a
 * collection. Visit unwraps the reference an Object holds and refuses a null one. It then hands
 * the lambda either the class's member table from ClassOf or the text "Collection" together with
 * the collection. Dispatch takes the first table entry with the same access whose name matches
 * without regard to case, checks the argument count, pads left-out optionals and copies
 * by-reference arguments back. Collections have no table, so Get, Put and Invoke fail on them;
 * only Count, Item and KeyAt serve them.
 */
#include "automation/Dispatch.h"

#include <algorithm>
#include <string>

#include "automation/Members.h"
#include "base/Conversions.h"

namespace automation {
namespace {

// True only for rt::Collection instantiations, which picks the collection branch at compile time.
template <typename T>
constexpr bool kIsCollection = false;
template <typename T>
constexpr bool kIsCollection<rt::Collection<T>> = true;

// What any collection reports as its class name. Because it is a string_view rather than a Class,
// it also tells each lambda which kind of object it got.
constexpr std::string_view kCollection = "Collection";

// Names the refused access in the error text; the final "" is reached only by a value outside the
// three enumerators.
const char* AccessText(Access access) {
  switch (access) {
    case Access::Get: return "read";
    case Access::Put: return "write";
    case Access::Call: return "call";
  }
  return "";
}

// For a write of Foo to a cPLL, the text ends "cPLL.Foo (write)".
[[noreturn]] void NotSupported(std::string_view className, std::string_view name, Access access) {
  throw rt::Error(NoSuchMember, "Object doesn't support this property or method: " + std::string(className) + "." +
                                    std::string(name) + " (" + AccessText(access) + ")");
}

// Calls f(class table, object) for a model object or the part controller, or f(kCollection,
// collection) for a collection; the pointer inside the reference may not be null.
template <typename F>
decltype(auto) Visit(const Object& object, F&& f) {
  return std::visit(
      [&](const auto& ref) -> decltype(auto) {
        // A null reference fails here, before any lookup.
        if (!ref) throw rt::Error(rt::ObjectNotSet);
        using C = std::decay_t<decltype(*ref)>;
        if constexpr (kIsCollection<C>) {
          return f(kCollection, *ref);
        } else {
          // ClassOf is chosen by overload on the type, so a model type without a table does not
          // compile here.
          return f(ClassOf(std::type_identity<C>{}), *ref);
        }
      },
      object.ref);
}

Value Dispatch(const Object& object, std::string_view name, Access access, Args& args, bool look = false) {
  return Visit(object, [&](const auto& cls, auto& self) -> Value {
    if constexpr (std::is_same_v<std::decay_t<decltype(cls)>, std::string_view>) {
      NotSupported(cls, name, access);
    } else {
      for (const auto& m : cls.members) {
        if (m.access != access || !rt::EqualNoCase(m.name, name)) continue;
        // With params 2 and optional 1, one or two arguments pass; none or three throw.
        if (args.size() > m.params || args.size() + m.optional < m.params)
          throw rt::Error(WrongArgumentCount, "Wrong number of arguments or invalid property assignment: " +
                                                  std::string(cls.name) + "." + std::string(m.name));
        // Optional arguments left out reach the member empty.
        Args all = args;
        all.resize(m.params);
        // A member without a look function is read through its ordinary getter even by Look.
        Value result = look && m.look ? m.look(self) : m.call(self, all);
        // Only as many arguments as the client passed are copied back, so args keeps its size but
        // picks up any rewrites made through references.
        std::copy_n(all.begin(), args.size(), args.begin());
        return result;
      }
      NotSupported(cls.name, name, access);
    }
  });
}

}  // namespace

Value Get(const Object& object, std::string_view name) {
  Args none;
  return Dispatch(object, name, Access::Get, none);
}

Value Look(const Object& object, std::string_view name) {
  Args none;
  return Dispatch(object, name, Access::Get, none, true);
}

// The value travels as the single argument of the matching Put entry.
void Put(const Object& object, std::string_view name, const Value& value) {
  Args one{value};
  Dispatch(object, name, Access::Put, one);
}

Value Invoke(const Object& object, std::string_view name, Args& args) {
  return Dispatch(object, name, Access::Call, args);
}

int32_t Count(const Object& collection) {
  return Visit(collection, [&](const auto& cls, auto& self) -> int32_t {
    if constexpr (kIsCollection<std::decay_t<decltype(self)>>) return self.Count();
    else NotSupported(cls.name, "Count", Access::Get);
  });
}

Object Item(const Object& collection, const Value& key) {
  return Visit(collection, [&](const auto& cls, auto& self) -> Object {
    if constexpr (kIsCollection<std::decay_t<decltype(self)>>) {
      // A text key looks the item up by name; any other kind of value is converted to a 1-based
      // position.
      if (const auto* text = std::get_if<std::string>(&key)) return Object{self[std::string_view(*text)]};
      return Object{self[ToInt32(key)]};
    } else {
      NotSupported(cls.name, "Item", Access::Call);
    }
  });
}

std::string KeyAt(const Object& collection, int32_t position) {
  return Visit(collection, [&](const auto& cls, auto& self) -> std::string {
    if constexpr (kIsCollection<std::decay_t<decltype(self)>>) return self.Key(position);
    else NotSupported(cls.name, "Key", Access::Call);
  });
}

std::string_view ClassName(const Object& object) {
  return Visit(object, [](const auto& cls, auto&) -> std::string_view {
    if constexpr (std::is_same_v<std::decay_t<decltype(cls)>, std::string_view>) return cls;
    else return cls.name;
  });
}

// Empty for a collection. Otherwise the names come in table order, and a property that is both
// read and written appears twice.
std::vector<MemberName> MemberNames(const Object& object) {
  return Visit(object, [](const auto& cls, auto&) {
    std::vector<MemberName> names;
    if constexpr (!std::is_same_v<std::decay_t<decltype(cls)>, std::string_view>)
      for (const auto& m : cls.members) names.push_back({m.name, m.access, m.type});
    return names;
  });
}

}  // namespace automation
