#pragma once

#include <QTextBrowser>
#include <QUrl>

namespace ui {

// A read-only view of local HTML pages (the web browser control as the
// programs use it: Navigate to a page they wrote). A link to another local
// file is followed; links elsewhere are not opened, and pages load no
// remote resources. A page that cannot be read shows a short notice.
class BrowserView : public QTextBrowser {
    Q_OBJECT
    Q_CLASSINFO("VbType", "WebBrowser")
public:
    // Pages larger than this are not read.
    static constexpr qint64 MaxPageBytes = 16 * 1024 * 1024;

    explicit BrowserView(QWidget* parent = nullptr);

    // A local path or a file URL. False when the page could not be shown.
    bool navigate(const QString& location);
    // The page shown, empty before the first navigation.
    QUrl locationUrl() const { return m_location; }
    QString locationName() const;

Q_SIGNALS:
    void navigateComplete(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    bool showPage(const QUrl& url);

    QUrl m_location;
};

}  // namespace ui
