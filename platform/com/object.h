#pragma once

#include "com/guid.h"

#include <atomic>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace com {

// The root of every interface (IUnknown): reference counting and interface
// lookup. Interfaces are abstract classes deriving *virtually* from Unknown
// (usually through Dispatchable); objects implement them by deriving from
// com::Object, which supplies the count.
class Unknown {
public:
    virtual void addRef() const noexcept = 0;
    virtual void release() const noexcept = 0;
    // Interface lookup by identifier (QueryInterface): the object (as Unknown)
    // when it supports iid, else nullptr. Object answers kIidUnknown and, for
    // Dispatchables, kIidDispatch; AutomationObject<T, I...> adds the ids of
    // its interfaces I...; a class may override it to answer more.
    virtual Unknown* queryInterface(const Guid& iid) noexcept = 0;

protected:
    virtual ~Unknown() = default;
};

inline constexpr Guid kIidUnknown = Guid::literal("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid kIidDispatch = Guid::literal("{00020400-0000-0000-C000-000000000046}");

// The reference-counted base of every object. The count starts at 0; the
// first Ptr takes it to 1 and the last one to go deletes the object. Create
// objects with makeObject<T>(...). Do not hand out Ptrs to `this` from a
// constructor (the object would die with that Ptr).
class Object : public virtual Unknown {
public:
    Object() noexcept = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void addRef() const noexcept override;
    void release() const noexcept override;
    Unknown* queryInterface(const Guid& iid) noexcept override;
    // The current count, for tests and diagnostics only.
    int32_t referenceCount() const noexcept { return m_references.load(std::memory_order_relaxed); }

protected:
    ~Object() override;

private:
    mutable std::atomic<int32_t> m_references{0};
};

// Owning intrusive pointer to an object or interface T (T derives from
// Unknown). A null Ptr is Nothing. Comparison is by object identity.
template <class T>
class Ptr {
public:
    using element_type = T;

    constexpr Ptr() noexcept = default;
    constexpr Ptr(std::nullptr_t) noexcept {}
    // Takes a new reference on p (p may be nullptr).
    explicit Ptr(T* p) noexcept : m_p(p) {
        if (m_p)
            m_p->addRef();
    }
    Ptr(const Ptr& other) noexcept : Ptr(other.m_p) {}
    Ptr(Ptr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ptr(const Ptr<U>& other) noexcept : Ptr(static_cast<T*>(other.get())) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ptr(Ptr<U>&& other) noexcept : m_p(other.detach()) {}
    ~Ptr() {
        if (m_p)
            m_p->release();
    }

    Ptr& operator=(Ptr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }
    Ptr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    T* get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }
    bool isNothing() const noexcept { return m_p == nullptr; }

    void reset() noexcept {
        if (T* p = std::exchange(m_p, nullptr))
            p->release();
    }
    // Gives up the reference without releasing it.
    [[nodiscard]] T* detach() noexcept { return std::exchange(m_p, nullptr); }
    // Adopts a reference already counted for the caller.
    static Ptr adopt(T* p) noexcept {
        Ptr result;
        result.m_p = p;
        return result;
    }

    // QueryInterface: the same object as interface I, or Nothing.
    template <class I>
    Ptr<I> query() const noexcept;

    // Object identity: two Ptrs are equal when they reach the same object.
    const Unknown* identity() const noexcept { return m_p ? static_cast<const Unknown*>(m_p) : nullptr; }

private:
    T* m_p = nullptr;
};

template <class T, class U>
bool operator==(const Ptr<T>& a, const Ptr<U>& b) noexcept {
    return a.identity() == b.identity();
}
template <class T>
bool operator==(const Ptr<T>& a, std::nullptr_t) noexcept {
    return !a;
}
template <class T, class U>
std::strong_ordering operator<=>(const Ptr<T>& a, const Ptr<U>& b) noexcept {
    return std::compare_three_way{}(a.identity(), b.identity());
}

template <class T, class... Args>
Ptr<T> makeObject(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

// An interface identifier attached to an interface class, so that lookup by
// GUID finds it: a member `static constexpr com::Guid kIid = com::Guid::literal("{...}");`
// or COM_INTERFACE_ID(ns::IDialog, "{...}") at global scope after the class.
template <class I>
struct InterfaceId;  // specialised by COM_INTERFACE_ID

template <class I>
concept HasInterfaceId = requires { { InterfaceId<I>::value } -> std::convertible_to<Guid>; } ||
                         requires { { I::kIid } -> std::convertible_to<Guid>; };

template <HasInterfaceId I>
constexpr Guid interfaceId() noexcept {
    if constexpr (requires { InterfaceId<I>::value; })
        return InterfaceId<I>::value;
    else
        return I::kIid;
}

template <class T>
template <class I>
Ptr<I> Ptr<T>::query() const noexcept {
    if constexpr (std::is_convertible_v<T*, I*>)
        return Ptr<I>(m_p);
    else
        return Ptr<I>(m_p ? dynamic_cast<I*>(m_p) : nullptr);
}

template <class I, class T>
Ptr<I> query(const Ptr<T>& p) noexcept {
    return p.template query<I>();
}

// QueryInterface by identifier: the object as an Unknown when it supports iid.
template <class T>
Ptr<Unknown> query(const Ptr<T>& p, const Guid& iid) noexcept {
    return p ? Ptr<Unknown>(static_cast<Unknown*>(p.get())->queryInterface(iid)) : Ptr<Unknown>();
}

// A non-owning link (a window's link to its object, a child's link to its
// parent). It keeps nothing alive; the owner guarantees the target outlives it.
template <class T>
using Observer = T*;

}  // namespace com

#define COM_INTERFACE_ID(Interface, text)                           \
    template <>                                                      \
    struct com::InterfaceId<Interface> {                             \
        static constexpr com::Guid value = com::Guid::literal(text); \
    };

template <class T>
struct std::hash<com::Ptr<T>> {
    size_t operator()(const com::Ptr<T>& p) const noexcept { return std::hash<const void*>{}(p.identity()); }
};
