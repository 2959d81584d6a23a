/*
 * Turns requirement text in an open Word document into hyperlinks and builds the address they
 * carry. requirementLinkAddress wraps the result of requirementLinkTarget; addReqHyperlink takes
 * such an address and chooses the extent of the link from the fields, tables and cells in the
 * range. updateTagText edits the same kind of range and shares tagEnd with it, while
 * fixW97ReqAnchors works on files alone. No state is kept between calls, but the document is
 * edited and the range passed in may be moved, so callers must not rely on its old bounds.
 */
#include "linkrewriter.h"

#include "errorids.h"
#include "modmain.h"

#include "win/codepage.h"

#include <QFile>
#include <QUrl>

namespace vlwebdoc {

namespace {

const QString kScreenTip = QStringLiteral("Go to requirement properties");
const QString kTarget = QStringLiteral("ContentFrame");

// The arguments are positional, in Word's order: Anchor, Address, SubAddress, ScreenTip,
// TextToDisplay, Target.
ObjectPtr addLink(const ObjectPtr& document, const ObjectPtr& anchor, const QString& address) {
    return call(object(document, "Hyperlinks"), "Add", anchor, address, QString(), kScreenTip, QString(), kTarget).toObject();
}

void setColour(const ObjectPtr& hyperlink, const com::Variant& colour) {
    if (hyperlink)
        let(object(object(hyperlink, "Range"), "Font"), "ColorIndex", colour);
}

// Works per UTF-16 unit. Quotes, angle brackets and the ampersand become \xNN, so they can end
// neither the script string nor the HTML attribute around it; the backslash is doubled so that it
// starts no escape of its own.
QString jsStringEscaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\'': out += QStringLiteral("\\x27"); break;
        case u'"': out += QStringLiteral("\\x22"); break;
        case u'<': out += QStringLiteral("\\x3C"); break;
        case u'>': out += QStringLiteral("\\x3E"); break;
        case u'&': out += QStringLiteral("\\x26"); break;
        default:
            // Two padded digits are needed because \x takes exactly two: a line feed (10) becomes
            // \x0a. A raw line break would end the script string with a syntax error.
            if (c.unicode() < 32)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

}  // namespace

// Reads the characters one by one from the front. For "SR2 See page" starting at 10, the blank is
// item 4 and the result is 10 + 4 - 1 = 13, so the tag covers 10 to 13.
int32_t LinkRewriter::tagEnd(const ObjectPtr& range) {
    const int32_t start = get(range, "Start").toLong();
    const ObjectPtr characters = object(range, "Characters");
    const int32_t count = get(characters, "Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        const QString c = get(object(characters, "Item", i), "Text").toString();
        if (!c.isEmpty() && c.at(0).unicode() < 33)
            return start + i - 1;
    }
    return start;
}

void LinkRewriter::addReqHyperlink(const ObjectPtr& document, const ObjectPtr& range, const QString& address) {
    // Read before a link is added, since Word puts its Hyperlink style on the linked text;
    // setColour restores the value afterwards.
    const com::Variant colour = get(object(range, "Font"), "ColorIndex");
    ObjectPtr last;
    const int32_t fields = get(object(range, "Fields"), "Count").toLong();
    const ObjectPtr tables = object(range, "Tables");
    const int32_t tableCount = get(tables, "Count").toLong();
    // Only the tag is linked here. The plain-text branch below may assign the range's Text, which
    // would replace a field by its plain characters.
    if (fields > 0 || tableCount > 1) {
        const int32_t start = get(range, "Start").toLong();
        const int32_t end = tagEnd(range);
        let(range, "Start", start);
        let(range, "End", end);
        last = addLink(document, range, address);
    } else {
        QString text = get(range, "Text").toString();
        if (text.isEmpty())
            throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("VlWebDoc.Application.AddReqHyperlink"),
                             QStringLiteral("The requirement's range is empty."));
        // Character 7 is Word's end-of-cell mark, so the range ends with a table cell.
        if (tableCount == 1 && text.endsWith(QChar(7))) {
            const ObjectPtr table = object(tables, "Item", 1);
            const int32_t cells = get(object(range, "Cells"), "Count").toLong();
            // Equal cell counts mean that the range covers the whole table; nesting level 1 means
            // that the table lies in no other. Three cells out of six go to the next branch and
            // are linked cell by cell.
            if (cells == get(object(object(table, "Range"), "Cells"), "Count").toLong() && get(table, "NestingLevel").toLong() == 1) {
                let(range, "Start", get(range, "Start").toLong() - 1);
                call(range, "InsertBefore", QStringLiteral("\r\n"));
                last = addLink(document, range, address);
            } else if (cells > 0) {
                try {
                    const ObjectPtr cellList = object(range, "Cells");
                    for (int32_t i = 1; i <= cells; ++i) {
                        // A failure stays within its cell: that cell gets no link and the loop
                        // goes on with the next.
                        try {
                            const ObjectPtr cell = object(object(cellList, "Item", i), "Range");
                            const int32_t s = get(cell, "Start").toLong();
                            int32_t e = get(cell, "End").toLong();
                            if (e == s)
                                continue;
                            const ObjectPtr characters = object(cell, "Characters");
                            // Moves the end back over the cell mark and trailing blanks. A cell
                            // "a1" at s ends at s + 3 with its mark and is linked up to s + 2; a
                            // cell with nothing but such characters shrinks to s and gets no link.
                            for (int32_t k = get(characters, "Count").toLong(); k >= 1; --k) {
                                const QString c = get(object(characters, "Item", k), "Text").toString();
                                if (c.isEmpty() || c.at(0).unicode() >= 33)
                                    break;
                                --e;
                            }
                            if (s < e) {
                                call(cell, "SetRange", s, e);
                                last = addLink(document, cell, address);
                                setColour(last, colour);
                            }
                        } catch (...) {
                        }
                    }
                } catch (...) {
                }
                // Each link has its colour already, so the common setColour at the end is skipped.
                return;
            } else {
                last = addLink(document, range, address);
            }
        } else {
            // Each pass takes one mark off and writes the rest back, so the marks leave the
            // document too and the next paragraph joins this one.
            while (!text.isEmpty() && (text.endsWith(u'\r') || text.endsWith(u'\n'))) {
                text.chop(1);
                // Checked before the write, so the last remaining mark is not replaced by an empty
                // text.
                if (text.isEmpty())
                    throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("VlWebDoc.Application.AddReqHyperlink"),
                                     QStringLiteral("The requirement's range holds only line marks."));
                let(range, "Text", text);
            }
            last = addLink(document, range, address);
        }
    }
    setColour(last, colour);
}

