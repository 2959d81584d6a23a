#pragma once

#include <jni.h>

namespace jeltan {

// Global references to the Java classes the conversions make and test, and
// their members; filled once when the run time's library is loaded.
struct JavaClasses {
    jclass string, integer, shortClass, boolean, doubleClass, floatClass, byteClass;
    jclass byteArray, stringArray, objectArray, object;
    jclass comObject, comNull, variantArray, comException;
    jmethodID integerValueOf, shortValueOf, booleanValueOf, doubleValueOf, floatValueOf, byteValueOf;
    // The boxes' value fields: read directly, a JNI field access instead of a call into Java.
    jfieldID intValue, shortValue, booleanValue, doubleValue, floatValue, byteValue;
    jmethodID comObjectNew, variantArrayNew, comExceptionNew;
    jfieldID comObjectHandle, comNullInstance, variantArrayLower, variantArrayCounts, variantArrayElements;
};

// Null until the library has been loaded by a JVM.
const JavaClasses* javaClasses();
bool loadJavaClasses(JNIEnv* env);

}  // namespace jeltan
