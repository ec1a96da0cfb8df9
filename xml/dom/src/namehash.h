// The name hash tables of validation: a set of names, element records by name and
// attribute definitions by name. One layout for all three: a fixed number of buckets (255
// for elements and name sets, 20 for the attributes of one list), a bucket chosen by the
// first and last code unit of the name, entries kept in insertion order within a bucket.
// Tables never grow and never remove single entries; adding a name twice keeps both
// entries, and lookups find the first one added. Beside the buckets, every name keeps the
// place of its first entry, so a lookup takes the same time however full its bucket is.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "xmlbase/baseobject.h"

namespace RAVAZ {

// The bucket of a name: (first unit + last unit) modulo the bucket count. An empty name
// raises the string range error (1).
inline int DtdNameHash(const std::u16string& name, int bucketCount) {
    if (name.empty()) throw CQnDOMException(1);
    unsigned sum = static_cast<unsigned>(static_cast<unsigned short>(name.front())) +
                   static_cast<unsigned short>(name.back());
    return static_cast<int>(sum) % bucketCount;
}

template <class Entry>
class CWynNameHashTable {
  public:
    explicit CWynNameHashTable(int buckets)
        : m_count(buckets), m_buckets(static_cast<size_t>(buckets)) {}
    void setBucketCount(int n) noexcept { m_count = n; }
    int getBucketCount() const noexcept { return m_count; }
    int hash(const std::u16string& name) const { return DtdNameHash(name, m_count); }
    size_t size() const noexcept { return m_size; }
    // The entries of one bucket in insertion order (for tests and walks).
    const std::vector<Entry>& bucket(int i) const { return m_buckets.at(static_cast<size_t>(i)); }

  protected:
    void append(const std::u16string& name, Entry e) {
        std::vector<Entry>& bucket = checked(name);
        m_first.emplace(name, std::make_pair(static_cast<size_t>(hash(name)), bucket.size()));
        bucket.push_back(std::move(e));
        ++m_size;
    }
    // The first entry of that name in the name's bucket (nullptr when none); same(entry)
    // tells whether an entry holds the name.
    template <class Same>
    const Entry* first(const std::u16string& name, Same same) const {
        const std::vector<Entry>& bucket = checked(name);
        auto it = m_first.find(name);
        if (it == m_first.end()) return nullptr;
        if (it->second.first == static_cast<size_t>(hash(name))) return &bucket[it->second.second];
        // The bucket count changed since the name was added: the bucket decides.
        for (const Entry& e : bucket)
            if (same(e)) return &e;
        return nullptr;
    }
    std::vector<Entry>& checked(const std::u16string& name) {
        size_t i = static_cast<size_t>(hash(name));
        if (i >= m_buckets.size()) throw CQnDOMException(1);
        return m_buckets[i];
    }
    const std::vector<Entry>& checked(const std::u16string& name) const {
        return const_cast<CWynNameHashTable*>(this)->checked(name);
    }

  private:
    int m_count;
    std::vector<std::vector<Entry>> m_buckets;
    std::unordered_map<std::u16string, std::pair<size_t, size_t>> m_first;  // bucket, index
    size_t m_size = 0;
};

// Declared entity and notation names, ID values seen.
class CWynNameSet : public CWynNameHashTable<std::u16string> {
  public:
    CWynNameSet() : CWynNameHashTable(255) {}
    void add(const std::u16string& name) { append(name, name); }
    bool contains(const std::u16string& name) const {
        return this->first(name, [&name](const std::u16string& e) { return e == name; });
    }
};

// Records that carry their name in a field `name`, owned by the table, by name. A record
// with a field `bucket` gets the index of its bucket when it is added.
template <class Record, int Buckets>
class CWynRecordTable : public CWynNameHashTable<std::unique_ptr<Record>> {
    using Base = CWynNameHashTable<std::unique_ptr<Record>>;

  public:
    CWynRecordTable() : Base(Buckets) {}
    Record* add(std::unique_ptr<Record> r) {
        Record* p = r.get();
        if constexpr (requires { p->bucket; }) p->bucket = this->hash(p->name);
        this->append(p->name, std::move(r));
        return p;
    }
    Record* find(const std::u16string& name) const {
        const auto* e = this->first(
            name, [&name](const std::unique_ptr<Record>& r) { return r->name == name; });
        return e ? e->get() : nullptr;
    }
};

}  // namespace RAVAZ

namespace RAVAZ {

// The attribute definitions of one attribute list by name: entries hold the name and the
// definition's index in the list.
class CWynAttributeTable : public CWynNameHashTable<std::pair<std::u16string, size_t>> {
  public:
    CWynAttributeTable() : CWynNameHashTable(20) {}
    void add(const std::u16string& name, size_t index) { append(name, {name, index}); }
    // The index of the first definition added under that name; -1 when none.
    long find(const std::u16string& name) const {
        const auto* e = first(name, [&name](const auto& entry) { return entry.first == name; });
        return e ? static_cast<long>(e->second) : -1;
    }
};

}  // namespace RAVAZ
