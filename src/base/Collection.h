#pragma once
// The keyed collection: 1-based, in insertion order, keys compared without regard to letter case.
// Items are shared references; an item without a key is reached by position only. A key the
// collection lacks fails with the invalid-call error, naming the key and the kind of item looked for.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Conversions.h"
#include "base/Error.h"

namespace rt {

template <typename T>
class Collection {
public:
  using Item = std::shared_ptr<T>;

  // `itemKind` is what the not-found error calls an item ("register").
  explicit Collection(std::string itemKind = "item") : itemKind_(std::move(itemKind)) {}

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

  // Adds item under key ("" = no key) at the end, or before the item at 1-based position `before`
  // (0 = at the end). A key already held fails with the duplicate-key error and adds nothing.
  void Add(Item item, std::string_view key = {}, int32_t before = 0) {
    std::string folded = ToUpper(key);
    if (!key.empty() && index_.count(folded)) throw Error(DuplicateKey);
    size_t at = items_.size();
    if (before != 0) {
      if (before < 1 || before > Count()) throw Error(SubscriptOutOfRange);
      at = static_cast<size_t>(before - 1);
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at),
                  Entry{std::move(item), std::string(key), std::move(folded)});
    Reindex(at);
  }

  const Item& operator[](int32_t position) const { return items_[Position(position)].item; }
  const Item& operator[](std::string_view key) const { return items_[Position(key)].item; }

  bool Contains(std::string_view key) const { return index_.count(ToUpper(key)) != 0; }
  // The key the item at a 1-based position was added under, spelled as it was then; "" for none.
  // The item's own name may have changed since.
  const std::string& Key(int32_t position) const { return items_[Position(position)].key; }

  void Remove(int32_t position) { Erase(Position(position)); }
  void Remove(std::string_view key) { Erase(Position(key)); }
  // Removes every item; their keys become free again.
  void Clear() {
    items_.clear();
    index_.clear();
  }

  auto begin() const { return Iterator{items_.begin()}; }
  auto end() const { return Iterator{items_.end()}; }

private:
  struct Entry {
    Item item;
    std::string key;     // as added; "" = none
    std::string folded;  // upper-case, for the index
  };

  struct Iterator {
    typename std::vector<Entry>::const_iterator it;
    const Item& operator*() const { return it->item; }
    Iterator& operator++() { ++it; return *this; }
    bool operator==(const Iterator&) const = default;
  };

  size_t Position(int32_t position) const {
    if (position < 1 || position > Count()) throw Error(SubscriptOutOfRange);
    return static_cast<size_t>(position - 1);
  }

  size_t Position(std::string_view key) const {
    const auto found = index_.find(ToUpper(key));
    if (found == index_.end())
      throw Error(InvalidCall, ErrorText(InvalidCall) + ": no " + itemKind_ + " '" + std::string(key) + "'");
    return found->second;
  }

  void Erase(size_t at) {
    if (!items_[at].folded.empty()) index_.erase(items_[at].folded);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    Reindex(at);
  }

  // Keyed positions from `from` on have moved.
  void Reindex(size_t from) {
    for (size_t i = from; i < items_.size(); ++i)
      if (!items_[i].folded.empty()) index_[items_[i].folded] = i;
  }

  std::string itemKind_;
  std::vector<Entry> items_;
  std::unordered_map<std::string, size_t> index_;  // upper-case key -> 0-based position
};

}  // namespace rt
