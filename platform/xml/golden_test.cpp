// Documents built as the web tier's streams are built, compared byte for byte
// with golden files; every written file is accepted by xmllint.
#include "xml/document.h"
#include "xml/nodelist.h"

#include "testing/testenvironment.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace xml {
namespace {

// The folder comes from the build as VL_XML_TESTDATA. A file that cannot be opened is recorded as
// a failure and read as empty bytes, so the comparison that follows runs anyway.
QByteArray golden(const char* name) {
    QFile file(QStringLiteral(VL_XML_TESTDATA "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// True only if xmllint starts, ends within 30 seconds, does not crash and exits with 0. The
// options stop it from printing the document and from fetching anything over the network.
bool xmllintAccepts(const QString& path) {
    QProcess lint;
    lint.start(QStringLiteral(VL_XMLLINT), {QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
    return lint.waitForFinished(30000) && lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

// The document's text equals the golden file, save writes the same bytes,
// xmllint accepts the file, and loading and saving it again changes nothing.
void expectGolden(Document& doc, const char* name) {
    const QByteArray expected = golden(name);
    EXPECT_EQ(doc.xml().toUtf8(), expected) << name;
    // The name of the golden file is part of the path, so tests in one process do not overwrite
    // each other's output.
    const QString path = testing_env::processFolder() + QStringLiteral("/saved-") + QString::fromUtf8(name);
    doc.save(path);
    EXPECT_EQ(readFile(path), expected) << name;
    EXPECT_TRUE(xmllintAccepts(path)) << name;
    const com::Ptr<Document> reloaded = com::makeObject<Document>();
    // An assertion in a helper ends only this helper; the calling test goes on.
    ASSERT_TRUE(reloaded->load(path)) << reloaded->parseError()->reason().toStdString();
    // Writing over the file just read is possible because load reads it whole before it returns.
    reloaded->save(path);
    EXPECT_EQ(readFile(path), expected) << name << " after load and save";
}

// Makes an element whose one attribute is called `name`, so pair(doc, "basecount", "1") gives <nvp
// basecount="1"/>. The node has no parent until the caller appends it.
com::Ptr<Node> pair(Document& doc, const char* name, const QString& value) {
    const com::Ptr<Node> nvp = doc.createElement("nvp");
    nvp->setAttribute(QString::fromUtf8(name), value);
    return nvp;
}

// The order of the calls is the order of the attributes in the file, and the comparison is byte
// for byte, so type, key, guid and disp must stay in this order.
com::Ptr<Node> requirement(Document& doc, int key, const char* guid, const QString& disp) {
    const com::Ptr<Node> obj = doc.createElement("obj");
    obj->setAttribute("type", "3");
    obj->setAttribute("key", key);
    obj->setAttribute("guid", guid);
    obj->setAttribute("disp", disp);
    return obj;
}

TEST(Golden, TraceTreePart) {
    const com::Ptr<Document> doc = com::makeObject<Document>();
    // This declaration names no encoding, so save has nothing to rewrite and must give the same
    // bytes as the xml text.
    doc->appendChild(doc->createProcessingInstruction("xml", "version=\"1.0\" standalone=\"yes\""));
    const com::Ptr<Node> root = doc->createElement("vlipos_stream");
    doc->appendChild(root);
    root->appendChild(pair(*doc, "viewtype", "tracetree_traceto"));
    root->appendChild(pair(*doc, "basecount", "1"));
    root->appendChild(pair(*doc, "projcontview", "SRS"));
    root->appendChild(pair(*doc, "projcontreqs", "SRS"));

    const com::Ptr<Node> base = requirement(*doc, 5, "{6B29FC40-CA47-1067-B31D-00DD010662DA}", "SRS-5");
    base->appendChild(pair(*doc, "requirements", "SRS-5"));
    base->appendChild(pair(*doc, "tglvl", "1"));
    // The ampersand must be escaped in the file and be the same single character again after
    // loading.
    base->appendChild(pair(*doc, "name", "Login & logout"));
    // A cleaned text: CR became the six characters "&#10;", a line feed and a
    // tab stay, an escape character (27) cannot be carried and is dropped.
    base->appendChild(pair(*doc, "text", QString::fromUtf16(u"first&#10;\nsecond <b> \"quoted\"\ttab\x1B")));
    // The list order is the order of the children in the golden file.
    for (const auto& [name, value] : {std::pair{"avail", "1"}, {"suspect", "n/a"}, {"type", "Document"}, {"depth", "0"},
                                      {"rtl", "1"}, {"hasRichText", "false"}})
        base->appendChild(pair(*doc, name, QString::fromUtf8(value)));

    // Stands for a trace without a requirement: several values are empty and must still be written
    // as empty attributes. "false" and "False" differ on purpose of the comparison, as values are
    // written exactly as given.
    const com::Ptr<Node> related = requirement(*doc, 6, "{6B29FC40-CA47-1067-B31D-00DD010662DB}", "6");
    for (const auto& [name, value] : {std::pair{"requirements", "6"}, {"tglvl", ""}, {"avail", "0"}, {"suspect", ""},
                                      {"type", "Missing"}, {"depth", "1"}, {"rtl", "1"}, {"hasRichText", "false"},
                                      {"hasMoreTraces", "False"}})
        related->appendChild(pair(*doc, name, QString::fromUtf8(value)));
    base->appendChild(related);  // appended after its sub-tree is complete
    // Appended last, after the four pairs that head the stream.
    root->appendChild(base);
    expectGolden(*doc, "tracetree.xml");
}

TEST(Golden, AttributeMatrix) {
    const com::Ptr<Document> doc = com::makeObject<Document>();
    const com::Ptr<Node> root = doc->createElement("vlipos_stream");  // appended to the document at the end
    // Unlike `pair` above, this puts the name and the value into two fixed attributes: <nvp
    // name="col" value="Owner"/>.
    auto nvp = [&](const char* name, const QString& value) {
        const com::Ptr<Node> e = doc->createElement("nvp");
        e->setAttribute("name", name);
        e->setAttribute("value", value);
        return e;
    };
    root->appendChild(nvp("viewtype", "attrmatrix"));
    const com::Ptr<Node> header = doc->createElement("obj");
    header->setAttribute("type", "hdr");
    header->appendChild(nvp("col", "Priority"));
    header->appendChild(nvp("col", "Owner"));
    root->appendChild(header);
    const com::Ptr<Node> r11 = doc->createElement("obj");
    const com::Ptr<Node> r12 = doc->createElement("obj");
    // Gives both rows their attributes in the same order, before any child is added.
    for (const auto& [obj, key] : {std::pair{r11, 11}, {r12, 12}}) {
        obj->setAttribute("type", "req");
        obj->setAttribute("key", key);
        // The key is written as two hex digits and then raised to upper case: 11 becomes 0B and 12
        // becomes 0C, which fills the last group to twelve digits.
        obj->setAttribute("guid", QStringLiteral("{00000000-0000-0000-0000-0000000000%1}").arg(key, 2, 16, QLatin1Char('0')).toUpper());
    }
    r11->appendChild(nvp("Priority", ""));
    // An e with acute and a euro sign, which take two and three bytes in UTF-8; the golden file
    // holds those bytes.
    r11->appendChild(nvp("Owner", QString::fromUtf16(u"caf\u00E9 \u20AC")));
    r12->appendChild(nvp("Priority", "High"));
    // Both "&" and "<" need escaping inside an attribute value.
    r12->appendChild(nvp("Owner", "J&J <ops>"));
    root->appendChild(r11);
    root->appendChild(r12);
    root->appendChild(r11);  // listed again: moved after 12
    // The tree was complete before it got its document, which must make no difference to the text.
    doc->appendChild(root);
    expectGolden(*doc, "attrmatrix.xml");
}

TEST(Golden, ReportMergeCopiesTheUsersWithoutPasswords) {
    const com::Ptr<Document> users = com::makeObject<Document>();
    ASSERT_TRUE(users->load(QStringLiteral(VL_XML_TESTDATA "/users.xml")));
    const com::Ptr<Document> report = com::makeObject<Document>();
    const com::Ptr<Node> root = report->createElement("ReportData");
    report->appendChild(root);
    const com::Ptr<Node> entry = report->createElement("Report");
    entry->setAttribute("Name", "Users");
    root->appendChild(entry);
    // A deep copy, so the passwords are removed from the copy while the loaded document stays
    // whole.
    const com::Ptr<Node> copy = users->selectSingleNode("Users")->cloneNode(true);
    // The pattern is relative to the copy, which has no parent yet; its User elements are direct
    // children.
    const com::Ptr<NodeList> each = copy->selectNodes("User");
    for (int i = 0; i < each->length(); ++i)
        each->item(i)->removeAttribute("Password");
    // The copy comes from another document's tree and goes into the report as it is, with no
    // import step.
    root->appendChild(copy);
    expectGolden(*report, "merge.xml");
    // Proves the copy was independent: the user with that password is still found in the source.
    EXPECT_EQ(users->selectNodes("Users/User[@Password='secret']")->length(), 1) << "the source keeps its passwords";
}

TEST(Golden, VersionFileWrittenAndReread) {
    const com::Ptr<Document> doc = com::makeObject<Document>();
    doc->setAsync(false);
    const com::Ptr<Node> root = doc->createElement("dunmore");
    const com::Ptr<Node> document = doc->createElement("document");
    const com::Ptr<Node> version = doc->createElement("version");
    version->setText("4");
    const com::Ptr<Node> when = doc->createElement("versiondatetime");
    when->setText("12/27/2026 4:33:00 AM");
    document->appendChild(version);
    document->appendChild(when);
    const com::Ptr<Node> reqs = doc->createElement("reqs");
    // The two hashes cover a negative and a positive number; both are written as decimal text, the
    // first with its sign.
    for (const auto& [key, guid, tag, hash] :
         {std::tuple{1, "{11111111-2222-3333-4444-555555555555}", "SRS1", -1482209201},
          {2, "{11111111-2222-3333-4444-555555555556}", "SRS2", 77}}) {
        const com::Ptr<Node> req = doc->createElement("req");
        req->setAttribute("key", key);
        req->setAttribute("guid", guid);
        req->setAttribute("tag", tag);
        req->setAttribute("hash", hash);
        reqs->appendChild(req);
    }
    // The document element goes in before reqs although both were built earlier; this order
    // decides the file.
    root->appendChild(document);
    root->appendChild(reqs);
    doc->appendChild(root);
    expectGolden(*doc, "version.xml");

    const com::Ptr<Document> check = com::makeObject<Document>();
    // Reads the golden file itself, not the copy saved above, so reading is checked apart from
    // writing.
    ASSERT_TRUE(check->load(QStringLiteral(VL_XML_TESTDATA "/version.xml")));
    // Goes down one level per call, each search starting at the node found before; the next line
    // reaches its nodes with a single path.
    EXPECT_EQ(check->selectSingleNode("dunmore")->selectSingleNode("document")->selectSingleNode("version")->text(), "4");
    // Attribute values come back as text, so the negative hash is compared as a string.
    EXPECT_EQ(check->selectNodes("dunmore/reqs/req")->item(0)->getAttribute("hash").toString(), "-1482209201");
}

TEST(Golden, ACreatedDeclarationIsFollowedByOneLineBreak) {
    const com::Ptr<Document> doc = com::makeObject<Document>();
    doc->appendChild(doc->createProcessingInstruction("xml", "version=\"1.0\" encoding=\"UTF-8\""));
    doc->appendChild(doc->createElement("projects"));
    // The break after the declaration is CR LF and belongs to the output only.
    EXPECT_EQ(doc->xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<projects/>");
    EXPECT_EQ(doc->childNodes()->item(0)->nodeType(), NodeType::ProcessingInstruction);
    // Item 1 is already the element: the line break is not a child node of the document.
    EXPECT_EQ(doc->childNodes()->item(1)->nodeName(), "projects");
}

}  // namespace
}  // namespace xml
