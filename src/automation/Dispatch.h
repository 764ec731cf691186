#pragma once
// By-name access to the part controller, its collections and the model objects: a client reads,
// writes and calls their public members by name, names compared without regard to letter case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Value.h"

namespace automation {

enum class Access { Get, Put, Call };

// The error of a name the object lacks, or has for another kind of access; its text names the
// class and the member.
inline constexpr int NoSuchMember = 438;
// The error of a call with more arguments than the method takes, or without one it needs.
inline constexpr int WrongArgumentCount = 450;

Value Get(const Object& object, std::string_view name);
// Reads a property as Get does, except that a read which changes what it reads (a register's
// Change, which clears) leaves it as it is: what a generic look at an object reads.
Value Look(const Object& object, std::string_view name);
// Converts value as the member's setter converts what it is given.
void Put(const Object& object, std::string_view name, const Value& value);
// Calls a method. Arguments it takes by reference come back rewritten in args; trailing optional
// ones may be left out.
Value Invoke(const Object& object, std::string_view name, Args& args);

// A collection's number of items, and its item by key (a text) or by 1-based position (a number).
int32_t Count(const Object& collection);
Object Item(const Object& collection, const Value& key);
// The key a collection holds its item at a 1-based position under, spelled as it was added, though
// the item's ID may have changed since; "" for an item held without a key.
std::string KeyAt(const Object& collection, int32_t position);

// What a client sees of an object: its class name and its members.
struct MemberName {
  std::string_view name;
  Access access;
  Kind type;  // of a property; Empty for a method
};
std::string_view ClassName(const Object& object);
std::vector<MemberName> MemberNames(const Object& object);

}  // namespace automation
