/*
 * Drives a RichTextBox on a shown form through loadFile, appendLine and typed keys, checking the
 * text and the caret after each step. Texts are expected back with CR LF line breaks, and the
 * caret is counted in that form, so a break takes two positions. Refusals are compared by error
 * number.
 */
#include "ui/controlerror.h"
#include "ui/form.h"
#include "ui/richtextbox.h"
#include "ui/testing/harness.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using ui::RichTextBox;
using ui::testing::Harness;

// Gives 0 when f raises nothing, so a refusal that fails to happen shows up as a wrong number.
// Exceptions other than ControlError pass through.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const ui::ControlError& e) {
        return e.number();
    }
    return 0;
}

class RichTextBoxTest : public ::testing::Test {
protected:
    RichTextBoxTest() : form(QStringLiteral("frmWizard"), harness.services()) {
        form.setDesignSize(6000, 4000);
        box = form.add<RichTextBox>(QStringLiteral("txtResults"), {120, 120, 5700, 3700});
        form.showModeless();
    }

    QString write(const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // The form is built with the harness's services, so the harness must be declared first; it is
    // then also destroyed after the form.
    Harness harness;
    ui::Form form;
    RichTextBox* box;
    QTemporaryDir folder;
};

TEST_F(RichTextBoxTest, LoadFileReadsTextAndRefusesWhatItCannotShow) {
    box->loadFile(write(QStringLiteral("results.txt"), "Imported 3 requirements\r\nImported 2 traces\n"));
    // The lone LF that ends the file reads back as CR LF.
    EXPECT_EQ(box->text(), QStringLiteral("Imported 3 requirements\r\nImported 2 traces\r\n"));
    const struct {
        const char* what;
        QString path;
        int error;
    } refusals[] = {
        {"missing", folder.filePath(QStringLiteral("missing.txt")), 53},
        {"a folder", folder.path(), 53},
        {"rich text", write(QStringLiteral("results.rtf"), "{\\rtf1\\ansi Imported}"), 321},
    };
    for (const auto& r : refusals)
        EXPECT_EQ(errorNumber([&] { box->loadFile(r.path); }), r.error) << r.what;
    EXPECT_EQ(box->text(), QStringLiteral("Imported 3 requirements\r\nImported 2 traces\r\n"));  // unchanged
}

TEST_F(RichTextBoxTest, AppendLineAddsALineAtTheEndWithTheCaretAfterIt) {
    const struct {
        const char* before;
        const char* line;
        const char* after;
    } cases[] = {{"", "first", "first"},
                 {"first", "second", "first\r\nsecond"},
                 {"a\r\nb", "\tc\r\nd", "a\r\nb\r\n\tc\r\nd"},
                 {"a", "", "a\r\n"}};
    // The caret is put at the start first, so the line must go to the end of the text whatever the
    // caret's place. An empty text gets no break before the line, but an empty line still adds
    // one: "a" becomes "a\r\n".
    for (const auto& c : cases) {
        box->setText(QString::fromUtf8(c.before));
        box->setSelStart(0);
        box->appendLine(QString::fromUtf8(c.line));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.after)) << c.before << "+" << c.line;
        EXPECT_EQ(box->selStart(), int(box->text().size())) << c.before << "+" << c.line;
    }
}

TEST_F(RichTextBoxTest, SelStartCountsALineBreakAsTwoAndTypingGoesThere) {
    box->setText(QStringLiteral("ab\r\ncd"));
    // The text counts six positions. Position 3 lies between CR and LF and reads back as 2, the
    // start of the break; 60 is past the end and reads back as 6. Only a negative position is
    // refused.
    const struct {
        int set;
        int readBack;
    } cases[] = {{0, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 5}, {6, 6}, {60, 6}};
    for (const auto& c : cases) {
        box->setSelStart(c.set);
        EXPECT_EQ(box->selStart(), c.readBack) << c.set;
    }
    EXPECT_EQ(errorNumber([&] { box->setSelStart(-1); }), ui::ControlError::InvalidPropertyValue);

    box->setSelStart(5);  // the last character, as a results log places the caret
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("X"));
    EXPECT_EQ(box->text(), QStringLiteral("ab\r\ncXd"));
    EXPECT_EQ(box->selStart(), 6);
    // Locked stops typing: the Y leaves the text as it was.
    box->setLocked(true);
    QTest::keyClicks(box, QStringLiteral("Y"));
    EXPECT_EQ(box->text(), QStringLiteral("ab\r\ncXd"));
}

}  // namespace
