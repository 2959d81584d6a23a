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

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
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

// An argument given where a scalar is declared. An array never converts to one, and an object
// that converts through its default member to a value of another kind is the caller's mistake
// (recorded), not a data error.
template <class Convert>
auto scalarFrom(const Variant& v, const Convert& convert) {
    if (v.isArray())
        throwTypeMismatch();
    if (!v.isObject())
        return convert(v);
    try {
        return convert(v);
    } catch (const ArgumentMistake&) {
        throw;
    } catch (const Error& error) {
        if (error.number() == kErrTypeMismatch)
            throwTypeMismatch();
        throw;
    }
}

// Variant -> a parameter's value type.
template <class V>
V fromVariant(const Variant& v) {
    if constexpr (std::is_same_v<V, Variant>)
        return v.value();
    else if constexpr (std::is_same_v<V, bool>)
        return scalarFrom(v, [](const Variant& x) { return x.toBool(); });
    else if constexpr (std::is_same_v<V, uint8_t>)
        return scalarFrom(v, [](const Variant& x) { return x.toByte(); });
    else if constexpr (std::is_same_v<V, int16_t>)
        return scalarFrom(v, [](const Variant& x) { return x.toInteger(); });
    else if constexpr (std::is_same_v<V, int32_t>)
        return scalarFrom(v, [](const Variant& x) { return x.toLong(); });
    else if constexpr (std::is_same_v<V, float>)
        return scalarFrom(v, [](const Variant& x) { return x.toSingle(); });
    else if constexpr (std::is_same_v<V, double>)
        return scalarFrom(v, [](const Variant& x) { return x.toDouble(); });
    else if constexpr (std::is_same_v<V, Currency>)
        return scalarFrom(v, [](const Variant& x) { return x.toCurrency(); });
    else if constexpr (std::is_same_v<V, Date>)
        return scalarFrom(v, [](const Variant& x) { return x.toDate(); });
    else if constexpr (std::is_same_v<V, QString>)
        return scalarFrom(v, [](const Variant& x) { return x.toString(); });
    else if constexpr (std::is_same_v<V, SafeArray>) {
        if (!v.isArray())
            throwTypeMismatch();
        return v.toArray();
    } else if constexpr (std::is_enum_v<V>)
        return static_cast<V>(scalarFrom(v, [](const Variant& x) { return x.toLong(); }));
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

// The Variant type a parameter of type V takes without conversion; Empty when there is none to
// check first.
template <class V>
constexpr VarType plainTypeOf();

// A parameter a caller's argument of its own type, passed by value, reaches as the Variant holds
// it: a number, a truth value or a text by value or const reference.
template <class P>
constexpr bool kPlainParameter =
    (!std::is_reference_v<P> || std::is_same_v<P, const std::remove_cvref_t<P>&>) &&
    (plainTypeOf<std::remove_cvref_t<P>>() != VarType::Empty || std::is_same_v<std::remove_cvref_t<P>, QString>);

template <class P>
constexpr VarType plainArgumentType() {
    if constexpr (std::is_same_v<std::remove_cvref_t<P>, QString>)
        return VarType::String;
    else
        return plainTypeOf<std::remove_cvref_t<P>>();
}

template <class V>
constexpr VarType plainTypeOf() {
    if constexpr (std::is_same_v<V, bool>)
        return VarType::Boolean;
    else if constexpr (std::is_same_v<V, uint8_t>)
        return VarType::Byte;
    else if constexpr (std::is_same_v<V, int16_t>)
        return VarType::Integer;
    else if constexpr (std::is_same_v<V, int32_t>)
        return VarType::Long;
    else if constexpr (std::is_same_v<V, float>)
        return VarType::Single;
    else if constexpr (std::is_same_v<V, double>)
        return VarType::Double;
    else
        return VarType::Empty;
}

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
            if (!arg)
                throwArgumentNotOptional();
            // The argument passed by value as the parameter's own type first: it is not the
            // missing marker, and needs no conversion.
            if constexpr (kTextRef) {
                if (arg->ownType() == VarType::String) {
                    m_text = arg->stringIfText();
                    return;
                }
            } else if constexpr (!kByRef && plainTypeOf<V>() != VarType::Empty) {
                if (arg->ownType() == plainTypeOf<V>()) {
                    m_value = fromVariant<V>(*arg);
                    return;
                }
            }
            if (arg->isMissing())
                throwArgumentNotOptional();
            if constexpr (kByRef) {
                m_target = &arg->target();
                m_value = fromVariant<V>(*m_target);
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
// is the one reported. A parameter past the arguments passed gets none.
template <bool kNoAlias, class... P>
struct ArgPack;
template <bool kNoAlias>
struct ArgPack<kNoAlias> {
    ArgPack(Variant*, size_t) {}
    void finish() noexcept {}
};
template <bool kNoAlias, class P0, class... Rest>
struct ArgPack<kNoAlias, P0, Rest...> {
    ArgPack(Variant* args, size_t count)
        : head(count > 0 ? args : nullptr), tail(count > 0 ? args + 1 : args, count > 0 ? count - 1 : 0) {}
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

// The member called with its arguments converted (any call the member cannot take in place).
template <class R, class... P, class Call, size_t... I>
Variant callConverting(const Call& call, std::span<Variant> args, std::index_sequence<I...>) {
    constexpr size_t total = sizeof...(P);
    constexpr size_t required = requiredArgumentCount<P...>();
    if (args.size() < required || args.size() > total)
        throwWrongArgumentCount();
    // With no parameter to leave off, the count is known from here on.
    const size_t count = required == total ? total : args.size();
    constexpr bool noAlias = !(std::is_same_v<P, Variant&> || ...);
    ArgPack<noAlias, P...> pack(args.data(), count);
    // Without by-reference parameters nothing is written back: the result is made in place.
    constexpr bool writesBack = ((std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>> &&
                                  !std::is_same_v<std::remove_cvref_t<P>, Variant>) || ...);
    if constexpr (!writesBack) {
        if constexpr (std::is_void_v<R>) {
            call(argAt<I>(pack).get()...);
            return Variant();
        } else {
            return toVariant(call(argAt<I>(pack).get()...));
        }
    }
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

// The member's parameters P... and result R: how a call passes its arguments.
template <class R, class... P>
struct Signature {
    // Whether the member may get its arguments' values in place: every parameter is plain.
    static constexpr bool kInPlace = sizeof...(P) > 0 && (kPlainParameter<P> && ...);

    // Whether every argument is passed by value as its parameter's own type (kInPlace only).
    static bool takesInPlace(std::span<Variant> args) noexcept {
        return takesInPlace(args, std::index_sequence_for<P...>{});
    }
    // The member called with the arguments' values in place (takesInPlace first).
    template <class Call>
    static Variant callInPlace(const Call& call, std::span<Variant> args) {
        return callInPlace(call, args, std::index_sequence_for<P...>{});
    }
    // Any call: the arguments converted; a mistake in them goes to `mistake` (which records
    // it and raises).
    template <class Call, class Mistake>
    static Variant callConverting(const Call& call, std::span<Variant> args, const Mistake& mistake) {
        try {
            return detail::callConverting<R, P...>(call, args, std::index_sequence_for<P...>{});
        } catch (const ArgumentMistake& error) {
            mistake(error);  // records it and raises
            throw;
        }
    }

private:
    template <size_t... I>
    static bool takesInPlace(std::span<Variant> args, std::index_sequence<I...>) noexcept {
        return args.size() == sizeof...(P) && ((args[I].ownType() == plainArgumentType<P>()) && ...);
    }
    template <class Call, size_t... I>
    static Variant callInPlace(const Call& call, std::span<Variant> args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            call(args[I].template ownValue<std::remove_cvref_t<P>>()...);
            return Variant();
        } else {
            return toVariant(call(args[I].template ownValue<std::remove_cvref_t<P>>()...));
        }
    }
};

// The signature of a member function or of a function taking the object first.
template <class F>
struct SignatureOf;
template <class C, class R, class... P>
struct SignatureOf<R (C::*)(P...)> : std::type_identity<Signature<R, P...>> {};
template <class C, class R, class... P>
struct SignatureOf<R (C::*)(P...) const> : std::type_identity<Signature<R, P...>> {};
template <class C, class R, class... P>
struct SignatureOf<R (C::*)(P...) noexcept> : std::type_identity<Signature<R, P...>> {};
template <class C, class R, class... P>
struct SignatureOf<R (C::*)(P...) const noexcept> : std::type_identity<Signature<R, P...>> {};
template <class S, class R, class... P>
struct SignatureOf<R (*)(S&, P...)> : std::type_identity<Signature<R, P...>> {};

// fn called on self with the arguments it is given.
template <class T, class F>
auto bindTo(F fn, T& self) noexcept {
    return [fn, &self](auto&&... a) -> decltype(auto) { return std::invoke(fn, self, std::forward<decltype(a)>(a)...); };
}

// Member names are compared four UTF-16 units (one 64-bit word) at a time.
inline uint64_t unitWord(const char16_t* units) noexcept {
    uint64_t w;
    std::memcpy(&w, units, sizeof w);
    return w;
}

// Of a name: its size and its first and last four units, the same for both cases of an ASCII
// letter (bit 0x20 of each unit is set first) and for the name folded.
inline uint32_t nameHash(qsizetype size, uint64_t first, uint64_t last) noexcept {
    constexpr uint64_t kCaseBits = 0x0020002000200020ull;
    const uint64_t h = ((first | kCaseBits) ^ std::rotl(last | kCaseBits, 29) ^ uint64_t(size)) * 0x9E3779B97F4A7C15ull;
    return uint32_t(h >> 32);
}

}  // namespace detail

// The late-bound members of one class.
class DispatchTable {
public:
    struct Member;

    // Calls one kind of access to a member on an object (self is the T* of
    // the table, as void*): a thunk and the member function it calls, or the
    // handler of a base class's table it adjusts self for. A mistake in the
    // arguments is recorded for `member`, the member called.
    class Handler {
    public:
        using Thunk = Variant (*)(const Handler& handler, void* self, std::span<Variant> args, const Member& member);

        Handler() = default;
        constexpr explicit Handler(Thunk thunk) noexcept : m_thunk(thunk) {}
        explicit operator bool() const noexcept { return m_thunk != nullptr; }
        Variant operator()(void* self, std::span<Variant> args, const Member& member) const {
            return m_thunk(*this, self, args, member);
        }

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
        const DispatchTable* table = nullptr;  // the table that holds it
        // What a Method call runs: the method, else the getter, else a handler that raises 438;
        // what a PropertyGet runs: the getter, else the method, else one that raises 438.
        const Handler* called = &kNoMethod;
        const Handler* read = &kNoGetter;
    };

    template <class T>
    class Builder;
    // Starts the table of class T; typeName is what TypeName reports.
    template <class T>
    static Builder<T> of(QString typeName = {});

    DispatchTable() { forgetRecent(); }
    // A copy's lookup refers to its own members (a table is moved as a copy: its members point
    // back at it).
    DispatchTable(const DispatchTable& other);
    DispatchTable& operator=(const DispatchTable& other);
    ~DispatchTable() = default;

    // Case-insensitive lookup; nullptr / kDispIdUnknown when absent.
    const Member* find(QStringView name) const noexcept {
        const Member* m = findQuickly(name);
        return m ? m : findOther(name);
    }
    DispId dispatchId(QStringView name) const noexcept {
        const Member* m = find(name);
        return m ? m->id : kDispIdUnknown;
    }
    const Member* member(DispId id) const noexcept {
        // A negative id converts to a size past the dense ones.
        if (uint32_t(id) < m_denseIds)
            return m_byDenseId[size_t(id)];
        return searchMember(id);
    }
    const std::vector<Member>& members() const noexcept { return m_members; }
    const QString& typeName() const noexcept { return m_typeName; }

    // Runs the member's handler for kind; raises 438 when the member does
    // not support it.
    Variant invoke(void* self, const Member& member, InvokeKind kind, std::span<Variant> args) const {
        if (kind == InvokeKind::Method) [[likely]]  // the kind most calls are
            return (*member.called)(self, args, member);
        return invokeOtherKind(self, member, kind, args);
    }
    // By id or name; raises 438 for an unknown member.
    Variant invoke(void* self, DispId id, InvokeKind kind, std::span<Variant> args) const {
        if (uint32_t(id) < m_denseIds) [[likely]] {
            if (const Member* m = m_byDenseId[size_t(id)]) [[likely]]
                return invoke(self, *m, kind, args);
            throwMemberNotSupported(id);
        }
        return invokeSearching(self, id, kind, args);
    }
    Variant invoke(void* self, QStringView name, InvokeKind kind, std::span<Variant> args) const {
        if (const Slot* slot = recentSlot(name)) [[likely]]
            return invoke(self, *slot->member, kind, args);
        return invokeOther(self, name, kind, args);
    }

protected:
    // The member of that name, added with the given or the next id when new.
    // Conflicting ids are programming errors (std::logic_error).
    Member& entry(const QString& name, std::optional<DispId> id);
    void setTypeName(QString name) { m_typeName = std::move(name); }
    // Points member.called and member.read at what a Method call and a PropertyGet of it run,
    // once its handlers are set.
    static void settle(Member& member) noexcept;

private:
    // Ids below this are found by direct index; others by search.
    static constexpr DispId kDenseIds = 1024;
    // Each records the caller's mistake (callermistakes.h) and raises 438 or the argument error.
    [[noreturn]] void throwMemberNotSupported(QStringView name, InvokeKind kind) const;
    [[noreturn]] void throwMemberNotSupported(QStringView name) const;
    [[noreturn]] void throwMemberNotSupported(DispId id) const;
    template <InvokeKind kKind>
    [[noreturn]] static Variant throwNotSupported(const Handler&, void*, std::span<Variant>, const Member& member);
    // A Method call or a PropertyGet of a member with neither a method nor a getter.
    static const Handler kNoMethod;
    static const Handler kNoGetter;
    // Any kind but Method.
    Variant invokeOtherKind(void* self, const Member& member, InvokeKind kind, std::span<Variant> args) const;
    [[noreturn]] void throwRecorded(const detail::ArgumentMistake& mistake, const QString& member,
                                    size_t argumentCount) const;
    static constexpr qsizetype kWordUnits = 4;  // UTF-16 units in one 64-bit word
    struct Slot;
    static constexpr size_t kMinSlots = 16;
    const Member* searchMember(DispId id) const noexcept;
    // A name of four to eight units matched by its first and last four units (a word each)
    // against a slot, the slot a name of its size was last found in first; nullptr when it is
    // not (absent, of another size, or with a unit that is not ASCII and differs from the
    // folded one).
    const Member* findQuickly(QStringView name) const noexcept {
        if (const Slot* slot = recentSlot(name))
            return slot->member;
        const qsizetype size = name.size();
        if (size < kWordUnits || size > 2 * kWordUnits)
            return nullptr;
        const char16_t* units = name.utf16();
        const uint64_t first = detail::unitWord(units);
        const uint64_t last = detail::unitWord(units + size - kWordUnits);
        for (size_t index = detail::nameHash(size, first, last) & m_slotMask;; index = (index + 1) & m_slotMask) {
            const Slot& slot = m_slots[index];
            if (slot.matches(first, last, size)) {
                m_recent[size_t(size - kWordUnits)].store(&slot, std::memory_order_relaxed);
                return slot.member;
            }
            if (!slot.member)
                return nullptr;
        }
    }
    // The slot of the name when it is the one last found of its size (four to eight units).
    const Slot* recentSlot(QStringView name) const noexcept {
        const qsizetype size = name.size();
        if (size < kWordUnits || size > 2 * kWordUnits)
            return nullptr;
        const char16_t* units = name.utf16();
        const Slot* slot = m_recent[size_t(size - kWordUnits)].load(std::memory_order_relaxed);
        return slot->matches(detail::unitWord(units), detail::unitWord(units + size - kWordUnits), size) ? slot : nullptr;
    }
    const Member* findOther(QStringView name) const noexcept;  // any name
    // The call by name when recentSlot did not find the member; by an id past the dense ones.
    Variant invokeOther(void* self, QStringView name, InvokeKind kind, std::span<Variant> args) const;
    Variant invokeSearching(void* self, DispId id, InvokeKind kind, std::span<Variant> args) const;
    template <class Same>
    const Member* probe(qsizetype size, uint64_t first, uint64_t last, const Same& same) const noexcept;
    const std::u16string& foldedName(const Member* member) const noexcept;
    void index(size_t memberIndex);
    void refreshLinks();  // points the lookup at this table's members
    void copyFrom(const DispatchTable& other);

    QString m_typeName;
    std::vector<Member> m_members;
    // A slot of the lookup: the size and the first and last four folded units of the member's
    // name (overlapping when shorter than eight; zero-padded when shorter than four), the bits
    // that set a unit to its folded form when it is an ASCII letter of either case (0x20 in each
    // such unit), and the member (null: free). A unit u matches the folded unit f when
    // (u | letters) == f: the two cases of a letter, or f itself. A name of four to eight units
    // is matched by the slot alone.
    struct Slot {
        uint64_t first = 0;
        uint64_t last = 0;
        uint64_t firstLetters = 0;
        uint64_t lastLetters = 0;
        qsizetype size = 0;
        const Member* member = nullptr;
        // Of a name of four to eight units: whether it is this slot's.
        bool matches(uint64_t firstUnits, uint64_t lastUnits, qsizetype units) const noexcept {
            return (firstUnits | firstLetters) == first && (lastUnits | lastLetters) == last && size == units;
        }
    };
    static const Slot kNoSlot;  // matches no name of four units or more
    static constexpr size_t kRecentSizes = kWordUnits + 1;  // the sizes from four to eight units
    std::vector<std::u16string> m_foldedNames;  // per member: the name case-folded, zero-padded to four units
    std::vector<Slot> m_slots = std::vector<Slot>(kMinSlots);  // open addressing, at most a quarter full
    size_t m_slotMask = kMinSlots - 1;
    // Per size from four to eight units, the slot a name was last found in (any slot of this
    // table or kNoSlot: a stale one, also one another thread stored, is only a first guess).
    mutable std::array<std::atomic<const Slot*>, kRecentSizes> m_recent{};
    void forgetRecent() noexcept;
    std::vector<std::pair<DispId, int32_t>> m_byId;  // sorted by id: member index
    std::vector<const Member*> m_byDenseId;         // id in [0, kDenseIds) -> member, null = none
    uint32_t m_denseIds = 0;                        // its size, read with one load
    DispId m_nextId = 1;
};

template <class T>
class DispatchTable::Builder : public DispatchTable {
public:
    template <class F>
    Builder& method(const char* name, F fn, std::optional<DispId> id = std::nullopt) {
        return define(name, &Member::method, handler(fn), id);
    }
    template <class F>
    Builder& get(const char* name, F fn, std::optional<DispId> id = std::nullopt) {
        return define(name, &Member::get, handler(fn), id);
    }
    template <class F>
    Builder& let(const char* name, F fn, std::optional<DispId> id = std::nullopt) {
        return define(name, &Member::let, handler(fn), id);
    }
    template <class F>
    Builder& set(const char* name, F fn, std::optional<DispId> id = std::nullopt) {
        return define(name, &Member::set, handler(fn), id);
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
            settle(e);
        }
        return *this;
    }

private:
    friend class DispatchTable;
    explicit Builder(QString typeName) { setTypeName(std::move(typeName)); }

    Builder& define(const char* name, Handler Member::*access, Handler handler, std::optional<DispId> id) {
        Member& m = entry(QString::fromUtf8(name), id);
        m.*access = std::move(handler);
        settle(m);
        return *this;
    }

    template <class F>
    static Handler handler(F fn) {
        using Fn = std::decay_t<F>;
        if constexpr (detail::SignatureOf<Fn>::type::kInPlace)
            return Handler::of(&callInPlace<Fn>, Fn(fn));
        else
            return Handler::of(&callConverting<Fn>, Fn(fn));
    }
    // A call the member can take in place; any other goes on to callConverting, out of line, so
    // that this one keeps nothing for it.
    template <class Fn>
    static Variant callInPlace(const Handler& h, void* self, std::span<Variant> args, const Member& member) {
        using Params = detail::SignatureOf<Fn>::type;
        if (Params::takesInPlace(args)) [[likely]]
            return Params::callInPlace(detail::bindTo(h.function<Fn>(), *static_cast<T*>(self)), args);
        return callConverting<Fn>(h, self, args, member);
    }
    template <class Fn>
    [[gnu::noinline]] static Variant callConverting(const Handler& h, void* self, std::span<Variant> args,
                                                    const Member& member) {
        return detail::SignatureOf<Fn>::type::callConverting(
            detail::bindTo(h.function<Fn>(), *static_cast<T*>(self)), args,
            [&](const detail::ArgumentMistake& mistake) { member.table->throwRecorded(mistake, member.name, args.size()); });
    }
    template <class Base>
    static Handler adjust(const Handler& h) {
        if (!h)
            return {};
        return Handler::around(
            [](const Handler& outer, void* self, std::span<Variant> args, const Member& member) -> Variant {
                return outer.inner()(static_cast<void*>(static_cast<Base*>(static_cast<T*>(self))), args, member);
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
        if (const DispatchTable* built = s_table.load(std::memory_order_acquire)) [[likely]]
            return built->invoke(self(), id, kind, args);
        return invokeFirst(id, kind, args);
    }
    Variant invoke(const MemberName& name, InvokeKind kind, std::span<Variant> args) override {
        if (const DispatchTable* built = s_table.load(std::memory_order_acquire)) [[likely]]
            return built->invoke(self(), name.view(), kind, args);
        return invokeFirst(name.view(), kind, args);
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
    // T's table, its first use checked inline (T::dispatchTable() builds it). A call made
    // before the table is known goes out of line, so that the inline path keeps nothing across
    // another call.
    static const DispatchTable& table() {
        const DispatchTable* built = s_table.load(std::memory_order_acquire);
        return built ? *built : buildTable();
    }
    [[gnu::noinline]] static const DispatchTable& buildTable() {
        static const DispatchTable& built = T::dispatchTable();
        s_table.store(&built, std::memory_order_release);
        return built;
    }
    template <class Key>
    [[gnu::noinline]] Variant invokeFirst(Key key, InvokeKind kind, std::span<Variant> args) {
        return buildTable().invoke(self(), key, kind, args);
    }
    static inline constinit std::atomic<const DispatchTable*> s_table{nullptr};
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
