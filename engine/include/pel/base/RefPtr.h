// Smart holders for Ref objects: RefPtr keeps (retains) its object, WeakPtr
// observes one without keeping it and reads null once the object is gone.
#pragma once

#include <utility>
#include "pel/base/Ref.h"

namespace pel {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(T* p) { reset(p); return *this; }
    RefPtr& operator=(const RefPtr& o) { reset(o.p_); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) { T* old = p_; p_ = o.p_; o.p_ = nullptr; if (old) old->release(); }
        return *this;
    }

    void reset(T* p = nullptr) {
        if (p == p_) return;
        if (p) p->retain();
        T* old = p_;
        p_ = p;
        if (old) old->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }  // NOLINT
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* p) { set(p); }  // NOLINT
    WeakPtr(const WeakPtr& o) { copy(o); }
    WeakPtr& operator=(const WeakPtr& o) { if (this != &o) { clear(); copy(o); } return *this; }
    WeakPtr& operator=(T* p) { clear(); set(p); return *this; }
    ~WeakPtr() { clear(); }

    T* get() const { return (block_ && block_->alive) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    void set(T* p) {
        if (!p) return;
        p_ = p;
        block_ = static_cast<Ref*>(p)->weakBlock();
        ++block_->holders;
    }
    void copy(const WeakPtr& o) {
        p_ = o.p_; block_ = o.block_;
        if (block_) ++block_->holders;
    }
    void clear() { if (block_) block_->drop(); block_ = nullptr; p_ = nullptr; }

    T* p_ = nullptr;
    WeakBlock* block_ = nullptr;
};

// Convenience: wrap a freshly `new`ed object (count 1) without an extra retain.
template <class T>
RefPtr<T> adopt(T* p) { RefPtr<T> r(p); if (p) p->release(); return r; }

}  // namespace pel
