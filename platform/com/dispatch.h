#pragma once

// Late binding from one table per class:
//
//   class Widget final : public com::AutomationObject<Widget, IWidget> {
//   public:
//       QString caption() const;
//       void setCaption(const QString& value);
//       int32_t move(int32_t& x, int32_t& y, com::Optional<bool> animate);
//       static const com::DispatchTable& dispatchTable();
//   };
//
//   const com::DispatchTable& Widget::dispatchTable() {
//       static const auto table = com::DispatchTable::of<Widget>(QStringLiteral("Widget"))
//           .get("Caption", &Widget::caption)
//           .let("Caption", &Widget::setCaption)
//           .method("Move", &Widget::move);
//       return table;
//   }
//
// Argument conversion comes from the member's signature: a parameter by value
// or const reference gets a converted copy; `T&` is by reference (converted in,
// written back to the caller's variable after the call, also when it raises);
// `Variant&` is the caller's variable itself; `const Variant&`/`Variant` the
// value as passed (the missing marker included); `com::Optional<T>` is empty
// when the argument is omitted. The caller may leave off the parameters from
// the first Optional on, and a closing run of Variant parameters (they get
// the missing marker; a callee that needs one raises 449 itself). Too many
// arguments or too few raise 450. Results convert to Variant (enums to Long).
// Dispatch ids follow table order from 1 unless given (kDispIdValue makes a
// member the default one); a name used again (Get and Let of one property)
// keeps its id.

#include "com/callermistakes.h"
#include "com/dispatchable.h"
#include "com/error.h"
#include "com/object.h"
#include "com/variant.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace com {

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Value = T;
};

template <class T>
struct IsPtr : std::false_type {
    static constexpr bool kDispatchable = false;
};
template <class I>
struct IsPtr<Ptr<I>> : std::true_type {
    using Interface = I;
    static constexpr bool kDispatchable = std::is_base_of_v<Dispatchable, I>;
};

// The caller's mistake in the arguments of a call: raised as the run time's error, and
// recorded with the member's name by the table that called it (callermistakes.h).
class ArgumentMistake : public Error {
public:
    ArgumentMistake(int32_t number, MistakeKind kind) : Error(number), m_kind(kind) {}
    MistakeKind kind() const noexcept { return m_kind; }

private:
    MistakeKind m_kind;
};

[[noreturn]] void throwArgumentNotOptional();
[[noreturn]] void throwWrongArgumentCount();
[[noreturn]] void throwTypeMismatch();  // an argument of a kind the parameter cannot take
const Variant& missingMarker() noexcept;

// Variant -> a parameter's value type.
template <class V>
V fromVariant(const Variant& v) {
    if constexpr (std::is_same_v<V, Variant>)
        return v.value();
    else if constexpr (std::is_same_v<V, bool>)
        return v.toBool();
    else if constexpr (std::is_same_v<V, uint8_t>)
        return v.toByte();
    else if constexpr (std::is_same_v<V, int16_t>)
        return v.toInteger();
    else if constexpr (std::is_same_v<V, int32_t>)
        return v.toLong();
    else if constexpr (std::is_same_v<V, float>)
        return v.toSingle();
    else if constexpr (std::is_same_v<V, double>)
        return v.toDouble();
    else if constexpr (std::is_same_v<V, Currency>)
        return v.toCurrency();
    else if constexpr (std::is_same_v<V, Date>)
        return v.toDate();
    else if constexpr (std::is_same_v<V, QString>)
        return v.toString();
    else if constexpr (std::is_same_v<V, SafeArray>) {
        if (!v.isArray())
            throwTypeMismatch();
        return v.toArray();
    } else if constexpr (std::is_enum_v<V>)
        return static_cast<V>(v.toLong());
    else if constexpr (IsPtr<V>::value) {
        using I = typename IsPtr<V>::Interface;
        const Variant& value = v.value();
        if (value.type() != VarType::Object) {
            if (value.isEmpty())
                return V();  // an uninitialised object argument is Nothing
            throwTypeMismatch();
        }
        Ptr<Dispatchable> object = value.toObject();
        if (!object)
            return V();
        Ptr<I> typed = object.template query<I>();
        if (!typed)
            throwTypeMismatch();
        return typed;
    } else {
        static_assert(sizeof(V) == 0, "no Variant conversion for this parameter type");
    }
}

// A result -> Variant.
template <class R>
Variant toVariant(R&& value) {
    using V = std::remove_cvref_t<R>;
    if constexpr (IsPtr<V>::value && !IsPtr<V>::kDispatchable)
        return Variant(value.template query<Dispatchable>());
    else
        return Variant(std::forward<R>(value));
}

