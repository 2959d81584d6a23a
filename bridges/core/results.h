#pragma once

// The result kinds of the natives: the Java type, its zero value (returned
// after a Java exception) and the conversion of the member's result.

#include "bridges/core/arguments.h"

#include <jni.h>

namespace bridge {

struct NoResult {
    using Java = void;
};

struct StringResult {
    using Java = jstring;
    static Java zero() { return nullptr; }
    static Java convert(const Context& context, const com::Variant& value);
};

struct IntResult {
    using Java = jint;
    static Java zero() { return 0; }
    static Java convert(const Context&, const com::Variant& value) { return value.toLong(); }
};

struct ShortResult {
    using Java = jshort;
    static Java zero() { return 0; }
    static Java convert(const Context&, const com::Variant& value) { return value.toInteger(); }
};

struct BooleanResult {
    using Java = jboolean;
    static Java zero() { return JNI_FALSE; }
    static Java convert(const Context&, const com::Variant& value) { return value.toBool() ? JNI_TRUE : JNI_FALSE; }
};

struct DoubleResult {
    using Java = jdouble;
    static Java zero() { return 0.0; }
    static Java convert(const Context&, const com::Variant& value) { return value.toDouble(); }
};

// A handle carrying one Java reference; 0 for Nothing. The member's result is
// spent: its object becomes the handle's reference.
struct InterfaceResult {
    using Java = jlong;
    static Java zero() { return 0; }
    static Java convert(const Context& context, com::Variant&& value);
};

// The object the member NewEnum returned, as its enumerator interface.
struct EnumeratorResult {
    using Java = jlong;
    static Java zero() { return 0; }
    static Java convert(const Context& context, const com::Variant& value);
};

// Objects, byte arrays and string arrays: through the helper's toJavaObject.
struct ObjectResult {
    using Java = jobject;
    static Java zero() { return nullptr; }
    static Java convert(const Context& context, const com::Variant& value);
};
using ByteArrayResult = ObjectResult;
using StringArrayResult = ObjectResult;

}  // namespace bridge
