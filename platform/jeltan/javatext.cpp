/*
 * Copies text between Java strings and QString as UTF-16 units, without re-encoding, and keeps
 * null apart from empty in both directions.
 */
#include "jeltan/javatext.h"

namespace jeltan {

QString fromJava(JNIEnv* env, jstring text) {
    if (!text)
        return QString();
    const jsize length = env->GetStringLength(text);
    if (length == 0)
        return QStringLiteral("");
    QString result(length, Qt::Uninitialized);
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(result.data()));
    return result;
}

jstring toJava(JNIEnv* env, const QString& text) {
    if (text.isNull())
        return nullptr;
    // Gives NewString a valid address to go with the length 0.
    static const jchar kNone = 0;
    const jchar* units = text.isEmpty() ? &kNone : reinterpret_cast<const jchar*>(text.utf16());
    return env->NewString(units, jsize(text.size()));
}

}  // namespace jeltan
