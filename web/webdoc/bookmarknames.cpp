/*
 * Makes, recognises and converts the bookmark names of requirements, and tests what character a
 * range ends in. A new name is one number in base 36: the clock's seconds moved up one digit, with
 * the document key in the last digit. Nothing is kept between calls, so the same key within the
 * same second gives the same name again.
 */
#include "bookmarknames.h"

#include "com/error.h"
#include "vb/datefunctions.h"

#include <algorithm>

namespace vlwebdoc {

bool BookmarkNames::isRequirementBookmark(const QString& name) {
    return (name.startsWith(QStringLiteral("REQ")) || name.startsWith(QStringLiteral("VLN"))) && name.size() >= 9;
}

QString BookmarkNames::nameBookmarkOf(const QString& textBookmark) {
    QString name = textBookmark;
    const qsizetype at = name.indexOf(QStringLiteral("REQ"));
    return at < 0 ? name : name.replace(at, 3, QStringLiteral("VLN"));
}

QString BookmarkNames::textBookmarkOf(const QString& nameBookmark) {
    QString name = nameBookmark;
    const qsizetype at = name.indexOf(QStringLiteral("VLN"));
    return at < 0 ? name : name.replace(at, 3, QStringLiteral("REQ"));
}

QString BookmarkNames::base36Digit(int value) {
    static const QString kDigits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (value < 0 || value > 35)
        throw com::Error(com::kErrSubscriptOutOfRange);
    return kDigits.at(value);
}

QString BookmarkNames::zeroPadReversed(const QString& text) {
    QString t = text;
    while (t.size() < 6)
        t += u'0';
    return t;
}

QString BookmarkNames::generateBookmarkName(const ApplicationState& state, int32_t docKey, const QDateTime& at) {
    const QDateTime now = at.isValid() ? at : vb::now().toDateTime();
    // Days are counted between dates and seconds within the day, so a daylight saving change adds
    // or drops no hour.
    const QDateTime epoch(QDate(1901, 1, 1), QTime(0, 0), now.timeSpec());
    const int64_t seconds = int64_t(epoch.date().daysTo(now.date())) * 86400 + QTime(0, 0).secsTo(now.time());
    // The remainder stays below 36^5 = 60466176, so 36 * counter + digit fits in six base-36
    // digits.
    const int64_t counter = seconds % 60466175;
    // % keeps the sign in C++, so a negative key is lifted into 0..35: -1 gives 35, 40 gives 4.
    const int64_t digit = ((docKey % 36) + 36) % 36;
    int64_t number = 36 * counter + digit;
    QString reversed;
    while (number > 0) {
        reversed += base36Digit(int(number % 36));
        number /= 36;
    }
    // The digits come lowest first, so the zeros go on the end: counter 1 and digit 4 make 40,
    // then "41", "410000" and, turned round, REQ000014.
    QString digits = zeroPadReversed(reversed);
    std::reverse(digits.begin(), digits.end());
    const QString name = QStringLiteral("REQ") + digits;
    state.writeTrace(QStringLiteral("Book Mark name is") + name);
    return name;
}

bool BookmarkNames::isLastCharTabelBoundaryOrReqPostfix(const ApplicationState& state, const ObjectPtr& range) {
    try {
        const int32_t end = get(range, "End").toLong();
        call(range, "SetRange", end - 1, end);
        const QString c = get(range, "Text").toString();
        if (c.compare(QString(state.postfixChar()), Qt::CaseInsensitive) == 0) {
            state.writeTrace(QStringLiteral("Last char is a req postfix character"));
            return true;
        }
        if (c == QString(QChar(7))) {
            state.writeTrace(QStringLiteral("Last char is a Table boundary"));
            return true;
        }
        return false;
    } catch (...) {
        return false;
    }
}

}  // namespace vlwebdoc