// The range is narrowed to the tag for the write and then widened again. With "X The text" at 0 to
// 10 and a tag of five characters, the new end is 10 + 5 - (1 - 0) = 14.
void LinkRewriter::updateTagText(const ObjectPtr& requirement, const ObjectPtr& range) {
    const QString tag = call(requirement, "Tag", 2).toString();
    const int32_t s = get(range, "Start").toLong();
    const int32_t e = get(range, "End").toLong();
    const int32_t t = tagEnd(range);
    // No tag was found, or the range begins with a blank: document and range stay as they are.
    if (s >= t)
        return;
    call(range, "SetRange", s, t);
    let(range, "Text", tag);
    // The range keeps the whole requirement: its old end moved by the
    // difference in tag length.
    call(range, "SetRange", s, e + int32_t(tag.size()) - (t - s));
}

bool LinkRewriter::fixW97ReqAnchors(const QString& basePath, const QString& reqBaseUrl) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.FixW97ReqAnchors");
    QFile in(basePath + QStringLiteral(".htm"));
    QFile out(basePath + QStringLiteral(".html"));
    // The input is opened first, so a missing .htm raises before the .html is created or emptied.
    if (!in.open(QIODevice::ReadOnly))
        modMain::raiseResourceError(kSource, kErrW97AnchorFile, in.errorString());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        modMain::raiseResourceError(kSource, kErrW97AnchorFile, out.errorString());
    const QString search = QStringLiteral("HREF=\"") + reqBaseUrl;
    const QString insertion = QStringLiteral("TARGET=\"ContentFrame\" ");
    while (!in.atEnd()) {
        QByteArray raw = in.readLine();
        // Strips either kind of line end; the write below puts CR LF after each line, also after a
        // last line that had none.
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        QString line = win::fromAnsi(raw);
        // The match is case-sensitive and only the first one counts, so further links on the line
        // keep their form.
        const qsizetype at = line.indexOf(search, 0, Qt::CaseSensitive);
        if (at >= 0)
            line.insert(at, insertion);
        if (out.write(win::toAnsi(line + QStringLiteral("\r\n"))) < 0)
            modMain::raiseResourceError(kSource, kErrW97AnchorFile, out.errorString());
    }
    out.close();
    // Closing flushes what is still buffered, so a write that fails only then is seen here.
    if (out.error() != QFileDevice::NoError)
        modMain::raiseResourceError(kSource, kErrW97AnchorFile, out.errorString());
    return true;
}