struct NoStorage {};

// How one parameter of type P is produced from its argument (nullptr when
// the caller left it off) and written back after the call. With kNoAlias (no
// parameter of the member is the caller's Variant itself), a const QString&
// parameter refers to the text of a String argument passed by value instead
// of copying it: nothing else can change that argument during the call.
template <class P, bool kNoAlias>
class Arg {
    using V = std::remove_cvref_t<P>;
    static constexpr bool kByRef = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
    static constexpr bool kVariantRef = std::is_same_v<V, Variant> && kByRef;
    static constexpr bool kVariantValue = std::is_same_v<V, Variant> && !kByRef;
    static constexpr bool kTextRef = kNoAlias && std::is_same_v<P, const QString&>;

public:
    explicit Arg(Variant* arg) {
        if constexpr (kVariantRef) {
            if (arg) {
                m_target = &arg->target();
            } else {
                m_local = Variant::missing();
                m_target = &m_local;
            }
        } else if constexpr (kVariantValue) {
            m_source = arg ? &arg->value() : &missingMarker();
        } else if constexpr (IsOptional<V>::value) {
            static_assert(!kByRef, "an Optional parameter cannot be by reference; take Variant& instead");
            if (arg && !arg->isMissing())
                m_value.emplace(fromVariant<typename IsOptional<V>::Value>(arg->value()));
        } else {
            if (!arg || arg->isMissing())
                throwArgumentNotOptional();
            if constexpr (kByRef) {
                m_target = &arg->target();
                m_value = fromVariant<V>(*m_target);
            } else if constexpr (kTextRef) {
                m_text = arg->isByRef() ? nullptr : arg->stringIfText();
                if (!m_text)
                    m_value = arg->value().toString();
            } else {
                m_value = fromVariant<V>(arg->value());
            }
        }
    }
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;

    decltype(auto) get() {
        if constexpr (kVariantRef)
            return static_cast<Variant&>(*m_target);
        else if constexpr (kVariantValue)
            return static_cast<const Variant&>(*m_source);
        else if constexpr (kTextRef)
            return static_cast<const QString&>(m_text ? *m_text : m_value);
        else if constexpr (kByRef)
            return static_cast<V&>(m_value);
        else
            return static_cast<V&&>(m_value);
    }
    // Writes a by-reference parameter's value back to the caller's variable.
    void finish() noexcept {
        if constexpr (kByRef && !std::is_same_v<V, Variant>) {
            try {
                *m_target = toVariant(m_value);
            } catch (...) {
            }
        }
    }

private:
    using Storage = std::conditional_t<std::is_same_v<V, Variant>, NoStorage, V>;
    [[no_unique_address]] Storage m_value{};
    [[no_unique_address]] std::conditional_t<kVariantRef, Variant, NoStorage> m_local;
    [[no_unique_address]] std::conditional_t<kByRef, Variant*, NoStorage> m_target{};
    [[no_unique_address]] std::conditional_t<kVariantValue, const Variant*, NoStorage> m_source{};
    [[no_unique_address]] std::conditional_t<kTextRef, const QString*, NoStorage> m_text{};
};

// Parameters constructed strictly first to last, so the first bad argument
// is the one reported.
template <bool kNoAlias, class... P>
struct ArgPack;
template <bool kNoAlias>
struct ArgPack<kNoAlias> {
    explicit ArgPack(Variant* const*) {}
    void finish() noexcept {}
};
template <bool kNoAlias, class P0, class... Rest>
struct ArgPack<kNoAlias, P0, Rest...> {
    explicit ArgPack(Variant* const* args) : head(args[0]), tail(args + 1) {}
    void finish() noexcept {
        head.finish();
        tail.finish();
    }
    Arg<P0, kNoAlias> head;
    ArgPack<kNoAlias, Rest...> tail;
};
template <size_t I, class Pack>
auto& argAt(Pack& pack) {
    if constexpr (I == 0)
        return pack.head;
    else
        return argAt<I - 1>(pack.tail);
}

// Arguments the caller must pass: those before the first Optional parameter
// and before a closing run of Variant parameters (which receive the missing
// marker when left off, as Optional ... As Variant does).
template <class... P>
constexpr size_t requiredArgumentCount() {
    constexpr bool optional[] = {IsOptional<std::remove_cvref_t<P>>::value..., false};
    constexpr bool variant[] = {std::is_same_v<std::remove_cvref_t<P>, Variant>..., false};
    size_t required = 0;
    for (size_t i = 0; i < sizeof...(P); ++i) {
        if (optional[i])
            break;
        if (!variant[i])
            required = i + 1;
    }
    return required;
}

