/*
 * Pins down how settings are addressed by position and how their texts become numbers and flags.
 * Small documents are parsed from literals, and the cases keep apart the reads that end quietly
 * with an empty result and those that raise. The last test saves a new document to a temporary
 * folder and reads back its first line.
 */
#include "notification/shared/xmlpositions.h"

#include "com/error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace notification {
namespace {

// A parse failure is recorded with its text and the document still returned, because a fatal
// assertion cannot stand in a function that returns a value.
com::Ptr<xml::Document> parsed(const char* text) {
    auto document = com::makeObject<xml::Document>();
    EXPECT_TRUE(document->loadXML(QString::fromUtf8(text))) << text;
    return document;
}

TEST(XmlPositions, RootIsTheSecondNodeOfTheDocument) {
    auto declared = parsed("<?xml version=\"1.0\"?>\n<r><a/></r>");
    ASSERT_TRUE(rootNode(*declared));
    EXPECT_EQ(rootNode(*declared)->nodeName(), "r");
    // With no declaration the document has a single child, so position 1 is past the end.
    EXPECT_FALSE(rootNode(*parsed("<r/>")));
    auto commented = parsed("<?xml version=\"1.0\"?><!--c--><r/>");
    EXPECT_EQ(rootNode(*commented)->nodeType(), xml::NodeType::Comment);
}

TEST(XmlPositions, ComposedReadsByPosition) {
    auto document = parsed("<?xml version=\"1.0\"?>\n<r>\n  <a x=\"7\" y=\"12abc\" z=\"\"/>\n  <b>42</b>\n  "
                           "<c f1=\"True\" f2=\"true\" f3=\"1\" f4=\"-1\" f5=\"abc\" f6=\"0\" f7=\"False\"/>\n</r>");
    const NodePtr root = rootNode(*document);
    ASSERT_TRUE(root);
    // The line breaks and indentation are not children, which leaves a, b and c at 0, 1 and 2.
    EXPECT_EQ(root->children().size(), 3u);
    EXPECT_FALSE(childNode(*root, 3));

    EXPECT_EQ(childAttributeValue(root.get(), 0, 0, false), "7");
    EXPECT_EQ(childAttributeValue(root.get(), 0, 1, true), "0");
    EXPECT_EQ(childAttributeValue(root.get(), 0, 2, true), "0");
    EXPECT_EQ(childAttributeValue(root.get(), 0, 0, true), "7");
    EXPECT_EQ(childAttributeValue(root.get(), 9, 0, false), "");
    EXPECT_EQ(childAttributeValue(nullptr, 0, 0, false), "");
    // The element a has attributes 0 to 2; position 3 raises, although the missing child 9 above
    // gives just an empty text.
    EXPECT_THROW(childAttributeValue(root.get(), 0, 3, false), com::Error);

    EXPECT_EQ(childText(root.get(), 1, true), "42");
    EXPECT_EQ(childText(root.get(), 0, false), "0");
    EXPECT_EQ(childText(root.get(), 7, true), "");

    for (const char* name : {"f1", "f2", "f3", "f4"})
        EXPECT_TRUE(childAttributeFlag(root.get(), 2, name)) << name;
    for (const char* name : {"f5", "f6", "f7", "missing"})
        EXPECT_FALSE(childAttributeFlag(root.get(), 2, name)) << name;
    // The element b has no f1, and the error of the named read turns into false.
    EXPECT_FALSE(childAttributeFlag(root.get(), 1, "f1"));

    EXPECT_EQ(childAttributeNode(root.get(), 0, 1)->value(), "12abc");
    EXPECT_FALSE(childAttributeNode(root.get(), 0, 5));
    // The document node is no element, so even position 0 raises.
    EXPECT_THROW(attributeValue(*document, 0, false), com::Error);
}

TEST(XmlPositions, NumbersAndWholeNumbers) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const struct {
        const char* text;
        bool whole;
        int32_t value;
    } cases[] = {
        {"15", true, 15},     {"-7", true, -7},   {"0", true, 0},   {"015", false, 15}, {"+15", false, 15},
        {"15.0", false, 15},  {"2.5", false, 2},  {"3.5", false, 4}, {" 15", false, 15}, {"", false, 0},
        {"1e2", true, 100},   {"abc", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isWholeNumber(QString::fromUtf8(c.text)), c.whole) << c.text;
        EXPECT_EQ(toLong(QString::fromUtf8(c.text)), c.value) << c.text;
    }
    // On overflow the two differ: the test for a whole number answers false, the conversion
    // raises.
    EXPECT_FALSE(isWholeNumber("99999999999"));
    EXPECT_THROW(toLong("99999999999"), com::Error);
}

TEST(XmlPositions, NewDocumentsStartWithTheDeclaration) {
    auto document = newSettingsDocument();
    document->appendChild(document->createElement("root"));
    QTemporaryDir dir;
    const QString path = dir.filePath("new.xml");
    document->save(com::Variant(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readLine().trimmed(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_TRUE(fileExists(path));
    EXPECT_FALSE(fileExists(dir.path()));
    EXPECT_FALSE(fileExists(dir.filePath("none.xml")));
}

}  // namespace
}  // namespace notification
