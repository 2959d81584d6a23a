#include "bridges/core/arguments.h"

#include "bridges/core/conversionerror.h"
#include "bridges/core/helperreference.h"
#include "bridges/core/textpool.h"

#include "jeltan/handletable.h"
#include "jeltan/javatext.h"

#include "com/dispatchable.h"
#include "com/safearray.h"

#include <optional>

namespace bridge {
namespace {
com::Variant objectOfHandle(jlong handle) {
    if (handle == 0)
        return com::Variant::nothing();
    return com::Variant(handles().findDispatchable(handle));
}

com::Variant variantOf(const Context& context, jobject object) {
    com::Variant value;
    const com::Hresult hr = context.helper.toVariant(context.env, object, &value);
    if (com::failed(hr))
        throw ConversionError(hr);
    return value;
}

void setElement(const Context& context, jobjectArray array, jobject value) {
    context.env->SetObjectArrayElement(array, 0, value);
    context.env->DeleteLocalRef(value);
}
}  // namespace

void detail::checkElementRead(const Context& context) {
    if (!context.env->ExceptionCheck())
        return;
    context.env->ExceptionClear();
    throw ConversionError(com::E_INVALIDARG);
}

// Only a null answer can mean a missing element: a non-null one needs no check.
jobject detail::elementOf(const Context& context, jobjectArray array) {
    const jobject element = context.env->GetObjectArrayElement(array, 0);
    if (!element)
        checkElementRead(context);
    return element;
}

StringIn::StringIn(const Context& context, jstring value) : m_text(textpool::take(context.env, value)) {}

StringIn::~StringIn() { textpool::giveBack(m_text); }

InterfaceIn::InterfaceIn(const Context&, jlong handle) : m_value(objectOfHandle(handle)) {}

ObjectIn::ObjectIn(const Context& context, jobject value) : m_value(variantOf(context, value)) {}

// The element's local reference goes when the native returns (one JNI call
// fewer on the hot path).
InOutString::InOutString(const Context& context, jobjectArray array) : m_array(array) {
    if (array)
        m_passed = textpool::take(context.env, static_cast<jstring>(detail::elementOf(context, array)));
}

InOutString::~InOutString() { textpool::giveBack(m_passed); }

void InOutString::writeBack(const Context& context, const com::Variant& value) const {
    if (!m_array)
        return;
    const QString* const kept = value.stringIfText();
    const QString text = kept || value.isEmpty() ? QString() : value.toString();
    const QString& after = kept ? *kept : text;
    // A text the member left as it was keeps its Java string (strings are
    // immutable: the element reads the same either way).
    const bool same = after.constData() == m_passed.constData() && after.size() == m_passed.size();
    if (same || (after.isNull() == m_passed.isNull() && after == m_passed))
        return;
    setElement(context, m_array, jeltan::toJava(context.env, after));
}

InOutInterface::InOutInterface(const Context& context, jlongArray array)
    : m_array(array), m_value(com::Variant::nothing()) {
    if (array) {
        context.env->GetLongArrayRegion(array, 0, 1, &m_handle);
        detail::checkElementRead(context);
        m_value = objectOfHandle(m_handle);
    }
}

void InOutInterface::writeBack(const Context& context, const com::Variant& value) const {
    if (!m_array)
        return;
    const com::Ptr<com::Dispatchable> object = value.toObject();
    if (object == m_value.toObject())
        return;
    const jlong handle = handles().addDispatchable(object);
    context.env->SetLongArrayRegion(m_array, 0, 1, &handle);
}

InOutObject::InOutObject(const Context& context, jobjectArray array) : m_array(array) {
    if (array) {
        const jobject element = detail::elementOf(context, array);
        m_value = variantOf(context, element);
        context.env->DeleteLocalRef(element);
    }
}

void InOutObject::writeBack(const Context& context, const com::Variant& value) const {
    if (m_array)
        setElement(context, m_array, context.helper.toJavaObject(context.env, value));
}

InOutSafeArrayOf::InOutSafeArrayOf(const Context& context, jobjectArray array, com::VarType element) : m_array(array) {
    if (!array)
        return;
    const jobject value = detail::elementOf(context, array);
    std::optional<com::SafeArray> elements;
    const com::Hresult hr = context.helper.toSafeArray(context.env, static_cast<jarray>(value), &elements, element);
    context.env->DeleteLocalRef(value);
    if (com::failed(hr))
        throw ConversionError(hr);
    if (elements)
        m_value = com::Variant(std::move(*elements));
}

void InOutSafeArrayOf::writeBack(const Context& context, const com::Variant& value) const {
    if (m_array)
        setElement(context, m_array, context.helper.toJavaObject(context.env, value));
}

}  // namespace bridge