template <class R, class... P, class Call, size_t... I>
Variant callWithArgs(Call& call, std::span<Variant> args, std::index_sequence<I...>) {
    constexpr size_t total = sizeof...(P);
    if (args.size() < requiredArgumentCount<P...>() || args.size() > total)
        throwWrongArgumentCount();
    Variant* pointers[total + 1];
    for (size_t i = 0; i < total; ++i)
        pointers[i] = i < args.size() ? &args[i] : nullptr;
    constexpr bool noAlias = !(std::is_same_v<P, Variant&> || ...);
    ArgPack<noAlias, P...> pack(pointers);
    try {
        if constexpr (std::is_void_v<R>) {
            call(argAt<I>(pack).get()...);
            pack.finish();
            return Variant();
        } else {
            Variant result = toVariant(call(argAt<I>(pack).get()...));
            pack.finish();
            return result;
        }
    } catch (...) {
        pack.finish();
        throw;
    }
}

// The signature of a member function or of a function taking the object first.
template <class T, class F>
struct Callable;
template <class T, class C, class R, class... P>
struct Callable<T, R (C::*)(P...)> {
    static Variant invoke(R (C::*fn)(P...), T& self, std::span<Variant> args) {
        auto call = [&](auto&&... a) -> R { return (self.*fn)(std::forward<decltype(a)>(a)...); };
        return callWithArgs<R, P...>(call, args, std::index_sequence_for<P...>{});
    }
};
template <class T, class C, class R, class... P>
struct Callable<T, R (C::*)(P...) const> {
    static Variant invoke(R (C::*fn)(P...) const, T& self, std::span<Variant> args) {
        auto call = [&](auto&&... a) -> R { return (self.*fn)(std::forward<decltype(a)>(a)...); };
        return callWithArgs<R, P...>(call, args, std::index_sequence_for<P...>{});
    }
};
template <class T, class C, class R, class... P>
struct Callable<T, R (C::*)(P...) noexcept> : Callable<T, R (C::*)(P...)> {
    static Variant invoke(R (C::*fn)(P...) noexcept, T& self, std::span<Variant> args) {
        return Callable<T, R (C::*)(P...)>::invoke(fn, self, args);
    }
};
template <class T, class C, class R, class... P>
struct Callable<T, R (C::*)(P...) const noexcept> {
    static Variant invoke(R (C::*fn)(P...) const noexcept, T& self, std::span<Variant> args) {
        return Callable<T, R (C::*)(P...) const>::invoke(fn, self, args);
    }
};
template <class T, class S, class R, class... P>
struct Callable<T, R (*)(S&, P...)> {
    static Variant invoke(R (*fn)(S&, P...), T& self, std::span<Variant> args) {
        auto call = [&](auto&&... a) -> R { return fn(self, std::forward<decltype(a)>(a)...); };
        return callWithArgs<R, P...>(call, args, std::index_sequence_for<P...>{});
    }
};

}  // namespace detail

// The late-bound members of one class.
class DispatchTable {
public:
    // Calls one kind of access to a member on an object (self is the T* of
    // the table, as void*): a thunk and the member function it calls, or the
    // handler of a base class's table it adjusts self for.
    class Handler {
    public:
        using Thunk = Variant (*)(const Handler& handler, void* self, std::span<Variant> args);

        Handler() = default;
        explicit operator bool() const noexcept { return m_thunk != nullptr; }
        Variant operator()(void* self, std::span<Variant> args) const { return m_thunk(*this, self, args); }

        template <class Fn>
        static Handler of(Thunk thunk, Fn fn) noexcept {
            static_assert(sizeof(Fn) <= sizeof(m_function) && std::is_trivially_copyable_v<Fn>);
            Handler h;
            h.m_thunk = thunk;
            std::memcpy(h.m_function, &fn, sizeof(Fn));
            return h;
        }
        template <class Fn>
        Fn function() const noexcept {
            Fn fn;
            std::memcpy(&fn, m_function, sizeof(Fn));
            return fn;
        }
        static Handler around(Thunk thunk, const Handler& inner) {
            Handler h;
            h.m_thunk = thunk;
            h.m_inner = std::make_shared<const Handler>(inner);
            return h;
        }
        const Handler& inner() const noexcept { return *m_inner; }

    private:
        Thunk m_thunk = nullptr;
        alignas(std::max_align_t) unsigned char m_function[16]{};
        std::shared_ptr<const Handler> m_inner;
    };

