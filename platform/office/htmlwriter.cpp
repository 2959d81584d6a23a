/*
 * Turns a document into one HTML page plus picture files. walkBody goes through the body and calls
 * HtmlBody's events in document order; these append markup to one buffer and collect the pictures
 * in a list. filteredHtml puts the head and the closing tags around that buffer, and
 * writeFilteredHtml stores the pictures and then the page.
 */
#include "office/htmlwriter.h"

#include "office/bodywalker_p.h"
#include "office/worderrors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace office {

namespace {

// The result is pure ASCII, which the us-ascii charset in the page's head relies on: U+00E9
// becomes &#233;. A tab turns into a space and other control characters are dropped, so line
// breaks must be handled before calling this.
QByteArray escapeHtml(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is joined into one code point, since each half alone would give its
        // own, invalid reference: U+1F600 comes out as &#128512;.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\t')
            out += ' ';
        else if (c < 0x20)
            continue;
        else if (c < 0x80)
            out += char(c);
        else
            out += "&#" + QByteArray::number(uint32_t(c)) + ';';
    }
    return out;
}

// Keeps references to the content and, through m_link, to a field in it, so the content must
// outlive this object. The picture list belongs to the caller and must not be null once an inline
// picture is met.
class HtmlBody final : public BodyEvents {
public:
    HtmlBody(const DocumentContent& content, QString folder, bool upper,
             std::vector<std::pair<QString, QByteArray>>* pictures)
        : m_content(content), m_folder(std::move(folder)), m_upper(upper), m_pictures(pictures) {}
    QByteArray out;

    void blockAnchor(const Anchor&) override {}
    // A link may run over several paragraphs, but an a element must not span p elements. So
    // endParagraph closes the open link and this opens it again in the next paragraph.
    void beginParagraph(const CharFormat&) override {
        out += tag("<p>");
        if (m_link)
            openLink(*m_link);
    }
    void endParagraph() override {
        if (m_link)
            out += tag("</a>");
        out += tag("</p>\n");
    }
    void beginTable(const Table&) override { out += tag("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">\n"); }
    void beginRow(const Table&, size_t) override { out += tag("<tr>"); }
    void beginCell(const TableCell&) override { out += tag("<td>"); }
    void endCell() override { out += tag("</td>"); }
    void endRow() override { out += tag("</tr>\n"); }
    void endTable() override { out += tag("</table>\n"); }
    // Anchors cannot be nested in HTML, so inside an open link the bookmark becomes a span with an
    // id.
    void bookmarkStart(const Bookmark& b) override {
        if (m_link)
            out += tag("<span id=\"") + escapeHtml(b.name) + "\">" + tag("</span>");
        else
            out += tag("<a name=\"") + escapeHtml(b.name) + "\">" + tag("</a>");
    }
    void bookmarkEnd(const Bookmark&) override {}
    // With hyperlinks inside each other just the outermost gives a link. fieldEnd compares
    // addresses, so it must get the same Field object as fieldStart for the link to be closed.
    void fieldStart(const Field& f) override {
        if (!f.hyperlink || m_link)
            return;
        m_link = &f;
        openLink(f);
    }
    void fieldEnd(const Field& f) override {
        if (m_link != &f)
            return;
        out += tag("</a>");
        m_link = nullptr;
    }
    void inlineAnchor(const Anchor& a) override {
        if (a.kind != AnchorKind::InlinePicture || a.imagePart.isEmpty())
            return;
        const Part* image = m_content.part(a.imagePart);
        if (!image)
            return;
        // The picture's own format by its extension, letters and digits only.
        QString extension = QFileInfo(a.imagePart).suffix().toLower();
        extension.removeIf([](QChar c) { return !(c.isLetterOrNumber() && c.unicode() < 0x80); });
        // The number is taken before the picture is added, so the first is image001. The same part
        // shown twice is stored twice, under two names.
        const QString file = QStringLiteral("image%1.%2")
                                 .arg(m_pictures->size() + 1, 3, 10, QLatin1Char('0'))
                                 .arg(extension.isEmpty() ? QStringLiteral("bin") : extension);
        m_pictures->push_back({file, image->data});
        out += tag("<img src=\"") + escapeHtml(QString(m_folder + QLatin1Char('/') + file)) + "\">";
    }
    void text(QStringView text, const CharFormat& f) override {
        QByteArray open, close;
        QByteArray style;
        if (f.hidden)
            style += "display:none;";
        if (f.smallCaps)
            style += "font-variant:small-caps;";
        if (f.color != kColorAutomatic) {
            const uint32_t bgr = uint32_t(f.color);
            // The colour holds red in its lowest byte, HTML wants it first: 0x0000FF becomes
            // ff0000. Padding to six digits keeps leading zeros, as in 00ff00.
            const uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
            style += "color:#" + QByteArray::number(rgb, 16).rightJustified(6, '0') + ";";
        }
        if (f.underline == 3)
            style += "text-decoration:underline double;";
        else if (f.underline != 0)
            style += "text-decoration:underline;";
        if (!style.isEmpty()) {
            open = tag("<span style=\"") + style + "\">";
            close = tag("</span>");
        }
        out += open;
        qsizetype from = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            // Each break character ends a piece and becomes a br. The split comes before
            // escapeHtml, which would drop these characters.
            if (c == 11 || c == '\n' || c == 12) {
                out += escapeHtml(text.mid(from, i - from)) + tag("<br>");
                from = i + 1;
            }
        }
        out += escapeHtml(text.mid(from)) + close;
    }

private:
    // An empty address with a subaddress gives "#name", a link within the page.
    void openLink(const Field& f) {
        QString href = f.address;
        if (!f.subAddress.isEmpty())
            href += QLatin1Char('#') + f.subAddress;
        out += tag("<a href=\"") + escapeHtml(href) + "\"";
        if (!f.screenTip.isEmpty())
            out += tag(" title=\"") + escapeHtml(f.screenTip) + "\"";
        if (!f.target.isEmpty())
            out += tag(" target=\"") + escapeHtml(f.target) + "\"";
        out += ">";
    }
    // Markup of ours, in upper case for the old converter (names only: the
    // quoted values pass through escapeHtml, not here).
    QByteArray tag(const char* markup) const {
        QByteArray t(markup);
        if (!m_upper)
            return t;
        // Each call starts outside quotes and leaves quoted text alone. An opening such as <a
        // href=" becomes <A HREF=", and the value and its closing quote are added by the caller
        // without passing through here.
        bool inQuote = false;
        for (char& c : t) {
            if (c == '"')
                inQuote = !inQuote;
            else if (!inQuote)
                c = char(std::toupper(static_cast<unsigned char>(c)));
        }
        return t;
    }

    const DocumentContent& m_content;
    QString m_folder;
    bool m_upper;
    std::vector<std::pair<QString, QByteArray>>* m_pictures;
    // The outermost hyperlink field now open, or null.
    const Field* m_link = nullptr;
};

}  // namespace

