#pragma once

#include <QString>

#include <jni.h>

namespace jeltan {

// A Java string as text: null stays null, "" is empty but not null, and
// every UTF-16 unit (embedded NULs included) is kept.
QString fromJava(JNIEnv* env, jstring text);
// A new local reference; null for a null string.
jstring toJava(JNIEnv* env, const QString& text);

}  // namespace jeltan
