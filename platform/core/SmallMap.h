#pragma once
// A map for a handful of keys, searched in order. The setup program's caches and tables hold a few entries
// each; a tree would cost its code in every build of the stub and gain nothing at that size.
#include <utility>
#include <vector>

namespace ss {

template <typename Key, typename Value> class SmallMap {
public:
    // The value of `key`, or null. A pointer stays valid until the next Set or Clear.
    Value* Find(const Key& key) {
        for (auto& [known, value] : entries_)
            if (known == key) return &value;
        return nullptr;
    }
    const Value* Find(const Key& key) const { return const_cast<SmallMap*>(this)->Find(key); }

    // Gives `key` this value, in place of any it had.
    Value& Set(const Key& key, Value value) {
        if (Value* known = Find(key)) return *known = std::move(value);
        return entries_.emplace_back(key, std::move(value)).second;
    }

    void Clear() noexcept { entries_.clear(); }

private:
    std::vector<std::pair<Key, Value>> entries_;
};

} // namespace ss
