/*
 * Looks up the Java classes and members that the conversions need, once per process, and publishes
 * them through one flag. loadJavaClasses fills g_classes and only then sets g_loaded; javaClasses
 * hands out the table only when that flag is true, so a reader on another thread never sees it
 * half filled. After that the table is only read, without a lock.
 */
#include "jeltan/javaclasses_p.h"

#include <atomic>
#include <mutex>

namespace jeltan {
namespace {
JavaClasses g_classes;
std::once_flag g_once;
std::atomic<bool> g_loaded{false};

// Gives null when the class is not found; FindClass then leaves its Java exception pending.
jclass global(JNIEnv* env, const char* name) {
    const jclass local = env->FindClass(name);
    if (!local)
        return nullptr;
    // FindClass gives a local reference, which ends with the native call. The global one lasts,
    // and it also keeps the class from being unloaded, which would make its method and field IDs
    // invalid.
    const auto result = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return result;
}

bool load(JNIEnv* env) {
    JavaClasses& c = g_classes;
    c.string = global(env, "java/lang/String");
    c.integer = global(env, "java/lang/Integer");
    c.shortClass = global(env, "java/lang/Short");
    c.boolean = global(env, "java/lang/Boolean");
    c.doubleClass = global(env, "java/lang/Double");
    c.floatClass = global(env, "java/lang/Float");
    c.byteClass = global(env, "java/lang/Byte");
    c.byteArray = global(env, "[B");
    c.stringArray = global(env, "[Ljava/lang/String;");
    c.objectArray = global(env, "[Ljava/lang/Object;");
    c.object = global(env, "java/lang/Object");
    c.comObject = global(env, "com/sefton/jeltan/ComObject");
    c.comNull = global(env, "com/sefton/jeltan/ComNull");
    c.variantArray = global(env, "com/sefton/jeltan/VariantArray");
    c.comException = global(env, "com/sefton/jeltan/ComException");
    if (!c.comObject || !c.comNull || !c.variantArray || !c.comException)
        return false;
    c.integerValueOf = env->GetStaticMethodID(c.integer, "valueOf", "(I)Ljava/lang/Integer;");
    c.shortValueOf = env->GetStaticMethodID(c.shortClass, "valueOf", "(S)Ljava/lang/Short;");
    c.booleanValueOf = env->GetStaticMethodID(c.boolean, "valueOf", "(Z)Ljava/lang/Boolean;");
    c.doubleValueOf = env->GetStaticMethodID(c.doubleClass, "valueOf", "(D)Ljava/lang/Double;");
    c.floatValueOf = env->GetStaticMethodID(c.floatClass, "valueOf", "(F)Ljava/lang/Float;");
    c.byteValueOf = env->GetStaticMethodID(c.byteClass, "valueOf", "(B)Ljava/lang/Byte;");
    // JNI ignores Java access rules, so the private value fields of the boxes can be looked up
    // here and read later.
    c.intValue = env->GetFieldID(c.integer, "value", "I");
    c.shortValue = env->GetFieldID(c.shortClass, "value", "S");
    c.booleanValue = env->GetFieldID(c.boolean, "value", "Z");
    c.doubleValue = env->GetFieldID(c.doubleClass, "value", "D");
    c.floatValue = env->GetFieldID(c.floatClass, "value", "F");
    c.byteValue = env->GetFieldID(c.byteClass, "value", "B");
    c.comObjectNew = env->GetMethodID(c.comObject, "<init>", "(J)V");
    c.variantArrayNew = env->GetMethodID(c.variantArray, "<init>", "([I[I[Ljava/lang/Object;)V");
    c.comExceptionNew = env->GetMethodID(c.comException, "<init>", "(ILjava/lang/String;Ljava/lang/String;)V");
    c.comObjectHandle = env->GetFieldID(c.comObject, "handle", "J");
    c.comNullInstance = env->GetStaticFieldID(c.comNull, "INSTANCE", "Lcom/sefton/jeltan/ComNull;");
    c.variantArrayLower = env->GetFieldID(c.variantArray, "lowerBounds", "[I");
    c.variantArrayCounts = env->GetFieldID(c.variantArray, "counts", "[I");
    c.variantArrayElements = env->GetFieldID(c.variantArray, "elements", "[Ljava/lang/Object;");
    // A failed member lookup leaves a Java exception pending, so this one test covers the lookups
    // above.
    return !env->ExceptionCheck();
}
}  // namespace

const JavaClasses* javaClasses() { return g_loaded ? &g_classes : nullptr; }

bool loadJavaClasses(JNIEnv* env) {
    // A failed load is final too: later calls skip load and return the stored false.
    std::call_once(g_once, [env] { g_loaded = load(env); });
    return g_loaded;
}

}  // namespace jeltan
