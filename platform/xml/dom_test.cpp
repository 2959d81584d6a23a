/*
 * Checks the DOM through the text it serializes to, the positions of its children and the errors
 * it raises. Most tests either parse a short text with `loaded` or build a tree from create calls,
 * edit it and compare the resulting xml. The pool tests also compare a pooled document with a
 * plain one and then release it while some nodes are still held. The last test reaches the same
 * class through its registered ids and calls its members by name.
 */
#include "xml/document.h"
#include "xml/namednodemap.h"
#include "xml/nodelist.h"

#include "testing/regsvr.h"

#include "com/activation.h"
#include "testing/errornumber.h"

#include <gmock/gmock.h>

namespace xml {
namespace {

using testing_env::errorNumberOf;

// A parse failure is recorded with its reason, but the document is still returned, empty, so the
// calling test runs on.
com::Ptr<Document> loaded(const char* text) {
    com::Ptr<Document> doc = com::makeObject<Document>();
    EXPECT_TRUE(doc->loadXML(QString::fromUtf8(text))) << doc->parseError()->reason().toStdString();
    return doc;
}

TEST(Dom, ChildPositionsAfterLoad) {
    // The declaration is child 0; blank text between elements does not count;
    // comments, instructions and texts with content do.
    struct Case {
        const char* document;
        int children;
        // DOM node type numbers: 1 is an element, 7 a processing instruction, 8 a comment.
        std::vector<int> types;  // of the document's children
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root/>", 2, {7, 1}},
        {"<root/>", 1, {1}},
        {"<?xml version=\"1.0\"?>\n<!-- settings -->\n<root/>", 3, {7, 8, 1}},
        {"<?xml version=\"1.0\"?><?style x?><root/>", 3, {7, 7, 1}},
    };
    for (const Case& c : cases) {
        const com::Ptr<Document> doc = loaded(c.document);
        const com::Ptr<NodeList> children = doc->childNodes();
        ASSERT_EQ(children->length(), c.children) << c.document;
        // Types are compared as numbers because callers by name see the numbers. In the first case
        // the line break after the declaration adds no child: 7, then 1.
        for (int i = 0; i < c.children; ++i)
            EXPECT_EQ(int(children->item(i)->nodeType()), c.types[size_t(i)]) << c.document << " child " << i;
        EXPECT_FALSE(children->item(c.children)) << "past the end is Nothing";
    }

    const com::Ptr<Document> doc = loaded("<?xml version=\"1.0\"?>\n<projects>\n  <p key=\"1\">  </p>\n  <!--x-->\n  "
                                          "<p key=\"2\">two <b>bold</b></p>\n</projects>");
    EXPECT_EQ(doc->firstChild()->nodeName(), "xml");
    // The declaration's value is its raw text after the target, not split into attributes.
    EXPECT_EQ(doc->firstChild()->value(), "version=\"1.0\"");
    // Item 0 is the declaration, so the root element is item 1.
    const com::Ptr<Node> root = doc->childNodes()->item(1);
    // The two p elements and the comment; the blank text between them is gone.
    ASSERT_EQ(root->children().size(), 3u);
    EXPECT_FALSE(root->children()[0]->hasChildNodes());  // its blank text was dropped
    EXPECT_EQ(root->children()[1]->nodeType(), NodeType::Comment);
    EXPECT_EQ(root->children()[2]->text(), "two bold");
    // The text of the root joins the texts below it, "two " and "bold"; the comment's x is not
    // part of it.
    EXPECT_EQ(root->text(), "two bold");
}

TEST(Dom, PreserveWhiteSpaceKeepsBlankText) {
    const com::Ptr<Document> doc = com::makeObject<Document>();
    // Must be set before loading, as the flag is read while parsing. With the default, the same
    // text would give one child instead of three.
    doc->setPreserveWhiteSpace(true);
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<a> <b/> </a>")));
    EXPECT_EQ(doc->documentElement()->children().size(), 3u);
}

TEST(Dom, AttributesByPositionAndExactName) {
    const com::Ptr<Document> doc = loaded("<e b=\"2\" a=\"1\" C=\"3\"/>");
    const com::Ptr<NamedNodeMap> attributes = doc->documentElement()->attributes();
    ASSERT_EQ(attributes->length(), 3);
    // Attributes stand in the order they were written, not sorted: b, a, C.
    EXPECT_EQ(attributes->item(0)->nodeName(), "b");
    EXPECT_EQ(attributes->item(2)->text(), "3");
    EXPECT_FALSE(attributes->item(3));
    EXPECT_TRUE(attributes->getNamedItem("C"));
    // Names are case sensitive: only "C" exists.
    EXPECT_FALSE(attributes->getNamedItem("c"));
    // A missing attribute reads as a Null variant, which differs from an attribute holding an
    // empty text.
    EXPECT_TRUE(doc->documentElement()->getAttribute("missing").isNull());
    EXPECT_FALSE(doc->attributes()) << "the document has no attribute map";

    // Changing a value keeps its place, a new name goes to the end: b, a, C becomes b, a, C, z,
    // and then a is removed. The number 20 is stored as the text "20".
    doc->documentElement()->setAttribute("b", 20);  // in place
    doc->documentElement()->setAttribute("z", "new");
    doc->documentElement()->removeAttribute("a");
    EXPECT_EQ(doc->xml(), "<e b=\"20\" C=\"3\" z=\"new\"/>");
}

TEST(Dom, AppendingANodeThatHasAParentMovesIt) {
    const com::Ptr<Document> doc = com::makeObject<Document>();
    const com::Ptr<Node> root = doc->createElement("vlipos_stream");
    const com::Ptr<Node> a = doc->createElement("obj");
    a->setAttribute("key", "1");
    const com::Ptr<Node> b = doc->createElement("obj");
    b->setAttribute("key", "2");
    root->appendChild(a);
    root->appendChild(b);
    // The children go from a, b to b, a: a node has one parent and one place, so appending it
    // again first takes it out.
    root->appendChild(a);  // the key listed twice: the object stands once, at the later place
    doc->appendChild(root);
    EXPECT_EQ(doc->xml(), "<vlipos_stream><obj key=\"2\"/><obj key=\"1\"/></vlipos_stream>");

    const com::Ptr<Node> other = doc->createElement("other");
    // b leaves root for other without an explicit removeChild.
    other->appendChild(b);
    EXPECT_EQ(root->children().size(), 1u);
    EXPECT_EQ(b->parentNode(), other);

    // root contains a, so this would close a cycle in the tree.
    EXPECT_NE(errorNumberOf([&] { a->appendChild(root); }), 0) << "into its own descendant";
    EXPECT_NE(errorNumberOf([&] { doc->appendChild(other); }), 0) << "a second top-level element";
    EXPECT_NE(errorNumberOf([&] { root->removeChild(other); }), 0) << "not a child";
}

TEST(Dom, InsertBeforeRemoveAndReplace) {
    const com::Ptr<Document> doc = loaded("<r><a/><c/></r>");
    const com::Ptr<Node> r = doc->documentElement();
    // Position 1 is c at this point, so b lands between a and c.
    r->insertBefore(doc->createElement("b"), com::Variant(r->children()[1]));
    // A null reference node means the end of the list.
    r->insertBefore(doc->createElement("d"), com::Variant::null());
    EXPECT_EQ(r->xml(), "<r><a/><b/><c/><d/></r>");
    r->replaceChild(doc->createTextNode("x"), r->children()[0]);
    // Removes d. The text x has taken the place of a, which leaves x, b, c.
    r->removeChild(r->lastChild());
    EXPECT_EQ(r->xml(), "<r>x<b/><c/></r>");
    EXPECT_EQ(r->children()[1]->previousSibling()->text(), "x");
    EXPECT_EQ(r->children()[1]->nextSibling()->nodeName(), "c");
}

TEST(Dom, ChildListEditsAcrossTheFirstAndLaterChildren) {
    // A node's first child is held in place, more on the heap: edits that cross over.
    const com::Ptr<Document> doc = com::makeObject<Document>();
    const com::Ptr<Node> r = doc->createElement("r");
    // Inserts a new element before the child at position `before`, or at the end when it is
    // negative.
    const auto add = [&](const char* name, int before) {
        r->insertBefore(doc->createElement(name), before < 0 ? com::Variant::null() : com::Variant(r->children()[size_t(before)]));
    };
    const auto remove = [&](int at) { r->removeChild(r->children()[size_t(at)]); };
    add("a", -1);
    EXPECT_EQ(r->xml(), "<r><a/></r>");
    // Inserting before the only child moves a out of the first place.
    add("b", 0);
    EXPECT_EQ(r->xml(), "<r><b/><a/></r>");
    remove(0);
    // After the first removal a has moved to position 0, so this second one empties the list.
    remove(0);
    EXPECT_EQ(r->xml(), "<r/>");
    EXPECT_FALSE(r->firstChild());
    const char* const names[] = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};
    for (const char* name : names)
        add(name, -1);
    // c0 to c4 stand before m. Removing the first and the last child then leaves 10 + 1 - 2 = 9
    // children, with m at position 4.
    add("m", 5);
    remove(0);
    remove(int(r->children().size()) - 1);
    EXPECT_EQ(r->xml(), "<r><c1/><c2/><c3/><c4/><m/><c5/><c6/><c7/><c8/></r>");
    // The list is not a snapshot: it is taken once, and the replacement and setText below must
    // show through it.
    const com::Ptr<NodeList> live = r->childNodes();
    EXPECT_EQ(live->length(), 9);
    r->replaceChild(doc->createTextNode("t"), r->children()[4]);
    EXPECT_EQ(live->item(4)->text(), "t");
    EXPECT_EQ(live->item(4)->nextSibling()->nodeName(), "c5");
    // Sets the text by putting a single text node in place of all nine children.
    r->setText("one");
    EXPECT_EQ(live->length(), 1);
    EXPECT_EQ(r->xml(), "<r>one</r>");
}

TEST(Dom, NodesOfAPooledDocumentOutliveIt) {
    // The writers' documents cut their nodes from a pool; what a caller keeps stays usable.
    const auto build = [](const com::Ptr<Document>& doc) {
        doc->appendNewChild(NodeType::ProcessingInstruction, "xml", "version=\"1.0\"");
        Node& root = doc->appendNewChild(NodeType::Element, "PROJECT");
        root.appendParsedAttribute("GUID", "{G}");
        for (int i = 0; i < 2000; ++i)  // several blocks
            root.appendNewChild(NodeType::Element, "Req").appendNewChild(NodeType::Text, {}, QString::number(i));
        // The counted pointer keeps root alive after the document has been released.
        return com::Ptr<Node>(&root);
    };
    const com::Ptr<Document> plain = com::makeObject<Document>();
    build(plain);
    com::Ptr<Document> pooled = Document::withNodePool();
    com::Ptr<Node> root = build(pooled);
    // The pool must not show in the result: same text, same bytes.
    EXPECT_EQ(pooled->xml(), plain->xml());
    EXPECT_EQ(pooled->savedBytes(), plain->savedBytes());

    // Picked before the removal below shifts the positions, so child 1999 holds the text "1999"
    // and child 7 the text "7".
    const com::Ptr<Node> kept = root->children()[1999];
    const com::Ptr<Node> attribute = root->getAttributeNode("GUID");
    const com::Ptr<Node> text = root->children()[7]->firstChild();
    // A pooled tree can still be edited with the ordinary calls before it is released.
    root->setAttribute("Added", "x");
    root->removeChild(root->children()[0]);
    pooled.reset();
    // With the document and root both released, the three held nodes are on their own and must
    // have lost their parents.
    root.reset();
    EXPECT_FALSE(kept->parentNode());
    EXPECT_EQ(kept->xml(), "<Req>1999</Req>");
    EXPECT_EQ(attribute->text(), "{G}");
    EXPECT_FALSE(attribute->parentNode());
    EXPECT_EQ(text->text(), "7");
    const com::Ptr<Document> other = com::makeObject<Document>();
    other->appendChild(kept);
    // The node now has two texts, "1999" and "7", which are written without a gap as 19997.
    kept->appendChild(text);
    EXPECT_EQ(other->xml(), "<Req>19997</Req>");
}

TEST(Dom, APooledTreeFreedWholeReleasesWhatItTookFromElsewhere) {
    // A pooled tree that nothing else holds is freed at once; the nodes it took from the heap
    // are released, and one held elsewhere stays usable.
    com::Ptr<Document> pooled = Document::withNodePool();
    // A plain reference, not a counted one: it holds nothing, so it must not be used after
    // pooled.reset() below.
    Node& root = pooled->appendNewChild(NodeType::Element, "PROJECT");
    for (int i = 0; i < 3000; ++i) {
        Node& req = root.appendNewChild(NodeType::Element, "Req");
        req.appendParsedAttribute("n", QString::number(i));
        req.appendNewChild(NodeType::Text, {}, QStringLiteral("text %1").arg(i));
    }
    // The create calls make nodes on the heap even for a pooled document, so the tree below mixes
    // both kinds.
    const com::Ptr<Node> fromHeap = pooled->createElement("Heap");
    fromHeap->appendChild(pooled->createTextNode("kept"));
    root.children()[10]->appendChild(fromHeap);
    // No one else holds this heap node, so it has to be released together with the tree.
    root.children()[11]->appendChild(pooled->createElement("Dropped"));
    pooled->appendChild(pooled->createComment("end"));
    EXPECT_EQ(root.children()[10]->xml(), "<Req n=\"10\">text 10<Heap>kept</Heap></Req>");
    pooled.reset();
    // The held node is cut from its freed parent but keeps its own child.
    EXPECT_FALSE(fromHeap->parentNode());
    EXPECT_EQ(fromHeap->xml(), "<Heap>kept</Heap>");
}

TEST(Dom, APooledTreeWithANodeHeldElsewhereEndsNodeByNode) {
    // A node of the pool held by a list, by another document or on its own keeps what it reaches.
    const auto build = [] {
        com::Ptr<Document> doc = Document::withNodePool();
        Node& root = doc->appendNewChild(NodeType::Element, "r");
        for (int i = 0; i < 300; ++i)
            root.appendNewChild(NodeType::Element, "e").appendNewChild(NodeType::Text, {}, QString::number(i));
        return doc;
    };
    com::Ptr<Document> listed = build();
    // The list holds the element r, and through it the 300 children, after the document is gone.
    const com::Ptr<NodeList> list = listed->documentElement()->childNodes();
    listed.reset();
    EXPECT_EQ(list->length(), 300);
    EXPECT_EQ(list->item(299)->text(), "299");

    com::Ptr<Document> moved = build();
    const com::Ptr<Document> other = com::makeObject<Document>();
    // Moves a pooled node into a plain document, where it must outlive the document it was cut
    // from.
    other->appendChild(moved->documentElement()->children()[5]);
    moved.reset();
    EXPECT_EQ(other->xml(), "<e>5</e>");

    com::Ptr<Document> detached = build();
    com::Ptr<Node> text = detached->documentElement()->children()[7]->firstChild();
    // Here the text is already detached when the document ends, so it is no longer reachable from
    // the tree.
    detached->documentElement()->children()[7]->removeChild(text);
    detached.reset();
    EXPECT_EQ(text->text(), "7");
}

TEST(Dom, CloneNodeIsACopyWithoutParent) {
    const com::Ptr<Document> doc = loaded("<Users><User Name=\"a\" Password=\"p\"><Role>r</Role></User></Users>");
    const com::Ptr<Node> user = doc->documentElement()->firstChild();
    const com::Ptr<Node> shallow = user->cloneNode(false);
    const com::Ptr<Node> deep = user->cloneNode(true);
    EXPECT_FALSE(deep->parentNode());
    // A shallow copy carries the attributes but not the children.
    EXPECT_EQ(shallow->xml(), "<User Name=\"a\" Password=\"p\"/>");
    deep->removeAttribute("Password");
    deep->firstChild()->setText("changed");
    EXPECT_EQ(deep->xml(), "<User Name=\"a\"><Role>changed</Role></User>");
    // The edits above were made on the deep copy only, so the source still has its password and
    // role.
    EXPECT_EQ(user->xml(), "<User Name=\"a\" Password=\"p\"><Role>r</Role></User>");
}

TEST(Dom, SelectionPatterns) {
    // The attribute n numbers the elements in document order, so a result can be written as a list
    // such as "1,2,7". The second PROJECT lies below x and separates the patterns that search at
    // any depth from those that take one step.
    const com::Ptr<Document> doc = loaded(
        "<root><PROJECT><Pkg ParentID=\"0\" n=\"1\"/><Pkg ParentID=\"3\" n=\"2\"/><Resource n=\"3\"/></PROJECT>"
        "<URTRACE EPGUID=\"{A}\" n=\"4\"/><Users><User n=\"5\"/><User n=\"6\"/></Users>"
        "<x><PROJECT><Pkg ParentID=\"0\" n=\"7\"/></PROJECT></x></root>");
    const com::Ptr<Node> root = doc->documentElement();
    struct Case {
        com::Ptr<Node> context;
        const char* pattern;
        const char* numbers;
    };
    const Case cases[] = {
        {doc, "//PROJECT/Pkg", "1,2,7"},
        {doc, "//PROJECT/Resource", "3"},
        {doc, "//URTRACE[@EPGUID='{A}']", "4"},
        {doc, "//URTRACE[@EPGUID=\"{B}\"]", ""},
        {root, "Users/User", "5,6"},
        {root->firstChild(), "Pkg[@ParentID='0']", "1"},
        {root, "PROJECT/Pkg[2]", "2"},
        {root, "//Pkg[@ParentID]", "1,2,7"},
        {root, "/root/x//Pkg", "7"},
        {root, "*/User", "5,6"},
        {root, "User", ""},
    };
    // A pattern starting with "//" or "/" searches from the top even when the context is an
    // element; the others start at the context. So "PROJECT/Pkg[2]" from root sees only the first
    // PROJECT and finds 2, while "//Pkg[@ParentID]" also finds 7.
    for (const Case& c : cases) {
        const com::Ptr<NodeList> found = c.context->selectNodes(QString::fromUtf8(c.pattern));
        QStringList numbers;
        for (int i = 0; i < found->length(); ++i)
            numbers << found->item(i)->getAttribute("n").toString();
        EXPECT_EQ(numbers.join(u','), QString::fromUtf8(c.numbers)) << c.pattern;
    }
    EXPECT_EQ(root->selectSingleNode("Users/User")->getAttribute("n").toString(), "5");
    // No match gives null, not an error.
    EXPECT_FALSE(root->selectSingleNode("nothing"));
    EXPECT_EQ(doc->getElementsByTagName("Pkg")->length(), 3);

    // A malformed pattern raises instead of giving an empty list. So do a union and a function
    // call, which XPath has but these patterns do not.
    for (const char* bad : {"", "a[", "a[@b='c]", "a/", "//", "a[@b=c]", "a|b", "count(a)"})
        EXPECT_NE(errorNumberOf([&] { root->selectNodes(QString::fromUtf8(bad)); }), 0) << bad;
}

TEST(Dom, Base64TypedValueIsBytes) {
    const com::Ptr<Document> doc = com::makeObject<Document>();
    const com::Ptr<Node> e = doc->createElement("ResourceObject");
    e->setDataType("bin.base64");
    // The length is given because the first byte is zero and would end a C string. The escape \xFF
    // stops at z, which is no hex digit.
    const QByteArray bytes("\x00\x01\xFFzip", 6);
    com::SafeArray array(com::VarType::Byte, {com::Bounds{0, 5}});
    // The cast to an unsigned byte keeps 0xFF at 255 where char is signed.
    for (int32_t i = 0; i < 6; ++i)
        array.put({i}, com::Variant(uint8_t(bytes[i])));
    e->setNodeTypedValue(com::Variant(array));
    // Three bytes make four characters: 00 01 FF gives "AAH/" and "zip" gives "emlw".
    EXPECT_EQ(e->text(), "AAH/emlw");

    // The data type must travel in the XML text, since the second document learns of it only from
    // there.
    const com::Ptr<Document> reread = loaded(e->xml().toUtf8().constData());
    const com::Variant value = reread->documentElement()->nodeTypedValue();
    ASSERT_TRUE(value.isArray());
    EXPECT_EQ(value.toArray().upperBound(1), 5);
    EXPECT_EQ(value.toArray().get(2).toByte(), 0xFF);
    // Without a data type the typed value is simply the text.
    EXPECT_EQ(loaded("<a>text</a>")->documentElement()->nodeTypedValue().toString(), "text");
}

TEST(Dom, CreatedNamesMustBeXmlNames) {
    const com::Ptr<Document> doc = com::makeObject<Document>();
    for (const char* bad : {"", "1a", "a b", "a<b", "a\"b"})
        EXPECT_NE(errorNumberOf([&] { doc->createElement(QString::fromUtf8(bad)); }), 0) << bad;
    // The target is a valid name; it is the "?>" in the data that is refused.
    EXPECT_NE(errorNumberOf([&] { doc->createProcessingInstruction("xml", "x?>y"); }), 0);
    const com::Ptr<Node> e = doc->createElement("e");
    for (const char* bad : {"", "a b", "a=\"x\" b", "a>"})
        EXPECT_NE(errorNumberOf([&] { e->setAttribute(QString::fromUtf8(bad), "v"); }), 0) << bad;
    // A refused attribute name leaves no trace on the element.
    EXPECT_EQ(e->xml(), "<e/>");
}

TEST(Dom, TheDocumentByProgIdAndByClassId) {
    // Registration comes first: both lookups below depend on it.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_XMLDOM_LIBRARY)}), 0);
    for (const com::Ptr<com::Dispatchable>& doc :
         {com::createObject(u"msxml.domdocument"), com::createObject(com::Guid::parse(u"{2933BF90-7B36-11D2-B20E-00C04F983E60}"))}) {
        ASSERT_TRUE(doc);
        // From here on members are reached by name, as a late-bound caller would, through the
        // document's dispatch table.
        com::letProperty(*doc, "async", false);
        EXPECT_TRUE(com::callMethod(*doc, "loadXML", "<a><b/></a>").toBool());
        const com::Ptr<com::Dispatchable> list = com::callMethod(*doc, "selectNodes", "//b").toObject();
        EXPECT_EQ(com::getProperty(*list, "length").toLong(), 1);
        const com::Ptr<com::Dispatchable> error = com::getProperty(*doc, "parseError").toObject();
        EXPECT_EQ(com::getProperty(*error, "errorCode").toLong(), 0);
        EXPECT_EQ(com::getProperty(*doc, "xml").toString(), "<a><b/></a>");
    }
}

}  // namespace
}  // namespace xml
