#pragma once

#include <cstddef>
#include <utility>

namespace eng {

template <class T>
class RefPtr;

// Base of every engine and game object that is shared: an intrusive reference count.
// Only RefPtr touches the count; user code never retains or releases by hand.
class Object {
public:
    Object() = default;
    Object(const Object&) : _refCount(0) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    unsigned getReferenceCount() const { return _refCount; }

private:
    template <class T>
    friend class RefPtr;

    void retain() const { ++_refCount; }
    void release() const {
        if (--_refCount == 0) delete this;
    }

    mutable unsigned _refCount = 0;
};

// Owning handle to an Object. Converts implicitly to a raw pointer, which is safe to hand around
// for as long as some RefPtr keeps the object alive; a raw pointer can always be wrapped again.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : _p(p) { acquire(); }
    RefPtr(const RefPtr& o) : _p(o._p) { acquire(); }
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : _p(o.get()) { acquire(); }
    ~RefPtr() { drop(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(_p, o._p);
        return *this;
    }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    operator T*() const { return _p; }
    explicit operator bool() const { return _p != nullptr; }

    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }

private:
    void acquire() {
        if (_p) static_cast<const Object*>(_p)->retain();
    }
    void drop() {
        if (_p) static_cast<const Object*>(_p)->release();
        _p = nullptr;
    }

    T* _p = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

// Cast that keeps ownership: nullptr when the object is not a T.
template <class T, class U>
RefPtr<T> dynamicRefCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace eng
