// Handles to objects and components that read as null once their target is destroyed.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace morgla {

// Thrown when a behaviour uses a reference whose target is missing. The engine catches it
// around every behaviour call: the call (or timed sequence) ends and one line goes to stderr.
class NullReferenceError : public std::runtime_error {
  public:
    explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

// Every object and component owns a life token; handles watch it.
using LifeToken = std::shared_ptr<char>;

// A handle to a GameObject or a Component (T). It reads as null after its target is destroyed
// (at the end of the frame of the destroy). `->` on a null handle throws NullReferenceError.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target)
            life_ = lifeOf(target);
        else
            life_.reset();
    }

  private:
    T& deref() const {
        T* p = get();
        if (!p) throw NullReferenceError("null reference");
        return *p;
    }
    template <class X>
    static std::weak_ptr<char> lifeOf(X* t) {
        return t->lifeToken();
    }
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace morgla
