/*
 * Drives a browser view on a shown form against two small pages written to a temporary folder. The
 * fixture writes both pages before a test runs; a test then navigates or clicks a link and reads
 * back the location, title and text. Failed navigation is checked by its false result and by the
 * notice shown in place of the page.
 */
#include "ui/browserview.h"
#include "ui/form.h"
#include "ui/testing/harness.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using ui::BrowserView;
using ui::testing::Harness;

// A failed assertion leaves only this helper; the fixture's constructor carries on.
void write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

class BrowserViewTest : public ::testing::Test {
protected:
    BrowserViewTest() : form(QStringLiteral("frmWizard"), harness.services()) {
        form.setDesignSize(6000, 4000);
        view = form.add<BrowserView>(QStringLiteral("webReview"), {120, 120, 5700, 3700});
        write(folder.filePath(QStringLiteral("review.html")),
              "<html><head><title>Review</title></head><body><h1>Review</h1>"
              "<p><a href=\"details.html\">Details</a> <a href=\"https://example.invalid/\">Outside</a></p></body></html>");
        // The bytes fc and df are ü and ß in the declared encoding but not valid UTF-8, so the
        // text comes out right only if the declaration is honoured. The literal is split because
        // the following "e" would otherwise be read as another hex digit.
        write(folder.filePath(QStringLiteral("details.html")),
              "<html><head><meta charset=\"iso-8859-1\"></head><body><p>Gr\xfc\xdf" "e</p></body></html>");
        form.showModeless();
    }

    // Clicks the link with that text as a user would.
    void clickLink(const QString& text) {
        const QTextCursor found = view->document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(view->document());
        // One position past the start lies between the link's first two letters, so the click
        // lands on the link and not at its edge.
        inside.setPosition(found.selectionStart() + 1);
        const QPoint at = view->cursorRect(inside).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // The harness must be declared before the form, which is built from its services and destroyed
    // first.
    Harness harness;
    ui::Form form;
    BrowserView* view;
    QTemporaryDir folder;
};

TEST_F(BrowserViewTest, NavigateShowsALocalPageAndALinkToAnotherOneIsFollowed) {
    QSignalSpy completed(view, &BrowserView::navigateComplete);
    ASSERT_TRUE(view->navigate(folder.filePath(QStringLiteral("review.html"))));
    EXPECT_EQ(view->locationUrl(), QUrl::fromLocalFile(folder.filePath(QStringLiteral("review.html"))));
    EXPECT_EQ(view->locationName(), QStringLiteral("Review"));
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Details")));
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_EQ(completed.count(), 1);

    clickLink(QStringLiteral("Outside"));
    EXPECT_EQ(view->locationUrl().fileName(), QStringLiteral("review.html"));  // not opened
    clickLink(QStringLiteral("Details"));
    EXPECT_TRUE(harness.waitFor([&] { return view->locationUrl().fileName() == QStringLiteral("details.html"); }));
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Gr\u00fc\u00dfe")));  // its declared encoding
}

TEST_F(BrowserViewTest, APageThatCannotBeReadShowsANotice) {
    // A missing file, a remote address, and the temporary folder itself.
    const struct {
        const char* location;
    } cases[] = {{"missing.html"}, {"https://example.invalid/page.html"}, {"."}};
    for (const auto& c : cases) {
        const QString location = QString::fromUtf8(c.location);
        EXPECT_FALSE(view->navigate(location.contains(QLatin1Char(':')) ? location : folder.filePath(location))) << c.location;
        EXPECT_TRUE(view->toPlainText().startsWith(QStringLiteral("The page cannot be displayed"))) << c.location;
    }
    // The same view still works after the failures, here with a file URL instead of a path.
    EXPECT_TRUE(view->navigate(QUrl::fromLocalFile(folder.filePath(QStringLiteral("review.html"))).toString()));
}

}  // namespace
