// A World list of one class of objects (soldiers, towers, road pieces, ...).
//
// The World files, runs and destroys the objects as GameObjects through
// `items`, so it needs nothing of their class; the code that knows the
// class reads them as T* through the rest, which is compiled only where it
// is used (and so only where T is a complete type).
#ifndef VEXMIRE_OBJECT_LIST_H
#define VEXMIRE_OBJECT_LIST_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>

class GameObject;

template <class T, class Items = std::deque<GameObject*>>
class ObjectList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T*;

    const_iterator() = default;
    explicit const_iterator(typename Items::const_iterator at) : at_(at) {}
    T* operator*() const { return static_cast<T*>(*at_); }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator& o) const { return at_ == o.at_; }
    bool operator!=(const const_iterator& o) const { return at_ != o.at_; }

   private:
    typename Items::const_iterator at_{};
  };
  using iterator = const_iterator;

  size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  T* operator[](size_t i) const { return static_cast<T*>(items[i]); }
  // Out of range ends the process with the standard library's report.
  T* at(size_t i) const { return static_cast<T*>(items.at(i)); }
  T* front() const { return static_cast<T*>(items.front()); }
  T* back() const { return static_cast<T*>(items.back()); }
  const_iterator begin() const { return const_iterator(items.begin()); }
  const_iterator end() const { return const_iterator(items.end()); }

  // The first object with this serial number, or null.
  T* FindById(uint64_t id) const {
    for (T* o : *this) {
      if (o->id == id) return o;
    }
    return nullptr;
  }

  Items items{};
};

#endif