    struct Member {
        QString name;
        DispId id = kDispIdUnknown;
        Handler method;
        Handler get;
        Handler let;
        Handler set;
    };

    template <class T>
    class Builder;
    // Starts the table of class T; typeName is what TypeName reports.
    template <class T>
    static Builder<T> of(QString typeName = {});

    DispatchTable() = default;

    // Case-insensitive lookup; nullptr / kDispIdUnknown when absent.
    const Member* find(QStringView name) const noexcept;
    DispId dispatchId(QStringView name) const noexcept;
    const Member* member(DispId id) const noexcept {
        if (id >= 0 && size_t(id) < m_byDenseId.size()) {
            const int32_t index = m_byDenseId[size_t(id)];
            return index < 0 ? nullptr : &m_members[size_t(index)];
        }
        return searchMember(id);
    }
    const std::vector<Member>& members() const noexcept { return m_members; }
    const QString& typeName() const noexcept { return m_typeName; }

    // Runs the member's handler for kind; raises 438 when the member does
    // not support it.
    Variant invoke(void* self, const Member& member, InvokeKind kind, std::span<Variant> args) const {
        const Handler* handler = nullptr;
        switch (kind) {
        case InvokeKind::Method:
            handler = member.method ? &member.method : &member.get;
            break;
        case InvokeKind::PropertyGet:
            handler = member.get ? &member.get : &member.method;
            break;
        case InvokeKind::PropertyLet:
            handler = &member.let;
            break;
        case InvokeKind::PropertySet:
            handler = &member.set;
            break;
        }
        if (!handler || !*handler)
            throwMemberNotSupported(member.name, kind);
        try {
            return (*handler)(self, args);
        } catch (const detail::ArgumentMistake& mistake) {
            throwRecorded(mistake, member.name, args.size());
        }
    }
    // By id or name; raises 438 for an unknown member.
    Variant invoke(void* self, DispId id, InvokeKind kind, std::span<Variant> args) const {
        const Member* m = member(id);
        if (!m)
            throwMemberNotSupported(id);
        return invoke(self, *m, kind, args);
    }
    Variant invoke(void* self, QStringView name, InvokeKind kind, std::span<Variant> args) const {
        const Member* m = find(name);
        if (!m)
            throwMemberNotSupported(name);
        return invoke(self, *m, kind, args);
    }

protected:
    // The member of that name, added with the given or the next id when new.
    // Conflicting ids are programming errors (std::logic_error).
    Member& entry(const QString& name, std::optional<DispId> id);
    void setTypeName(QString name) { m_typeName = std::move(name); }

private:
    // Ids below this are found by direct index; others by search.
    static constexpr DispId kDenseIds = 1024;
    // Each records the caller's mistake (callermistakes.h) and raises 438 or the argument error.
    [[noreturn]] void throwMemberNotSupported(QStringView name, InvokeKind kind) const;
    [[noreturn]] void throwMemberNotSupported(QStringView name) const;
    [[noreturn]] void throwMemberNotSupported(DispId id) const;
    [[noreturn]] void throwRecorded(const detail::ArgumentMistake& mistake, const QString& member,
                                    size_t argumentCount) const;
    const Member* searchMember(DispId id) const noexcept;
    const Member* findFolding(QStringView name) const noexcept;  // any name
    template <class Same>
    const Member* probe(uint32_t hash, qsizetype size, const Same& same) const noexcept;
    void index(int32_t memberIndex);
    void grow();

    QString m_typeName;
    std::vector<Member> m_members;
    // A member's name as lookup compares it: case-folded (zero-padded to four units when
    // shorter), with its hash.
    struct FoldedName {
        uint32_t hash = 0;
        qsizetype size = 0;
        std::u16string units;
    };
    std::vector<FoldedName> m_foldedNames;           // per member
    std::vector<int32_t> m_slots;                    // open addressing (at most a quarter full): member index + 1, 0 = free
    std::vector<std::pair<DispId, int32_t>> m_byId;  // sorted by id
    std::vector<int32_t> m_byDenseId;                // id in [0, kDenseIds) -> member index, -1 = none
    DispId m_nextId = 1;
};