bool LinkRewriter::isAcceptableBaseUrl(const QString& url) {
    // What a browser reads as the scheme: leading blanks and control
    // characters skipped, tabs and line breaks dropped anywhere.
    QString read;
    for (const QChar c : url)
        if (c != u'\t' && c != u'\n' && c != u'\r' && (!read.isEmpty() || c.unicode() > 32))
            read += c;
    if (read.isEmpty())
        return false;
    // Measures a possible scheme: an ASCII letter, then ASCII letters, digits, "+", "-" or ".". i
    // stays 0 when the first character is no such letter, as in "1x:y".
    qsizetype i = 0;
    if (read.at(0).isLetter() && read.at(0).unicode() < 128)
        while (++i < read.size() && read.at(i).unicode() < 128 &&
               (read.at(i).isLetterOrNumber() || read.at(i) == u'+' || read.at(i) == u'-' || read.at(i) == u'.')) {
        }
    // The size test must come before read.at(i), which would otherwise read past the end.
    // "ReqTabbedProp_Page.jsp" stops at "_" and counts as relative.
    if (i == 0 || i == read.size() || read.at(i) != u':')
        return true;  // no scheme: an address relative to the page
    const QString scheme = read.left(i).toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

QString LinkRewriter::requirementLinkTarget(const QString& reqBaseUrl, const QString& bookmark, int32_t docKey) {
    // The parameters belong to the query: a fragment of the base follows them.
    const qsizetype fragmentAt = reqBaseUrl.indexOf(u'#');
    const QString beforeFragment = fragmentAt < 0 ? reqBaseUrl : reqBaseUrl.left(fragmentAt);
    const QString fragment = fragmentAt < 0 ? QString() : reqBaseUrl.mid(fragmentAt);
    // Looks only before the fragment: a "?" behind "#" starts no query.
    const QChar separator = beforeFragment.contains(u'?') ? u'&' : u'?';
    return beforeFragment + separator + QStringLiteral("BookMark=") + QString::fromLatin1(QUrl::toPercentEncoding(bookmark)) +
           QStringLiteral("&DocKey=") + QString::number(docKey) + fragment;
}

QString LinkRewriter::requirementLinkAddress(const QString& reqBaseUrl, const QString& bookmark, int32_t docKey) {
    // The browser percent-decodes a javascript: address once before it runs
    // it: "%" is encoded so that the script string holds the target as built.
    QString script = jsStringEscaped(requirementLinkTarget(reqBaseUrl, bookmark, docKey));
    // A quote in the bookmark is %27 in the target and leaves here as %2527. Decoded once it is
    // %27 again; without this step it would become a bare quote and end the string.
    script.replace(u'%', QStringLiteral("%25"));
    return QStringLiteral("javascript:window.location.href='") + script + u'\'';
}

}  // namespace vlwebdoc
