// Engine containers of reference-counted objects, and boxed values.
// Array and Dictionary retain what they hold.
#pragma once

#include <map>
#include <string>
#include <vector>
#include "pel/base/Ref.h"
#include "pel/base/RefPtr.h"

namespace pel {

class Integer : public Ref {
public:
    static Integer* create(int v);
    int getValue() const { return value_; }
private:
    explicit Integer(int v) : value_(v) {}
    int value_;
};

class Bool : public Ref {
public:
    static Bool* create(bool v);
    bool getValue() const { return value_; }
private:
    explicit Bool(bool v) : value_(v) {}
    bool value_;
};

class String : public Ref {
public:
    static String* create(const std::string& s);
    static String* createWithFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    const char* getCString() const { return s_.c_str(); }
    const std::string& str() const { return s_; }
    size_t length() const { return s_.size(); }
    bool isEqual(const String* o) const { return o && o->s_ == s_; }
    int compare(const char* o) const { return s_.compare(o ? o : ""); }
private:
    explicit String(std::string s) : s_(std::move(s)) {}
    std::string s_;
};

class Array : public Ref {
public:
    static Array* create();
    static Array* createWithCapacity(size_t n);

    size_t count() const { return items_.size(); }
    Ref* objectAtIndex(size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
    template <class T> T* at(size_t i) const { return static_cast<T*>(objectAtIndex(i)); }
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
    // Index of the first element that is `obj` (pointer identity), or -1.
    long indexOfObject(const Ref* obj) const;
    bool containsObject(const Ref* obj) const { return indexOfObject(obj) >= 0; }

    void addObject(Ref* obj);
    void insertObject(Ref* obj, size_t index);
    void removeObjectAtIndex(size_t i);
    void removeObject(Ref* obj);  // first occurrence
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(size_t i, size_t j);
    void replaceObjectAtIndex(size_t i, Ref* obj);

    std::vector<RefPtr<Ref>>::const_iterator begin() const { return items_.begin(); }
    std::vector<RefPtr<Ref>>::const_iterator end() const { return items_.end(); }

private:
    Array() = default;
    std::vector<RefPtr<Ref>> items_;
};

// String-keyed map of objects, in key order.
class Dictionary : public Ref {
public:
    static Dictionary* create();

    size_t count() const { return items_.size(); }
    Ref* objectForKey(const std::string& key) const;
    template <class T> T* get(const std::string& key) const { return static_cast<T*>(objectForKey(key)); }
    void setObject(Ref* obj, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects() { items_.clear(); }
    std::vector<std::string> allKeys() const;

    std::map<std::string, RefPtr<Ref>>::const_iterator begin() const { return items_.begin(); }
    std::map<std::string, RefPtr<Ref>>::const_iterator end() const { return items_.end(); }

private:
    Dictionary() = default;
    std::map<std::string, RefPtr<Ref>> items_;
};

}  // namespace pel
