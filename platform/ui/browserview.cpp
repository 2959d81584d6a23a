/*
 * Shows local HTML pages in a text browser. A typed location, a clicked link and a page's own
 * resources all end in readLocal, which refuses what is not a local file; m_location is the base
 * that relative links and resources are resolved against.
 */
#include "ui/browserview.h"

#include <QFile>
#include <QStringDecoder>
#include <QFileInfo>
#include <QTextDocument>

#include <optional>

namespace ui {
namespace {

QUrl localUrl(const QString& location) {
    const QUrl url(location);
    if (url.isLocalFile())
        return url;
    return QUrl::fromLocalFile(QFileInfo(location).absoluteFilePath());
}

// The file's bytes when it is a readable local file of a bounded size.
std::optional<QByteArray> readLocal(const QUrl& url) {
    if (!url.isLocalFile())
        return std::nullopt;
    QFile file(url.toLocalFile());
    // A folder, or a file over the limit, is refused before opening; the bounded read below still
    // holds if the file grows after this check.
    if (!QFileInfo(file).isFile() || file.size() > BrowserView::MaxPageBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(BrowserView::MaxPageBytes);
}

// A page in the encoding its markup declares, else UTF-8.
QString decodePage(const QByteArray& page) {
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(page);
}

}  // namespace

BrowserView::BrowserView(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(false);
    // With link opening off, a click only emits anchorClicked, so the handler below decides; links
    // to other than local files do nothing.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl target = m_location.resolved(link);
        if (target.isLocalFile())
            showPage(target);
    });
}

bool BrowserView::navigate(const QString& location) {
    const QString trimmed = location.trimmed();
    const QUrl url = QUrl(trimmed).scheme().size() > 1 ? QUrl(trimmed) : localUrl(trimmed);
    return showPage(url);
}

QString BrowserView::locationName() const {
    return document()->metaInformation(QTextDocument::DocumentTitle);
}

bool BrowserView::showPage(const QUrl& url) {
    // Set before the HTML, because laying out the page can call loadResource, which resolves
    // against it.
    m_location = url;
    const std::optional<QByteArray> page = readLocal(url);
    if (!page) {
        setHtml(QStringLiteral("<p>The page cannot be displayed: %1</p>")
                    .arg(url.toDisplayString().toHtmlEscaped()));
        return false;
    }
    document()->setBaseUrl(url);
    setHtml(decodePage(*page));
    Q_EMIT navigateComplete(url);
    return true;
}

QVariant BrowserView::loadResource(int type, const QUrl& name) {
    const std::optional<QByteArray> bytes = readLocal(m_location.resolved(name));
    if (!bytes)
        return {};
    // Images need their raw bytes; other resources, such as style sheets, are decoded to text.
    return type == QTextDocument::ImageResource ? QVariant(*bytes) : QVariant(decodePage(*bytes));
}

}  // namespace ui
