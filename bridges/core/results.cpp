#include "bridges/core/results.h"

#include "bridges/core/helperreference.h"

#include "jeltan/handletable.h"
#include "jeltan/javatext.h"

#include "com/dispatchable.h"
#include "com/enumerator.h"
#include "com/error.h"

namespace bridge {

jstring StringResult::convert(const Context& context, const com::Variant& value) {
    if (const QString* const text = value.stringIfText())
        return jeltan::toJava(context.env, *text);
    return jeltan::toJava(context.env, value.isEmpty() ? QString() : value.toString());
}

jlong InterfaceResult::convert(const Context&, com::Variant&& value) {
    return handles().addDispatchable(value.takeObject());
}

jlong EnumeratorResult::convert(const Context&, const com::Variant& value) {
    const com::Ptr<com::Dispatchable> object = value.toObject();
    if (!object)
        throw com::Error(com::E_POINTER);
    const com::Ptr<com::Unknown> enumerator = com::query(object, com::EnumVariant::kIid);
    if (!enumerator)
        throw com::Error(com::E_NOINTERFACE);
    return handles().add(enumerator);
}

jobject ObjectResult::convert(const Context& context, const com::Variant& value) {
    return context.helper.toJavaObject(context.env, value);
}

}  // namespace bridge
