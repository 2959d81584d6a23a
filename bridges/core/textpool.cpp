#include "bridges/core/textpool.h"

#include <array>
#include <utility>

namespace bridge::textpool {
namespace {
struct Pool {
    std::array<QString, kBuffers> free;
    int count = 0;
};
thread_local Pool t_pool;

bool fits(const QString& buffer, qsizetype length) noexcept {
    return buffer.capacity() >= length && buffer.capacity() <= 2 * length;
}
}  // namespace

QString take(JNIEnv* env, jstring text) {
    if (!text)
        return QString();
    const jsize length = env->GetStringLength(text);
    if (length == 0)
        return QStringLiteral("");
    QString buffer;
    Pool& pool = t_pool;
    for (int i = 0; i < pool.count; ++i) {
        if (fits(pool.free[size_t(i)], length)) {
            buffer = std::move(pool.free[size_t(i)]);
            pool.free[size_t(i)] = std::move(pool.free[size_t(--pool.count)]);
            break;
        }
    }
    if (buffer.isNull())
        buffer = QString(length, Qt::Uninitialized);
    else
        buffer.resize(length);
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(buffer.data()));
    return buffer;
}

void giveBack(QString& text) noexcept {
    QString buffer = std::exchange(text, QString());
    // A literal or a shared text is not ours to write into.
    if (!buffer.isDetached() || buffer.capacity() == 0 || buffer.capacity() > kLongestPooledText)
        return;
    Pool& pool = t_pool;
    if (pool.count < kBuffers)
        pool.free[size_t(pool.count++)] = std::move(buffer);
}

}  // namespace bridge::textpool
