/*
 * Converts values between Java objects and Variants in both directions for the bridge. Going in,
 * toVariant and toSafeArray call variantOf, arrayOf and bytesOf, which report a value they cannot
 * map by throwing; the two entry points turn that into an HRESULT. Going out, toJavaObject calls
 * javaObjectOf and javaArrayOf and lets com::Error pass to its caller. Both directions recurse
 * through arrays, and both need the class table from javaClasses, so they refuse to work before it
 * is loaded. Objects cross as handles held in HandleTable.
 */
#include "jeltan/javahelper.h"

#include "jeltan/handletable.h"
#include "jeltan/javaclasses_p.h"
#include "jeltan/javaexception.h"
#include "jeltan/javatext.h"

#include "com/dispatchable.h"
#include "com/error.h"

#include <atomic>
#include <vector>

namespace jeltan {
namespace {
std::atomic<int> g_initialized{0};

// Thrown inside the conversions; becomes the HRESULT of toVariant.
struct Mismatch {};

// Declared early because arrayOf and variantOf call each other for nested arrays.
com::Variant variantOf(JNIEnv* env, const JavaClasses& c, jobject object);

// Converts the elements one by one into an array of the given type and bounds. The Java array must
// hold exactly as many elements as the bounds span: bounds 0 to 1 by 0 to 2 need 6, and any other
// length is a Mismatch.
com::SafeArray arrayOf(JNIEnv* env, const JavaClasses& c, jobjectArray array, com::VarType type,
                       std::vector<com::Bounds> dimensions) {
    com::SafeArray result(type, dimensions);
    const jsize count = env->GetArrayLength(array);
    if (count != result.elementCount())
        throw Mismatch{};
    // Variant elements are moved straight into the array's storage; other types go through
    // setElementValue below, and the span stays empty for them.
    const std::span<com::Variant> variants = type == com::VarType::Variant ? result.elements() : std::span<com::Variant>();
    for (jsize i = 0; i < count; ++i) {
        const jobject element = env->GetObjectArrayElement(array, i);
        com::Variant value = variantOf(env, c, element);
        // Local references otherwise pile up until the native call returns, one for each element
        // of a long array.
        env->DeleteLocalRef(element);
        if (type == com::VarType::Variant)
            variants[size_t(i)] = std::move(value);
        else if (type == com::VarType::String && value.isEmpty())
            result.setElementValue(i, com::Variant(QString()));  // a null element stays a null string
        else
            result.setElementValue(i, value);
    }
    return result;
}

// Copies the bytes in one block. An empty array gets the bounds 0 to -1 and skips the copy.
com::SafeArray bytesOf(JNIEnv* env, jbyteArray array) {
    const jsize count = env->GetArrayLength(array);
    com::SafeArray result(com::VarType::Byte, {{0, count - 1}});
    if (count > 0)
        env->GetByteArrayRegion(array, 0, count, reinterpret_cast<jbyte*>(result.typedElements<uint8_t>().data()));
    return result;
}

com::Variant variantOf(JNIEnv* env, const JavaClasses& c, jobject object) {
    // This test has to come first: JNI's IsInstanceOf answers true for a null object whatever the
    // class, so null would pass as an Integer.
    if (!object)
        return com::Variant();
    // Integers first: the commonest index.
    if (env->IsInstanceOf(object, c.integer))
        return com::Variant(int32_t(env->GetIntField(object, c.intValue)));
    if (env->IsInstanceOf(object, c.string))
        return com::Variant(fromJava(env, static_cast<jstring>(object)));
    if (env->IsInstanceOf(object, c.shortClass))
        return com::Variant(int16_t(env->GetShortField(object, c.shortValue)));
    if (env->IsInstanceOf(object, c.boolean))
        return com::Variant(env->GetBooleanField(object, c.booleanValue) != JNI_FALSE);
    if (env->IsInstanceOf(object, c.doubleClass))
        return com::Variant(double(env->GetDoubleField(object, c.doubleValue)));
    if (env->IsInstanceOf(object, c.floatClass))
        return com::Variant(float(env->GetFloatField(object, c.floatValue)));
    // Java's byte is signed and the Variant's is not: -1 arrives as 255, and javaObjectOf casts it
    // back to -1.
    if (env->IsInstanceOf(object, c.byteClass))
        return com::Variant(uint8_t(env->GetByteField(object, c.byteValue)));
    if (env->IsInstanceOf(object, c.comNull))
        return com::Variant::null();
    if (env->IsInstanceOf(object, c.comObject)) {
        const jlong handle = env->GetLongField(object, c.comObjectHandle);
        // Handle 0 stands for Nothing and is never looked up in the table.
        if (handle == 0)
            return com::Variant::nothing();
        return com::Variant(HandleTable::instance().findDispatchable(handle));
    }
    if (env->IsInstanceOf(object, c.byteArray))
        return com::Variant(bytesOf(env, static_cast<jbyteArray>(object)));
    // An Object[] may itself hold arrays; each of them comes back through variantOf and becomes an
    // array inside a Variant. Arrays of primitives other than byte[] are not Object[] and end in
    // the Mismatch at the bottom.
    if (env->IsInstanceOf(object, c.stringArray) || env->IsInstanceOf(object, c.objectArray)) {
        const auto array = static_cast<jobjectArray>(object);
        // In Java a String[] is an Object[] as well, so the narrower class decides the element
        // type.
        const com::VarType type = env->IsInstanceOf(object, c.stringArray) ? com::VarType::String : com::VarType::Variant;
        return com::Variant(arrayOf(env, c, array, type, {{0, env->GetArrayLength(array) - 1}}));
    }
    if (env->IsInstanceOf(object, c.variantArray)) {
        const auto lower = static_cast<jintArray>(env->GetObjectField(object, c.variantArrayLower));
        const auto counts = static_cast<jintArray>(env->GetObjectField(object, c.variantArrayCounts));
        const auto elements = static_cast<jobjectArray>(env->GetObjectField(object, c.variantArrayElements));
        // The three fields are read from a Java object and may be null or disagree in length; the
        // copies below need one lower bound and one count for each dimension.
        if (!lower || !counts || !elements || env->GetArrayLength(lower) != env->GetArrayLength(counts))
            throw Mismatch{};
        const jsize rank = env->GetArrayLength(lower);
        std::vector<jint> lows(static_cast<size_t>(rank)), sizes(static_cast<size_t>(rank));
        env->GetIntArrayRegion(lower, 0, rank, lows.data());
        env->GetIntArrayRegion(counts, 0, rank, sizes.data());
        std::vector<com::Bounds> dimensions;
        for (jsize i = 0; i < rank; ++i) {
            if (sizes[size_t(i)] < 0)
                throw Mismatch{};
            // Bounds include the upper end: lower 1 with count 3 gives 1 to 3, and count 0 gives 1
            // to 0, an empty dimension.
            dimensions.push_back({lows[size_t(i)], lows[size_t(i)] + sizes[size_t(i)] - 1});
        }
        // arrayOf compares the length of elements with what these dimensions span.
        return com::Variant(arrayOf(env, c, elements, com::VarType::Variant, std::move(dimensions)));
    }
    // Boxes without a branch above, such as Long and Character, end here.
    throw Mismatch{};
}

// Goes through the static valueOf, so Java may hand out a shared box for common values; callers
// must not rely on the identity of the result.
jobject boxed(JNIEnv* env, jclass type, jmethodID valueOf, jvalue value) {
    return env->CallStaticObjectMethodA(type, valueOf, &value);
}

jobject javaArrayOf(JNIEnv* env, const JavaClasses& c, const com::SafeArray& array);

// Gives a local reference, or null for Empty, a null string and Nothing. A type with no Java
// counterpart raises com::Error.
jobject javaObjectOf(JNIEnv* env, const JavaClasses& c, const com::Variant& value) {
    jvalue v{};
    switch (value.type()) {
    case com::VarType::Empty:
        return nullptr;
    case com::VarType::Null:
        return env->GetStaticObjectField(c.comNull, c.comNullInstance);
    case com::VarType::String:
        return toJava(env, value.toString());
    case com::VarType::Long:
        v.i = value.toLong();
        return boxed(env, c.integer, c.integerValueOf, v);
    // The code travels as a plain Integer, so an Error sent to Java and back returns as a Long.
    case com::VarType::Error:
        v.i = value.errorCode();
        return boxed(env, c.integer, c.integerValueOf, v);
    case com::VarType::Integer:
        v.s = value.toInteger();
        return boxed(env, c.shortClass, c.shortValueOf, v);
    case com::VarType::Boolean:
        v.z = value.toBool() ? JNI_TRUE : JNI_FALSE;
        return boxed(env, c.boolean, c.booleanValueOf, v);
    case com::VarType::Single:
        v.f = value.toSingle();
        return boxed(env, c.floatClass, c.floatValueOf, v);
    case com::VarType::Byte:
        v.b = jbyte(value.toByte());
        return boxed(env, c.byteClass, c.byteValueOf, v);
    // Currency shares the Double box, and both come back from Java as Double.
    case com::VarType::Double:
    case com::VarType::Currency:
        v.d = value.toDouble();
        return boxed(env, c.doubleClass, c.doubleValueOf, v);
    case com::VarType::Date:
        v.d = value.toDate().days;
        return boxed(env, c.doubleClass, c.doubleValueOf, v);
    case com::VarType::Object: {
        const com::Ptr<com::Dispatchable> object = value.toObject();
        // Nothing becomes a Java null, which variantOf reads as Empty, so the difference is lost
        // on a round trip.
        if (!object)
            return nullptr;
        const jlong handle = HandleTable::instance().addDispatchable(object);
        return env->NewObject(c.comObject, c.comObjectNew, handle);
    }
    // Arrays are recognised here, by isArray, after the single-value types.
    default:
        if (value.isArray())
            return javaArrayOf(env, c, value.toArray());
        throw com::Error(com::DISP_E_BADVARTYPE);
    }
}

jobject javaArrayOf(JNIEnv* env, const JavaClasses& c, const com::SafeArray& array) {
    const jsize count = jsize(array.elementCount());
    // Only an array with no dimensions or with one that starts at 0 can be a bare Java array.
    // Bounds 1 to 3 would lose their lower bound that way, so such an array is wrapped in a
    // VariantArray, even when it holds bytes or strings.
    const bool plain = array.rank() <= 1 && (array.rank() == 0 || array.lowerBound() == 0);
    if (plain && array.elementType() == com::VarType::Byte) {
        const jbyteArray result = env->NewByteArray(count);
        if (count > 0)
            env->SetByteArrayRegion(result, 0, count, reinterpret_cast<const jbyte*>(array.typedElements<uint8_t>().data()));
        return result;
    }
    // The wrapped form uses Object[] for every element type, so bytes in it are boxed one by one.
    const jclass elementClass = plain && array.elementType() == com::VarType::String ? c.string : c.object;
    const jobjectArray result = env->NewObjectArray(count, elementClass, nullptr);
    for (jsize i = 0; i < count; ++i) {
        const jobject element = javaObjectOf(env, c, array.elementValue(i));
        env->SetObjectArrayElement(result, i, element);
        env->DeleteLocalRef(element);
    }
    if (plain)
        return result;
    const jsize rank = jsize(array.rank());
    std::vector<jint> lows, sizes;
    for (const com::Bounds& b : array.dimensions()) {
        lows.push_back(b.lower);
        // The reverse of the sum in variantOf: bounds 1 to 3 give the count 3.
        sizes.push_back(b.upper - b.lower + 1);
    }
    const jintArray lower = env->NewIntArray(rank);
    const jintArray counts = env->NewIntArray(rank);
    env->SetIntArrayRegion(lower, 0, rank, lows.data());
    env->SetIntArrayRegion(counts, 0, rank, sizes.data());
    return env->NewObject(c.variantArray, c.variantArrayNew, lower, counts, result);
}
}  // namespace

// Built on first use; C++ makes that safe when several threads arrive together.
JavaHelper& JavaHelper::instance() {
    static JavaHelper helper;
    return helper;
}

// The error itself travels as the pending Java exception. S_OK does not mean that hr was a
// success.
com::Hresult JavaHelper::throwComError(JNIEnv* env, com::Hresult hr) {
    const com::Error error = com::errorFromHresult(hr);
    throwComException(env, hr, error.source(), error.description());
    return com::S_OK;
}

// The target is assigned only once the whole value has been converted. On a mismatch, a
// HandleError or a com::Error it is cleared, so no earlier value survives a failure.
com::Hresult JavaHelper::toVariant(JNIEnv* env, jobject object, com::Variant* variant) {
    const JavaClasses* c = javaClasses();
    if (!c || !variant)
        return com::E_UNEXPECTED;
    try {
        *variant = variantOf(env, *c, object);
        return com::S_OK;
    } catch (const Mismatch&) {
    } catch (const HandleError&) {
    } catch (const com::Error&) {
    }
    variant->clear();
    return com::DISP_E_TYPEMISMATCH;
}

// Unlike toVariant this has no HRESULT to return, so failures leave as com::Error and the caller
// must catch them before returning to Java.
jobject JavaHelper::toJavaObject(JNIEnv* env, const com::Variant& variant) {
    const JavaClasses* c = javaClasses();
    if (!c)
        throw com::Error(com::E_UNEXPECTED);
    return javaObjectOf(env, *c, variant.value());
}

com::Hresult JavaHelper::bridgeInitialized() {
    // Relaxed order is enough, since the count guards no other data.
    g_initialized.fetch_add(1, std::memory_order_relaxed);
    return com::S_OK;
}

com::Hresult JavaHelper::toSafeArray(JNIEnv* env, jarray array, std::optional<com::SafeArray>* safeArray,
                                     com::VarType elementType) {
    const JavaClasses* c = javaClasses();
    if (!c || !safeArray)
        return com::E_UNEXPECTED;
    // Emptied before anything can fail. A null Java array therefore gives S_OK with no array,
    // while a mismatch gives an error code with no array.
    safeArray->reset();
    if (!array)
        return com::S_OK;
    try {
        // A byte[] is accepted only when bytes are asked for. A Java Byte[] is an Object[] and
        // takes the element-by-element path below.
        if (elementType == com::VarType::Byte && env->IsInstanceOf(array, c->byteArray)) {
            *safeArray = bytesOf(env, static_cast<jbyteArray>(array));
            return com::S_OK;
        }
        if (env->IsInstanceOf(array, c->objectArray)) {
            const auto objects = static_cast<jobjectArray>(array);
            *safeArray = arrayOf(env, *c, objects, elementType, {{0, env->GetArrayLength(objects) - 1}});
            return com::S_OK;
        }
    } catch (const Mismatch&) {
    } catch (const HandleError&) {
    } catch (const com::Error&) {
    }
    return com::DISP_E_TYPEMISMATCH;
}

int JavaHelper::initializedCount() const noexcept { return g_initialized.load(std::memory_order_relaxed); }

}  // namespace jeltan
