#include "pel/base/Containers.h"

#include <cstdarg>
#include <cstdio>

#include "pel/base/Geometry.h"

namespace pel {

Integer* Integer::create(int v) { auto* o = new Integer(v); o->autorelease(); return o; }
Bool* Bool::create(bool v) { auto* o = new Bool(v); o->autorelease(); return o; }

String* String::create(const std::string& s) { auto* o = new String(s); o->autorelease(); return o; }

String* String::createWithFormat(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    va_copy(ap2, ap);
    int n = vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) vsnprintf(&s[0], s.size() + 1, fmt, ap2);
    va_end(ap2);
    return create(s);
}

Array* Array::create() { auto* a = new Array(); a->autorelease(); return a; }
Array* Array::createWithCapacity(size_t n) { auto* a = create(); a->items_.reserve(n); return a; }

long Array::indexOfObject(const Ref* obj) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == obj) return static_cast<long>(i);
    return -1;
}

void Array::addObject(Ref* obj) { if (obj) items_.emplace_back(obj); }
void Array::insertObject(Ref* obj, size_t index) {
    if (!obj) return;
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<long>(index), RefPtr<Ref>(obj));
}
void Array::removeObjectAtIndex(size_t i) {
    if (i < items_.size()) items_.erase(items_.begin() + static_cast<long>(i));
}
void Array::removeObject(Ref* obj) {
    long i = indexOfObject(obj);
    if (i >= 0) removeObjectAtIndex(static_cast<size_t>(i));
}
void Array::removeLastObject() { if (!items_.empty()) items_.pop_back(); }
void Array::removeAllObjects() {
    // Move out first: releasing may touch this array again.
    std::vector<RefPtr<Ref>> old;
    old.swap(items_);
}
void Array::exchangeObjectAtIndex(size_t i, size_t j) {
    if (i < items_.size() && j < items_.size()) std::swap(items_[i], items_[j]);
}
void Array::replaceObjectAtIndex(size_t i, Ref* obj) {
    if (i < items_.size() && obj) items_[i] = obj;
}

Dictionary* Dictionary::create() { auto* d = new Dictionary(); d->autorelease(); return d; }
Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second.get();
}
void Dictionary::setObject(Ref* obj, const std::string& key) {
    if (!obj) { removeObjectForKey(key); return; }
    items_[key] = obj;
}
void Dictionary::removeObjectForKey(const std::string& key) { items_.erase(key); }
std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    for (auto& kv : items_) keys.push_back(kv.first);
    return keys;
}

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};

}  // namespace pel