QByteArray filteredHtml(const DocumentContent& content, const QString& folder, bool upper,
                        std::vector<std::pair<QString, QByteArray>>* pictures) {
    HtmlBody body(content, folder, upper, pictures);
    walkBody(*content.body, body);
    const char* head = upper ? "<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=us-ascii\">\n"
                               "</HEAD>\n<BODY>\n"
                             : "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=us-ascii\">\n"
                               "</head>\n<body>\n";
    return QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n") + head + body.out +
           (upper ? "</BODY>\n</HTML>\n" : "</body>\n</html>\n");
}

void writeFilteredHtml(const DocumentContent& content, const QString& path, bool upper) {
    const QFileInfo info(path);
    // Only the last extension is cut off: a.b.htm gives a.b_files.
    const QString folderName = info.completeBaseName() + QStringLiteral("_files");
    std::vector<std::pair<QString, QByteArray>> pictures;
    const QByteArray html = filteredHtml(content, folderName, upper, &pictures);
    QDir folder(info.dir().filePath(folderName));
    if (!pictures.empty() && !folder.mkpath(QStringLiteral(".")))
        raiseWordError(kErrCannotSave, QStringLiteral("The folder %1 could not be made.").arg(folder.path()));
    // Pictures go first, so a failure here raises before the page at path is replaced. QSaveFile
    // writes to a temporary file that takes the final name at commit, so a failed write leaves no
    // half-written file under that name.
    for (const auto& [name, bytes] : pictures) {
        QSaveFile picture(folder.filePath(name));
        if (!picture.open(QIODevice::WriteOnly) || picture.write(bytes) != bytes.size() || !picture.commit())
            raiseWordError(kErrCannotSave, QStringLiteral("The picture %1 could not be written.").arg(name));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.commit())
        raiseWordError(kErrCannotSave, QStringLiteral("The page %1 could not be written.").arg(path));
}

}  // namespace office
