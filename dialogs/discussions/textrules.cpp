/*
 * Makes subject texts fit one line, and swaps the word AND for markers and back so that it can
 * pass through a query text.
 */
#include "textrules.h"

namespace vldiscussiongui {

namespace {

struct AndMarker {
    const char16_t* form;
    const char16_t* marker;
};
constexpr AndMarker kAndMarkers[] = {
    {u"AND", u"[{~1~}]"}, {u"and", u"[{~2~}]"}, {u"And", u"[{~3~}]"}, {u"aNd", u"[{~4~}]"},
    {u"anD", u"[{~5~}]"}, {u"ANd", u"[{~6~}]"}, {u"aND", u"[{~7~}]"}, {u"AnD", u"[{~8~}]"},
};

}  // namespace

QString flattenLineBreaks(QString& text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'\t', u' ');
    // The caller's text keeps its full length; only the returned copy is cut.
    return text.left(255);
}

// No marker contains a letter, so a later form cannot match inside one already put in: "Brand"
// becomes "Br[{~2~}]" and stays so for the remaining passes.
QString removeAnds(const QString& text) {
    QString result = text;
    for (const AndMarker& m : kAndMarkers)
        result.replace(QString::fromUtf16(m.form), QString::fromUtf16(m.marker), Qt::CaseSensitive);
    return result;
}

QString restoreAnds(const QString& text) {
    QString result = text;
    for (const AndMarker& m : kAndMarkers)
        result.replace(QString::fromUtf16(m.marker), QString::fromUtf16(m.form), Qt::CaseSensitive);
    return result;
}

}  // namespace vldiscussiongui
