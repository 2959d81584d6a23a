/*
 * Hashes a text by xor and multiply steps over whole 16-bit units.
 */
#include "repository/generalservices/texthash.h"

namespace repository {

int32_t hashText(const QString& text) {
    // Unsigned, so that the multiplication wraps at 32 bits instead of overflowing.
    uint32_t hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

}  // namespace repository
