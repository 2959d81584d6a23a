#include "bridges/core/textpool.h"

#include <array>
#include <memory>
#include <utility>

namespace bridge::textpool {
namespace {
struct Pool {
    std::array<QString, kBuffers> free;
    int count = 0;
};

// The thread's pool, reached through a plain pointer so that the natives' path
// pays one thread-local lookup and no initialisation guard; made on the
// thread's first text and freed when the thread ends (after which texts are
// read without a pool).
constinit thread_local Pool* t_pool = nullptr;
constinit thread_local bool t_poolEnded = false;

struct PoolOwner {
    std::unique_ptr<Pool> pool = std::make_unique<Pool>();
    ~PoolOwner() {
        t_pool = nullptr;
        t_poolEnded = true;
    }
};

[[gnu::noinline]] Pool* makePool() {
    if (t_poolEnded)
        return nullptr;
    thread_local PoolOwner owner;
    t_pool = owner.pool.get();
    return t_pool;
}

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
    Pool* pool = t_pool;
    if (!pool)
        pool = makePool();
    if (pool) {
        for (int i = pool->count - 1; i >= 0; --i) {
            if (fits(pool->free[size_t(i)], length)) {
                buffer = std::move(pool->free[size_t(i)]);
                if (i != --pool->count)
                    std::swap(pool->free[size_t(i)], pool->free[size_t(pool->count)]);
                break;
            }
        }
    }
    if (buffer.isNull())
        buffer = QString(length, Qt::Uninitialized);
    else if (buffer.size() != length)
        buffer.resize(length);
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(buffer.data()));
    return buffer;
}

void giveBack(QString& text) noexcept {
    // A literal or a shared text is not ours to write into.
    if (!text.isDetached() || text.capacity() == 0 || text.capacity() > kLongestPooledText) {
        text = QString();
        return;
    }
    Pool* const pool = t_pool;
    if (pool && pool->count < kBuffers)
        std::swap(pool->free[size_t(pool->count++)], text);
    text = QString();
}

}  // namespace bridge::textpool
