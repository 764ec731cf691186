/*
 * Checks rt::Collection, a list of shared pointers whose positions count from 1 and whose optional
 * keys match in any letter case. Each test builds a collection of Named items with Make and
 * changes it through Add, Remove or Clear. It then reads the collection back by position, by key
 * and, through Names, by iteration. Failures are checked through ErrorOf, which gives the error
 * number a step raises, and ErrorTextOf, which gives its full text.
 */
#include <gtest/gtest.h>

#include "ErrorOf.h"

#include <functional>
#include <string>
#include <vector>

#include "base/Collection.h"

using rt::Collection;

namespace {

// An item that carries only a name, so a test can tell which item sits where.
struct Named {
  std::string name;
};

// The names in the order iteration gives them; iteration yields the shared pointers, hence the
// arrow.
std::vector<std::string> Names(const Collection<Named>& c) {
  std::vector<std::string> r;
  for (const auto& item : c) r.push_back(item->name);
  return r;
}

auto Make(const char* n) { return std::make_shared<Named>(Named{n}); }


TEST(Collection, KeysIgnoreLetterCaseAndKeepInsertionOrder) {
  Collection<Named> c;
  c.Add(Make("a"), "RegA");
  c.Add(Make("b"), "RegB");
  c.Add(Make("c"));
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c["rega"]->name, "a");
  EXPECT_EQ(c["REGB"]->name, "b");
  // An item added without a key can still be reached by its position, here 3.
  EXPECT_EQ(c[3]->name, "c");
  EXPECT_TRUE(c.Contains("regA"));
  // The name of an unkeyed item is not a key.
  EXPECT_FALSE(c.Contains("c"));
  EXPECT_EQ(Names(c), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Collection, InsertBeforeAPositionKeepsKeysFindable) {
  Collection<Named> c;
  c.Add(Make("a"), "A");
  c.Add(Make("c"), "C");
  // Inserting before position 2 gives a, b, c; inserting before position 1 then puts "first" ahead
  // of all.
  c.Add(Make("b"), "B", 2);
  c.Add(Make("first"), "", 1);
  EXPECT_EQ(Names(c), (std::vector<std::string>{"first", "a", "b", "c"}));
  EXPECT_EQ(c["c"]->name, "c");
  EXPECT_EQ(c["a"]->name, "a");
}

TEST(Collection, RemoveByPositionAndKey) {
  Collection<Named> c;
  for (const char* n : {"a", "b", "c", "d"}) c.Add(Make(n), n);
  // Removing position 1 drops a; "C" still finds c after the shift, which leaves b and d.
  c.Remove(1);
  c.Remove("C");
  EXPECT_EQ(Names(c), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(c["d"]->name, "d");
  EXPECT_FALSE(c.Contains("a"));
  c.Add(Make("a2"), "a");  // a removed key can be used again
  // The re-added item goes to the end, position 3.
  EXPECT_EQ(c[3]->name, "a2");
}

TEST(Collection, EachPositionTellsItsKeyAsAdded) {
  Collection<Named> c;
  c.Add(Make("a"), "RF Out");
  c.Add(Make("b"));
  c.Add(Make("c"), "Lo", 1);
  c.Remove("rf out");
  c.Add(Make("d"), "");
  // Trace: a and b go in, c goes before position 1 (c, a, b), "rf out" drops a (c, b), and d is
  // added with an empty key (c, b, d). So only position 1 has a key.
  EXPECT_EQ(c.Key(1), "Lo");
  EXPECT_EQ(c.Key(2), "");
  EXPECT_EQ(c.Key(3), "");
  EXPECT_EQ(ErrorOf([&] { (void)c.Key(4); }), rt::SubscriptOutOfRange);
  EXPECT_EQ(c["LO"]->name, "c");
}

TEST(Collection, ClearRemovesEveryItemAndFreesTheKeys) {
  Collection<Named> c;
  for (const char* n : {"a", "b", "c"}) c.Add(Make(n), n);
  c.Add(Make("unkeyed"));
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_TRUE(Names(c).empty());
  EXPECT_FALSE(c.Contains("b"));
  c.Add(Make("b2"), "B");
  EXPECT_EQ(c["b"]->name, "b2");
  // Clear also resets positions, so the first new item is position 1.
  EXPECT_EQ(c[1]->name, "b2");
}

TEST(Collection, Failures) {
  Collection<Named> c;
  c.Add(Make("a"), "A");
  // "a" clashes with "A", since the duplicate check ignores letter case.
  EXPECT_EQ(ErrorOf([&] { c.Add(Make("again"), "a"); }), rt::DuplicateKey);
  EXPECT_EQ(c.Count(), 1);  // nothing added
  EXPECT_EQ(ErrorOf([&] { (void)c["missing"]; }), rt::InvalidCall);
  // Position 0 is out of range because positions start at 1.
  EXPECT_EQ(ErrorOf([&] { (void)c[0]; }), rt::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { (void)c[2]; }), rt::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { c.Remove("missing"); }), rt::InvalidCall);
  // Inserting before position 5 of a one-item collection fails and adds nothing.
  EXPECT_EQ(ErrorOf([&] { c.Add(Make("b"), "B", 5); }), rt::SubscriptOutOfRange);
  EXPECT_EQ(c.Count(), 1);
}

TEST(Collection, AMissingKeyFailsNamingTheKeyAndTheKindOfItem) {
  Collection<Named> named;
  named.Add(Make("a"), "A");
  // A collection built with a kind name uses that name in place of "item" in its missing-key
  // message.
  Collection<Named> widgets("widget");
  widgets.Add(Make("w1"), "W1");
  const struct {
    std::function<void()> lookUp;
    const char* text;
  } cases[] = {
      {[&] { (void)named["Missing"]; }, "Invalid procedure call or argument: no item 'Missing'"},
      {[&] { named.Remove("b"); }, "Invalid procedure call or argument: no item 'b'"},
      {[&] { (void)widgets["W2"]; }, "Invalid procedure call or argument: no widget 'W2'"},
      {[&] { (void)widgets[""]; }, "Invalid procedure call or argument: no widget ''"},
  };
  // The expected text is the error number, a colon, a space and the message.
  for (const auto& c : cases)
    EXPECT_EQ(ErrorTextOf(c.lookUp), std::to_string(rt::InvalidCall) + ": " + c.text);
}

}  // namespace
