#pragma once

// The argument kinds of the natives. Each is made from its Java value before
// the call (a value that cannot be converted raises ConversionError, so the
// member is not called), gives the Variant the member is called with
// (argument(), once: the value is moved out), and the in-out kinds write the
// member's new value back into element 0 of their Java array, after a
// successful call only and only for a non-null array.

#include "jeltan/bridgeinterfaces.h"

#include "com/variant.h"

#include <jni.h>

namespace bridge {

struct Context {
    JNIEnv* env;
    jeltan::IJeltanHelper& helper;
};

// The in-out kinds: an object of this process writes the member's new value
// into the argument itself; one of another process gets it by reference
// (Variant::byRef), so that the new value comes back from it too.
template <class Argument>
concept InOutArgument = Argument::kInOut;

// The text is read into a buffer of the thread's text pool, which it goes
// back to unless the member kept it.
class StringIn {
public:
    StringIn(const Context& context, jstring value);
    StringIn(StringIn&&) noexcept = default;
    ~StringIn();
    com::Variant argument() const { return com::Variant(m_text); }
    void writeBack(const Context&, const com::Variant&) const {}

private:
    QString m_text;
};

class BooleanIn {
public:
    BooleanIn(const Context&, jboolean value) : m_value(value != JNI_FALSE) {}
    com::Variant argument() const { return m_value; }
    void writeBack(const Context&, const com::Variant&) const {}

private:
    bool m_value;
};

class IntIn {
public:
    IntIn(const Context&, jint value) : m_value(value) {}
    com::Variant argument() const { return com::Variant(int32_t(m_value)); }
    void writeBack(const Context&, const com::Variant&) const {}

private:
    jint m_value;
};

// A handle, 0 for Nothing; the object is passed as it is.
class InterfaceIn {
public:
    InterfaceIn(const Context& context, jlong handle);
    com::Variant argument() { return std::move(m_value); }
    void writeBack(const Context&, const com::Variant&) const {}

private:
    com::Variant m_value;
};

// Through the helper's toVariant; byReference passes it by reference
// (nothing is written back either way).
class ObjectIn {
public:
    ObjectIn(const Context& context, jobject value);
    com::Variant argument() { return std::move(m_value); }
    void writeBack(const Context&, const com::Variant&) const {}

private:
    com::Variant m_value;
};

// Element 0 is read as StringIn reads its text.
class InOutString {
public:
    static constexpr bool kInOut = true;
    InOutString(const Context& context, jobjectArray array);
    InOutString(InOutString&&) noexcept = default;
    ~InOutString();
    com::Variant argument() const { return com::Variant(m_passed); }
    void writeBack(const Context& context, const com::Variant& value) const;

private:
    jobjectArray m_array;
    QString m_passed;  // null for a null array
};

namespace detail {
// After reading element 0 of a non-null in-out array: an array without one
// (the JVM's ArrayIndexOutOfBoundsException, cleared here) raises
// ConversionError. elementOf reads and checks an object array's element 0
// with one JNI call when the element is not null.
void checkElementRead(const Context& context);
jobject elementOf(const Context& context, jobjectArray array);

struct IntElement {
    using Array = jintArray;
    using Value = jint;
    static constexpr auto get = &JNIEnv::GetIntArrayRegion;
    static constexpr auto set = &JNIEnv::SetIntArrayRegion;
    static com::Variant toVariant(jint value) { return com::Variant(int32_t(value)); }
    static jint fromVariant(const com::Variant& value) { return value.toLong(); }
};
struct ShortElement {
    using Array = jshortArray;
    using Value = jshort;
    static constexpr auto get = &JNIEnv::GetShortArrayRegion;
    static constexpr auto set = &JNIEnv::SetShortArrayRegion;
    static com::Variant toVariant(jshort value) { return com::Variant(int16_t(value)); }
    static jshort fromVariant(const com::Variant& value) { return value.toInteger(); }
};
struct BooleanElement {
    using Array = jbooleanArray;
    using Value = jboolean;
    static constexpr auto get = &JNIEnv::GetBooleanArrayRegion;
    static constexpr auto set = &JNIEnv::SetBooleanArrayRegion;
    static com::Variant toVariant(jboolean value) { return com::Variant(value != JNI_FALSE); }
    static jboolean fromVariant(const com::Variant& value) { return value.toBool() ? JNI_TRUE : JNI_FALSE; }
};
}  // namespace detail

// An in-out number or truth value: element 0 of a Java int[], short[] or
// boolean[] (0 or false for a null array).
template <class Element>
class InOutScalar {
public:
    static constexpr bool kInOut = true;
    InOutScalar(const Context& context, typename Element::Array array) : m_array(array) {
        if (array) {
            (context.env->*Element::get)(array, 0, 1, &m_value);
            detail::checkElementRead(context);
        }
    }
    com::Variant argument() const { return Element::toVariant(m_value); }
    void writeBack(const Context& context, const com::Variant& value) const {
        if (!m_array)
            return;
        const typename Element::Value result = Element::fromVariant(value);
        (context.env->*Element::set)(m_array, 0, 1, &result);
    }

private:
    typename Element::Array m_array;
    typename Element::Value m_value{};
};
using InOutInt = InOutScalar<detail::IntElement>;
using InOutShort = InOutScalar<detail::ShortElement>;
using InOutBoolean = InOutScalar<detail::BooleanElement>;

// Element 0 is a handle. An object handed back that is not the one passed in
// gets a handle of its own for Java (one more Java reference); the handle
// passed in keeps its reference either way.
class InOutInterface {
public:
    static constexpr bool kInOut = true;
    InOutInterface(const Context& context, jlongArray array);
    com::Variant argument() const { return m_value; }
    void writeBack(const Context& context, const com::Variant& value) const;

private:
    jlongArray m_array;
    jlong m_handle = 0;
    com::Variant m_value;
};

class InOutObject {
public:
    static constexpr bool kInOut = true;
    InOutObject(const Context& context, jobjectArray array);
    com::Variant argument() { return std::move(m_value); }
    void writeBack(const Context& context, const com::Variant& value) const;

private:
    jobjectArray m_array;
    com::Variant m_value;
};

// Element 0 is a Java array (or null), passed as a one-dimensional array of
// the element type: a byte[] for bytes, an Object[] for Variants.
class InOutSafeArrayOf {
public:
    static constexpr bool kInOut = true;
    com::Variant argument() { return std::move(m_value); }
    void writeBack(const Context& context, const com::Variant& value) const;

protected:
    InOutSafeArrayOf(const Context& context, jobjectArray array, com::VarType element);

private:
    jobjectArray m_array;
    com::Variant m_value;
};

template <com::VarType Element>
class InOutSafeArray : public InOutSafeArrayOf {
public:
    InOutSafeArray(const Context& context, jobjectArray array) : InOutSafeArrayOf(context, array, Element) {}
};

using InOutByteArray = InOutSafeArray<com::VarType::Byte>;
using InOutVariantArray = InOutSafeArray<com::VarType::Variant>;

}  // namespace bridge

namespace bridge {
// Late-bound, a by-reference Variant the native does not write back is passed
// as a value.
using ObjectInByReference = ObjectIn;
}  // namespace bridge
