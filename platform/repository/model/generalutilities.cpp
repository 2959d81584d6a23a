#include "repository/model/generalutilities.h"

#include "win/localesettings.h"

namespace repository {

namespace {

// Windows picture letters to Format letters: M (month) -> m, m (minute) -> n, H -> h,
// tt -> AM/PM (or AMPM for other designators); quoted parts kept.
QString formatPattern(const QString& picture, bool time) {
    const win::LocaleSettings& locale = win::currentLocale();
    QString out;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'\'') {
            const qsizetype end = picture.indexOf(u'\'', i + 1);
            const QString literal = picture.mid(i + 1, (end < 0 ? picture.size() : end) - i - 1);
            out += u'"' + literal + u'"';
            i = end < 0 ? picture.size() : end;
            continue;
        }
        if (c == u'M')
            out += u'm';
        else if (c == u'm' && time)
            out += u'n';
        else if (c == u'H')
            out += u'h';
        else if (c == u't') {
            while (i + 1 < picture.size() && picture[i + 1] == u't')
                ++i;
            out += locale.amDesignator == u"AM" && locale.pmDesignator == u"PM" ? QStringLiteral("AM/PM") : QStringLiteral("AMPM");
        } else
            out += c;
    }
    return out;
}

}  // namespace

QString GeneralUtilities::dateFormat() const {
    return formatPattern(win::currentLocale().shortDatePattern, false);
}

QString GeneralUtilities::timeFormat() const {
    return formatPattern(win::currentLocale().longTimePattern, true);
}

const com::DispatchTable& GeneralUtilities::dispatchTable() {
    static const auto table = modelTable<GeneralUtilities>()
        .get("DateFormat", &GeneralUtilities::dateFormat)
        .get("TimeFormat", &GeneralUtilities::timeFormat);
    return table;
}

}  // namespace repository