template <class T>
class DispatchTable::Builder : public DispatchTable {
public:
    template <class F>
    Builder& method(const char* name, F fn, std::optional<DispId> id = std::nullopt) {
        entry(QString::fromUtf8(name), id).method = handler(fn);
        return *this;
    }
    template <class F>
    Builder& get(const char* name, F fn, std::optional<DispId> id = std::nullopt) {
        entry(QString::fromUtf8(name), id).get = handler(fn);
        return *this;
    }
    template <class F>
    Builder& let(const char* name, F fn, std::optional<DispId> id = std::nullopt) {
        entry(QString::fromUtf8(name), id).let = handler(fn);
        return *this;
    }
    template <class F>
    Builder& set(const char* name, F fn, std::optional<DispId> id = std::nullopt) {
        entry(QString::fromUtf8(name), id).set = handler(fn);
        return *this;
    }
    // Takes over every member of a base class's table (same names and ids).
    template <class Base>
        requires std::is_base_of_v<Base, T>
    Builder& inherit(const DispatchTable& base) {
        for (const Member& m : base.members()) {
            Member& e = entry(m.name, m.id);
            e.method = adjust<Base>(m.method);
            e.get = adjust<Base>(m.get);
            e.let = adjust<Base>(m.let);
            e.set = adjust<Base>(m.set);
        }
        return *this;
    }

private:
    friend class DispatchTable;
    explicit Builder(QString typeName) { setTypeName(std::move(typeName)); }

    template <class F>
    static Handler handler(F fn) {
        using Fn = std::decay_t<F>;
        return Handler::of(
            [](const Handler& h, void* self, std::span<Variant> args) -> Variant {
                return detail::Callable<T, Fn>::invoke(h.function<Fn>(), *static_cast<T*>(self), args);
            },
            Fn(fn));
    }
    template <class Base>
    static Handler adjust(const Handler& h) {
        if (!h)
            return {};
        return Handler::around(
            [](const Handler& outer, void* self, std::span<Variant> args) -> Variant {
                return outer.inner()(static_cast<void*>(static_cast<Base*>(static_cast<T*>(self))), args);
            },
            h);
    }
};

template <class T>
DispatchTable::Builder<T> DispatchTable::of(QString typeName) {
    return Builder<T>(std::move(typeName));
}

// The Dispatchable implementation of class T from T::dispatchTable(), plus
// the interfaces T implements (interfaces with an id are found by
// queryInterface as well):
//   class GUIService final : public com::AutomationObject<GUIService, IGUIService> { ... };
template <class T, class... Interfaces>
class AutomationObject : public Object, public virtual Dispatchable, public Interfaces... {
public:
    using Dispatchable::invoke;

    DispId dispatchId(QStringView name) const override { return table().dispatchId(name); }
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
        return table().invoke(self(), id, kind, args);
    }
    Variant invoke(const MemberName& name, InvokeKind kind, std::span<Variant> args) override {
        return table().invoke(self(), name.view(), kind, args);
    }
    QString typeName() const override {
        const QString& name = table().typeName();
        return name.isEmpty() ? Dispatchable::typeName() : name;
    }
    const void* dispatchIdKey() const noexcept override { return &table(); }
    Unknown* queryInterface(const Guid& iid) noexcept override {
        Unknown* found = nullptr;
        ((found = found ? found : match<Interfaces>(iid)), ...);
        return found ? found : Object::queryInterface(iid);
    }

protected:
    AutomationObject() = default;
    ~AutomationObject() override = default;

private:
    // T's table, its first use checked inline (T::dispatchTable() builds it).
    static const DispatchTable& table() {
        static const DispatchTable& built = T::dispatchTable();
        return built;
    }
    void* self() noexcept { return static_cast<void*>(static_cast<T*>(this)); }
    template <class I>
    Unknown* match(const Guid& iid) noexcept {
        if constexpr (HasInterfaceId<I>) {
            if (iid == interfaceId<I>())
                return static_cast<Unknown*>(static_cast<I*>(this));
        }
        return nullptr;
    }
};

// Late-bound calls from C++ (arguments in natural order; pass Variant::byRef(v)
// to get a by-reference argument's new value back into v).
template <class... A>
Variant callMethod(Dispatchable& object, const MemberName& name, A&&... args) {
    Variant values[sizeof...(A) + 1] = {Variant(std::forward<A>(args))...};
    return object.invoke(name.view(), InvokeKind::Method, std::span<Variant>(values, sizeof...(A)));
}
template <class... A>
Variant getProperty(Dispatchable& object, const MemberName& name, A&&... indices) {
    Variant values[sizeof...(A) + 1] = {Variant(std::forward<A>(indices))...};
    return object.invoke(name.view(), InvokeKind::PropertyGet, std::span<Variant>(values, sizeof...(A)));
}
void letProperty(Dispatchable& object, const MemberName& name, Variant value);
void setProperty(Dispatchable& object, const MemberName& name, Ptr<Dispatchable> value);

}  // namespace com
