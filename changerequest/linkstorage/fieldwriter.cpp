/*
 * Cuts texts to byte limits in the configured code page and writes single record fields through
 * late-bound calls. The raising writer asks the record for the field's limit, shortens the value
 * if needed and passes it to the plain writer. That one reports a refusal by its return value and
 * the answer text, which the raising one turns into an error.
 */
#include "fieldwriter.h"

#include "linkstoragemodule.h"

#include "com/error.h"
#include "win/codepage.h"

namespace plexorlinkstorage {

namespace {

constexpr int64_t kNameBytes = 128;
constexpr int64_t kShortenedBytes = 124;  // the start kept before "..."
const QString kEllipsis = QStringLiteral("...");

}  // namespace

QString fitToBytes(const QString& text, int64_t maxBytes) {
    int64_t used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is measured and taken as one unit, so a cut can't leave half of it
        // behind.
        const qsizetype width = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        used += win::ansiByteLength(text.mid(end, width));
        // Tested before `end` moves: with two-byte characters and a limit of 5 the sum runs 2, 4,
        // 6, and two characters are kept.
        if (used > maxBytes)
            break;
        end += width;
    }
    return text.left(end);
}

QString shortenedName(const QString& name) {
    if (win::ansiByteLength(name) <= kNameBytes)
        return name;
    return fitToBytes(name, kShortenedBytes) + kEllipsis;
}

bool setDVFieldValue(const com::Ptr<com::Dispatchable>& entity, const QString& field, const com::Variant& value,
                     QString& answer) {
    return guarded("Entry", "SetDVFieldValue", [&] {
        if (!entity)
            throw com::Error(com::kErrObjectNotSet);
        answer = com::callMethod(*entity, u"SetFieldValue", field, value).toString().trimmed();
        if (answer.isEmpty())
            return true;
        com::callMethod(*entity, u"Revert");
        return false;
    });
}

bool setDVFieldValueErr(const com::Ptr<com::Dispatchable>& entity, const QString& field, com::Variant& value) {
    return guarded("Entry", "SetDVFieldValueErr", [&] {
        const int64_t maxBytes = com::callMethod(*entity, u"GetFieldMaxLength", field).toLong();
        if (maxBytes > 0) {
            const QString text = value.toString();
            // A value that fits is left alone and keeps its variant type; a cut one becomes a
            // text.
            if (win::ansiByteLength(text) > maxBytes)
                value = com::Variant(fitToBytes(text, maxBytes));
        }
        QString answer;
        if (setDVFieldValue(entity, field, value, answer))
            return true;
        raiseAnswer("Entry", "SetDVFieldValueErr", answer);
    });
}

}  // namespace plexorlinkstorage
