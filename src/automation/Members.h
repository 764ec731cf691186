#pragma once
// Member tables: each class lists its members once, by name and member pointer. The calls that
// convert the arguments, call the member and convert back are generated from the pointers' types;
// a parameter taken by non-const reference is by reference to the client as well.

#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "automation/Dispatch.h"
#include "base/Error.h"
#include "model/cPrgmBits.h"

namespace automation {

template <typename C>
struct Member {
  std::string_view name;
  Access access;
  size_t params;    // parameters the member takes
  size_t optional;  // trailing ones a client may leave out
  std::function<Value(C&, Args&)> call;  // args holds exactly `params` values
  Kind type;  // of the value a read gives or a write takes; Empty for a method
  // For a read that changes what it reads: the same read that leaves the object as it is.
  std::function<Value(C&)> look = {};
};

template <typename C>
struct Class {
  std::string_view name;
  std::vector<Member<C>> members;
};

// The tables, one per class.
const Class<cPart>& ClassOf(std::type_identity<cPart>);
const Class<cRegister>& ClassOf(std::type_identity<cRegister>);
const Class<cPrgmBits>& ClassOf(std::type_identity<cPrgmBits>);
const Class<cPrgmPin>& ClassOf(std::type_identity<cPrgmPin>);
const Class<cPLL>& ClassOf(std::type_identity<cPLL>);
const Class<cBurst>& ClassOf(std::type_identity<cBurst>);

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

// An argument as the parameter type T.
template <typename T>
T From(const Value& v) {
  if constexpr (std::is_same_v<T, int16_t>) return ToInt16(v);
  else if constexpr (std::is_same_v<T, int32_t>) return ToInt32(v);
  else if constexpr (std::is_same_v<T, double>) return ToNumber(v);
  else if constexpr (std::is_same_v<T, bool>) return ToBool(v);
  else if constexpr (std::is_same_v<T, std::string>) return ToText(v);
  else if constexpr (IsOptional<T>::value) {
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    return From<typename T::value_type>(v);
  } else if constexpr (std::is_same_v<T, cPrgmBits::ListItem>) {
    // Texts stay texts: the field itself reads them as numbers where it needs numbers.
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return ToNumber(v);
  } else {
    static_assert(IsVector<T>::value, "a parameter type by-name access does not convert");
    const auto* items = std::get_if<Array>(&v);
    if (!items) throw rt::Error(rt::TypeMismatch);
    T out;
    for (const auto& item : *items) out.push_back(From<typename T::value_type>(item));
    return out;
  }
}

// What a result of type T becomes as a value, or what a parameter of type T is given.
template <typename T>
constexpr Kind KindOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_constructible_v<Object::Ref, U*>) return Kind::Reference;
  else if constexpr (IsVector<U>::value) return Kind::List;
  else if constexpr (IsOptional<U>::value) return KindOf<typename U::value_type>();
  else if constexpr (std::is_same_v<U, int16_t>) return Kind::Int16;
  else if constexpr (std::is_same_v<U, int32_t>) return Kind::Int32;
  else if constexpr (std::is_same_v<U, double>) return Kind::Double;
  else if constexpr (std::is_same_v<U, bool>) return Kind::Bool;
  else if constexpr (std::is_same_v<U, std::string>) return Kind::Text;
  else static_assert(IsVector<U>::value, "a property type by-name access does not convert");
}

// A result, or a by-reference argument after the call, as a value.
template <typename T>
Value Result(T& r) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_constructible_v<Object::Ref, U*>) {
    return Object{&r};
  } else if constexpr (IsVector<U>::value) {
    Array items;
    for (const auto& item : r) items.emplace_back(item);
    return items;
  } else {
    return r;
  }
}

template <typename A, typename T>
void WriteBack(Value& arg, T& v) {
  if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>) arg = Result(v);
}

template <typename C, typename R, typename... A, typename F, size_t... I>
Value CallWith(const F& f, C& self, [[maybe_unused]] Args& args, std::index_sequence<I...>) {
  // Braces convert the arguments first to last, so the first bad one is the one reported.
  std::tuple<std::remove_cvref_t<A>...> in{From<std::remove_cvref_t<A>>(args[I])...};
  Value result;
  if constexpr (std::is_void_v<R>) {
    std::invoke(f, self, std::get<I>(in)...);
  } else {
    decltype(auto) r = std::invoke(f, self, std::get<I>(in)...);
    result = Result(r);
  }
  (WriteBack<A>(args[I], std::get<I>(in)), ...);
  return result;
}

template <typename C, typename R, typename... A, typename F>
Member<C> Make(std::string_view name, Access access, F f, size_t optional, Kind type = Kind::Empty) {
  return {name, access, sizeof...(A), optional,
          [f](C& self, Args& args) { return CallWith<C, R, A...>(f, self, args, std::index_sequence_for<A...>{}); },
          type};
}

}  // namespace detail

// A property read.
template <typename C, typename R>
Member<C> Get(std::string_view name, R (C::*get)() const) {
  return detail::Make<C, R>(name, Access::Get, get, 0, detail::KindOf<R>());
}
template <typename C, typename R>
Member<C> Get(std::string_view name, R (C::*get)()) {
  return detail::Make<C, R>(name, Access::Get, get, 0, detail::KindOf<R>());
}

// A property read that changes what it reads, and the read that leaves it as it is.
template <typename C, typename R>
Member<C> Get(std::string_view name, R (C::*get)(), R (C::*look)() const) {
  Member<C> m = detail::Make<C, R>(name, Access::Get, get, 0, detail::KindOf<R>());
  m.look = [look](C& self) {
    R r = (self.*look)();
    return detail::Result(r);
  };
  return m;
}

// A property write.
template <typename C, typename A>
Member<C> Put(std::string_view name, void (C::*put)(A)) {
  return detail::Make<C, void, A>(name, Access::Put, put, 0, detail::KindOf<A>());
}
// A property write made of a function of the object: for a value a client may not write as freely
// as the program itself.
template <typename C, typename A>
Member<C> Put(std::string_view name, void (*put)(C&, A)) {
  return detail::Make<C, void, A>(name, Access::Put, put, 0, detail::KindOf<A>());
}

// A method whose last `optional` parameters a client may leave out.
template <typename C, typename R, typename... A>
Member<C> Call(std::string_view name, R (C::*f)(A...), size_t optional = 0) {
  return detail::Make<C, R, A...>(name, Access::Call, f, optional);
}
template <typename C, typename R, typename... A>
Member<C> Call(std::string_view name, R (C::*f)(A...) const, size_t optional = 0) {
  return detail::Make<C, R, A...>(name, Access::Call, f, optional);
}
// A method made of a function of the object: for a name the class overloads.
template <typename C, typename R, typename... A>
Member<C> Call(std::string_view name, R (*f)(C&, A...), size_t optional = 0) {
  return detail::Make<C, R, A...>(name, Access::Call, f, optional);
}

}  // namespace automation
