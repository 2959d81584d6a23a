/*
 * Small functions return pieces of WordprocessingML that nest into one another, and the fixture
 * writes the finished body to a file, opens it through late-bound calls and reads it back. One
 * word-processor object serves all the files of a test, while `doc` is the file opened last, which
 * the bookmark, link and text helpers read. A test therefore calls open() before any of them.
 */
#pragma once

// Word documents built from body XML for the tests, opened in the word
// processor: the XML pieces and a fixture that writes, opens and reads them.

#include "testing/webdocfixture.h"

#include "latebound.h"

#include "com/activation.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace vlwebdoc::testing {

inline QByteArray paragraph(const QByteArray& bookmark, const QByteArray& runs) {
    return "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"" + bookmark + "\"/>" + runs + "<w:bookmarkEnd w:id=\"1\"/></w:p>";
}
// The text goes in as it is, so a caller has to pass & and < already escaped.
inline QByteArray run(const QByteArray& text) { return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>"; }
inline QByteArray hiddenRun(const QByteArray& text) {
    return "<w:r><w:rPr><w:vanish/></w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
// A table cell must hold at least one paragraph, so empty text still gives an empty w:p.
inline QByteArray cell(const QByteArray& text) { return "<w:tc><w:p>" + (text.isEmpty() ? QByteArray() : run(text)) + "</w:p></w:tc>"; }
// `rows` holds complete w:tr elements; the grid has three columns.
inline QByteArray table(const QByteArray& rows) {
    return "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>" + rows + "</w:tbl>";
}

class WordDocumentTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without the components.
    void SetUp() override { ASSERT_TRUE(registerComponents()); }
    void TearDown() override {
        // Still null when the test opened nothing. The argument false quits without saving
        // changes.
        if (word)
            call(word, "Quit", false);
    }
    ObjectPtr open(const QByteArray& body, bool numbering = false) {
        // The counter gives each file a name of its own, "case1.docx" first, so an earlier file
        // that is still open is not overwritten.
        const QString path = folders.publish() + QStringLiteral("/case%1.docx").arg(++m_files);
        writeDocx(path, body, numbering);
        word = word ? word : com::createObject(u"word.application");
        doc = call(object(word, "Documents"), "Open", path).toObject();
        return doc;
    }
    ObjectPtr bookmarkRange(const char* name) { return object(call(object(doc, "Bookmarks"), "Item", QString::fromLatin1(name)).toObject(), "Range"); }
    QString text(const ObjectPtr& range) { return get(range, "Text").toString(); }
    QStringList links() {
        QStringList out;
        const ObjectPtr hyperlinks = object(doc, "Hyperlinks");
        // The collection counts from 1, so the last index is Count itself.
        for (int32_t i = 1; i <= get(hyperlinks, "Count").toLong(); ++i)
            out << text(object(call(hyperlinks, "Item", i).toObject(), "Range"));
        return out;
    }
    QString documentText() { return text(call(doc, "Range").toObject()); }

    ServiceFolders folders;
    ObjectPtr word, doc;
    int m_files = 0;
};

}  // namespace vlwebdoc::testing
