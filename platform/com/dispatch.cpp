/*
 * Holds the parts of late binding that depend on no class's table type. A call by name is turned
 * into an id by the object's own dispatchId and passed to its invoke by id. The property helpers
 * enter through the virtual call by name, so an override takes effect there too.
 */
#include "com/dispatch.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace com {

Variant Dispatchable::invoke(const MemberName& name, InvokeKind kind, std::span<Variant> args) {
    const DispId id = dispatchId(name.view());
    if (id == kDispIdUnknown) {
        mistakes::record(MistakeKind::UnknownMember, name.view().toString(), QStringLiteral("no such member of ") + typeName());
        throw Error(kErrMemberNotSupported);
    }
    return invoke(id, kind, args);
}

QString Dispatchable::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, which must go back through free.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    // Template arguments go before the scope, as they may contain "::" themselves:
    // a::List<b::Item> becomes a::List, then List.
    const qsizetype template_ = name.indexOf(u'<');
    if (template_ >= 0)
        name.truncate(template_);
    const qsizetype scope = name.lastIndexOf(QStringLiteral("::"));
    return scope >= 0 ? name.mid(scope + 2) : name;
}

void letProperty(Dispatchable& object, const MemberName& name, Variant value) {
    object.invoke(name, InvokeKind::PropertyLet, std::span<Variant>(&value, 1));
}

void setProperty(Dispatchable& object, const MemberName& name, Ptr<Dispatchable> value) {
    Variant v(std::move(value));
    object.invoke(name, InvokeKind::PropertySet, std::span<Variant>(&v, 1));
}

namespace detail {

void throwArgumentNotOptional() { throw ArgumentMistake(kErrArgumentNotOptional, MistakeKind::ArgumentNotOptional); }
void throwWrongArgumentCount() { throw ArgumentMistake(kErrWrongArgumentCount, MistakeKind::WrongArgumentCount); }
void throwTypeMismatch() { throw ArgumentMistake(kErrTypeMismatch, MistakeKind::WrongArgumentKind); }

const Variant& missingMarker() noexcept {
    // One lasting object, because Arg keeps a pointer to it for an omitted argument.
    static const Variant marker = Variant::missing();
    return marker;
}

}  // namespace detail

}  // namespace com
