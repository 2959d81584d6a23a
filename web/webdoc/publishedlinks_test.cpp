// The published pages' requirement links clicked in headless Chromium: each
// reaches exactly its base address with the bookmark's own parameters, and no
// script of stored text runs, whatever the bookmark names and base addresses
// (a fragment included) hold; the pictures of pages whose file names hold "%",
// "#" or letters beyond Latin all load.

#include "application.h"
#include "testing/webdocfixture.h"

#include "com/activation.h"
#include "office/wordenvironment.h"
#include "repository/model/requirement.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include <unistd.h>

namespace vlwebdoc {
namespace {

// Two minutes for one whole browser run. The harness waits up to 10 seconds for each link, so
// twelve links that lead nowhere use up the time.
constexpr int kBrowserRunMs = 120000;

// The harness: the published pages one after the other in one frame, the
// frame "ContentFrame" beside it; each requirement link clicked, what the
// server answered in ContentFrame noted, and every alert() of any window.
const char kHarness[] = R"(<!DOCTYPE html><html><body>
<iframe id="doc"></iframe><iframe id="cf" name="ContentFrame"></iframe>
<script>
const results = {pages: [], alerts: []};
function hook(w, where) { try { w.alert = m => results.alerts.push(where + ': ' + m); } catch (e) {} }
hook(window, 'harness');
const doc = document.getElementById('doc'), cf = document.getElementById('cf');
// The target the server names in the frame's next page of its own, the
// error of a link's script, or "" when neither comes in `ms`.
function reachedIn(frame, ms) {
  return new Promise(resolve => {
    const done = text => { clearTimeout(timer); frame.contentWindow.onerror = null; resolve(text); };
    const timer = setTimeout(() => done(''), ms);
    frame.contentWindow.onerror = message => done('error: ' + message);
    const seen = () => {
      const reached = frame.contentDocument && frame.contentDocument.getElementById('reached');
      if (reached) done(reached.textContent); else frame.addEventListener('load', seen, {once: true});
    };
    frame.addEventListener('load', seen, {once: true});
  });
}
function show(frame, src) {
  return new Promise(resolve => { frame.addEventListener('load', resolve, {once: true}); frame.src = src; });
}
async function run() {
  results.pictures = [];
  for (const page of PAGES) {
    await show(doc, page);
    hook(doc.contentWindow, page);
    const images = [...doc.contentDocument.images];
    results.pictures.push({total: images.length, loaded: images.filter(i => i.complete && i.naturalWidth > 0).length});
    await show(cf, '/blank');
    const reached = [];
    for (const a of doc.contentDocument.querySelectorAll('a[href^="javascript:"]')) {
      hook(cf.contentWindow, page + ' ContentFrame');
      const answer = reachedIn(cf, 10000);
      a.click();
      reached.push(await answer);
    }
    results.pages.push(reached);
    await fetch('/progress', {method: 'POST', body: JSON.stringify(results)});
  }
}
run().catch(e => results.error = String(e)).then(() => fetch('/done', {method: 'POST', body: JSON.stringify(results)}));
</script></body></html>)";

// Latin-1 maps each byte to one character and back, so the target's bytes survive the escaping.
// "?Project=1&BookMark=x" is sent with "&amp;", and textContent in the harness gives the "&" back.
QByteArray htmlEscaped(const QByteArray& text) { return QString::fromLatin1(text).toHtmlEscaped().toLatin1(); }

// A loopback HTTP server: the harness, the published pages from `root`, and
// for any other address a page naming the request target as it arrived.
class PageServer {
public:
    // Listens as soon as it is built, but sockets are served only while an event loop runs, which
    // is in waitForDone. A browser started before that simply waits for its answer.
    explicit PageServer(const QString& root) : m_root(root) {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Without a port the system picks a free one, so test runs side by side do not collide;
        // origin() tells which it is.
        m_server.listen(QHostAddress::LocalHost);
    }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void setHarness(const QByteArray& harness) { m_harness = harness; }
    // Whether the harness posted /done within `ms`.
    bool waitForDone(int ms) {
        // The timer and the /done request both end the loop, and m_done tells which of them it
        // was.
        QTimer::singleShot(ms, &m_loop, &QEventLoop::quit);
        m_loop.exec();
        return m_done;
    }
    // The results the harness posted last (after each page, and at the end).
    QByteArray results() const { return m_results; }

private:
    // Called for each piece of a request that arrives. The pieces are gathered per socket, and
    // nothing is answered until the header and the whole body are there.
    void read(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        // Stays 0 for a request without a body, such as a GET. The name "content-length:" has 15
        // characters, hence the mid(15) below.
        qsizetype length = 0;
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 is the blank line's "\r\n\r\n": a header ending at 120 with a length of 40 needs
        // 164 bytes.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        const QByteArray body = buffer.mid(headerEnd + 4, length);
        // `buffer` refers into the map and must not be used after this. The body and the request
        // line were copied out before.
        m_buffers.erase(socket);
        answer(socket, request.value(1), body);
    }
    // Missing files are also answered with status 200 but without content, so a picture asked for
    // under a wrong address has no width and the harness does not count it as loaded.
    void answer(QTcpSocket* socket, const QByteArray& target, const QByteArray& body) {
        QByteArray type = "text/html; charset=utf-8";
        QByteArray content;
        // Each post holds all results so far, so the newest replaces the one before. After a
        // timeout the last /progress post is what remains.
        if (target == "/progress" || target == "/done") {
            m_results = body;
            m_done = target == "/done";
            if (m_done)
                m_loop.quit();
        } else if (target == "/harness") {
            content = m_harness;
        } else if (target.startsWith("/pages/") && !target.contains("..")) {
            // mid(6) drops "/pages" but keeps the slash, and the rest is decoded once:
            // "/pages/0/50%25core.html" reads "/0/50%core.html" below the root.
            QFile file(m_root + QString::fromUtf8(QByteArray::fromPercentEncoding(target.mid(6))));
            if (file.open(QIODevice::ReadOnly))
                content = file.readAll();
            if (target.endsWith(".gif"))
                type = "image/gif";
            else if (target.endsWith(".png"))
                type = "image/png";
            else if (!target.endsWith(".html"))
                type = "application/octet-stream";
        } else if (target != "/blank") {
            // The target is echoed undecoded, so the tests compare the exact bytes the browser
            // sent. /blank is left out and stays empty: without a "reached" element the harness
            // does not take it for a link's answer.
            content = "<!DOCTYPE html><html><body><p id=\"reached\">" + htmlEscaped(target) + "</p></body></html>";
        }
        // Each connection carries one request, which is why read() can drop the socket's buffer as
        // soon as it answers.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(content.size()) +
                      "\r\nConnection: close\r\n\r\n" + content);
        // Closes only after the pending bytes are written.
        socket->disconnectFromHost();
    }

    QString m_root;
    QByteArray m_harness;
    QTcpServer m_server;
    QEventLoop m_loop;
    QByteArray m_results;
    bool m_done = false;
    // Bytes received from sockets whose request is not complete yet.
    std::map<QTcpSocket*, QByteArray> m_buffers;
};

// Gives each test a sample repository with documents, the service's folders and a browser run.
// browse() also checks what both tests require: the harness finished, reported no error and
// recorded no alert.
class PublishedLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::registerComponents());
        // Reset before and after each test, so that no Word state passes from one to the next.
        office::resetWordEnvironment();
        folders.setDocumentStore(sample.folder());
    }
    void TearDown() override { office::resetWordEnvironment(); }

    // The harness over `pages` in headless Chromium (a profile of its own, nothing fetched but
    // the server's pages): what it posted last. Unfinished (a link that neither navigates nor
    // fails waits out its time), the pages clicked so far are still given.
    QJsonObject browse(PageServer& server, const QJsonArray& pages) {
        // The word PAGES occurs once in the harness, in its loop. The compact JSON put there, such
        // as ["/pages/0/core.html"], is also a valid JavaScript array.
        server.setHarness(QByteArray(kHarness).replace("PAGES", QJsonDocument(pages).toJson(QJsonDocument::Compact)));
        // The profile folder is numbered, so that a second run in the same test starts with
        // nothing kept from the first.
        QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                              QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
                              QStringLiteral("--disable-sync"),
                              QStringLiteral("--user-data-dir=") + folders.root() + QStringLiteral("/browser-") + QString::number(++browsers)};
        if (::geteuid() == 0)
            arguments << QStringLiteral("--no-sandbox");  // Chromium refuses to run as root with its sandbox
        QProcess browser;
        browser.start(QStringLiteral("chromium"), arguments << server.origin() + QStringLiteral("/harness"));
        EXPECT_TRUE(browser.waitForStarted());
        // An expectation and not an assertion, so that after a timeout the browser is still killed
        // and the partial results are still read.
        EXPECT_TRUE(server.waitForDone(kBrowserRunMs)) << "the harness did not finish";
        browser.kill();
        browser.waitForFinished();
        const QByteArray posted = server.results();
        // If nothing was posted this is an empty object, and the callers' checks on the number of
        // pages then fail.
        const QJsonObject results = QJsonDocument::fromJson(posted).object();
        EXPECT_FALSE(results.contains(QStringLiteral("error"))) << posted.toStdString();
        // The harness replaces alert() in its own window, the page and ContentFrame with a
        // function that notes the call, so a stored script that ran shows up here by its number.
        EXPECT_TRUE(results.value(QStringLiteral("alerts")).toArray().isEmpty()) << posted.toStdString();
        return results;
    }
    // The bookmarks of the document's requirements.
    QStringList bookmarksOf(const QString& document) const {
        // In the order of the list; the test sorts before it compares.
        QStringList names;
        const ObjectPtr reqs = sample.requirementsOf(document);
        for (call(reqs, "MoveFirst"); !get(reqs, "IsEOF").toBool(); call(reqs, "MoveNext"))
            names << get(call(reqs, "GetCurrentRequirement").toObject(), "Bookmark").toString();
        return names;
    }
    int browsers = 0;

    testing::ServiceFolders folders;
    testing::SampleWithDocuments sample{repository::Engine::SQLite};
};

// Stores requirements with awkward bookmark names beside the sample's own, publishes the document
// once for each base address, and compares the targets the server received with base, encoded
// bookmark and document key put together by hand.
TEST_F(PublishedLinksTest, EveryLinkReachesItsAddressAndRunsNoStoredScript) {
    const QString document = QStringLiteral("Core Requirements");
    // Bookmark names another program wrote into the file, and their
    // parameter as the server must receive it.
    struct Bookmark {
        QString name;
        QString parameter;
    };
    // A browser percent-decodes a javascript: address before running it, so "%27" in a name would
    // become a quote and end the string. The expected "%2527" shows that the name's own "%" was
    // encoded and arrived as text. The euro sign is expected as its three UTF-8 bytes, %E2%82%AC.
    const std::vector<Bookmark> bookmarks = {
        {QStringLiteral("REQ000076'+alert(76)+'"), QStringLiteral("REQ000076%27%2Balert%2876%29%2B%27")},
        {QStringLiteral("REQ000075%27+alert(75)+%27"), QStringLiteral("REQ000075%2527%2Balert%2875%29%2B%2527")},
        {QStringLiteral("REQ000074%0Aalert(74)"), QStringLiteral("REQ000074%250Aalert%2874%29")},
        {QStringLiteral("REQ000073%5C'+alert(73)+'"), QStringLiteral("REQ000073%255C%27%2Balert%2873%29%2B%27")},
        {QStringLiteral("REQ000072\\'+alert(72)+\\'"), QStringLiteral("REQ000072%5C%27%2Balert%2872%29%2B%5C%27")},
        {QStringLiteral("REQ000071%26DocKey%3D1"), QStringLiteral("REQ000071%2526DocKey%253D1")},
        {QStringLiteral("REQ000069\u20ac'+alert(69)+'"), QStringLiteral("REQ000069%E2%82%AC%27%2Balert%2869%29%2B%27")},
    };
    const int32_t docKey = sample.model().main().documents.value(document);
    const com::Variant srType(sample.model().main().requirementTypes.value(QStringLiteral("SR")));
    // The index keeps names and texts apart. Each requirement is saved, because the list below is
    // read back from the repository.
    for (size_t i = 0; i < bookmarks.size(); ++i)
        sample.project()
            .createDocBasedRequirement(QStringLiteral("Stored %1").arg(i), QStringLiteral("Stored text %1.").arg(i), srType, docKey, bookmarks[i].name,
                                       2000 + int32_t(i), 1)
            ->save();
    const ObjectPtr reqs = sample.requirementsOf(document);
    std::vector<Bookmark> all;
    for (call(reqs, "MoveFirst"); !get(reqs, "IsEOF").toBool(); call(reqs, "MoveNext")) {
        const QString name = get(call(reqs, "GetCurrentRequirement").toObject(), "Bookmark").toString();
        // A name not in the table is one of the sample's own. It is expected unchanged, as it
        // needs no encoding.
        const auto hostile = std::find_if(bookmarks.begin(), bookmarks.end(), [&](const Bookmark& b) { return b.name == name; });
        all.push_back(hostile != bookmarks.end() ? *hostile : Bookmark{name, name});
    }
    // More than the stored ones: the sample's ordinary requirements must be in the list too, so
    // that plain links are tested beside the awkward ones.
    ASSERT_GT(all.size(), bookmarks.size());
    // Written after the requirements are saved, with the document fetched anew.
    testing::writeDocumentFile(com::Ptr<com::Dispatchable>(sample.document(document)), sample.documentPath(document), false);

    // Built before the base addresses, which need its port.
    PageServer server(folders.publish());
    const QString origin = server.origin();
    // Base addresses, and the request target each link must reach before its bookmark's parameter.
    struct Base {
        QString url;
        QString reached;
    };
    // The parameters follow "?" or, where the base already has a query, "&". A "?" inside the
    // fragment does not count as a query, so "Page.jsp?Project=1#a?b" goes on with "&BookMark=".
    // Escapes already in a base must arrive as they are, neither decoded nor encoded twice: "%0A"
    // stays "%0A".
    const std::vector<Base> bases = {
        {origin + QStringLiteral("/req/Page.jsp"), QStringLiteral("/req/Page.jsp?BookMark=")},
        {origin + QStringLiteral("/req/a'+alert(1)+'b"), QStringLiteral("/req/a'+alert(1)+'b?BookMark=")},
        {origin + QStringLiteral("/req/a%27+alert(27)+%27"), QStringLiteral("/req/a%27+alert(27)+%27?BookMark=")},
        {origin + QStringLiteral("/req/a%0Ab"), QStringLiteral("/req/a%0Ab?BookMark=")},
        {origin + QStringLiteral("/req/a%5C%27b"), QStringLiteral("/req/a%5C%27b?BookMark=")},
        {origin + QStringLiteral("/req/a%26DocKey%3D9"), QStringLiteral("/req/a%26DocKey%3D9?BookMark=")},
        {origin + QStringLiteral("/req/\u00fc"), QStringLiteral("/req/%C3%BC?BookMark=")},
        {origin + QStringLiteral("/req/Page.jsp?Project=%27x%26y"), QStringLiteral("/req/Page.jsp?Project=%27x%26y&BookMark=")},
        // A fragment: the parameters go before it, and the server gets them.
        {origin + QStringLiteral("/req/Page.jsp#top"), QStringLiteral("/req/Page.jsp?BookMark=")},
        {origin + QStringLiteral("/req/Page.jsp?Project=1#a?b"), QStringLiteral("/req/Page.jsp?Project=1&BookMark=")},
        // Relative: the script runs in ContentFrame, so against its page.
        {QStringLiteral("Page.jsp?Project=1"), QStringLiteral("/Page.jsp?Project=1&BookMark=")},
        // No scheme but one once decoded: a page of that name, never a script.
        {QStringLiteral("javascript%3Aalert(3)%2F%2F"), QStringLiteral("/javascript%3Aalert(3)%2F%2F?BookMark=")},
    };
    QJsonArray pages;
    const com::Ptr<Application> app = com::makeObject<Application>();
    for (size_t i = 0; i < bases.size(); ++i) {
        // A folder for each base, since every pass publishes the same document and would overwrite
        // core.html.
        const QString dest = folders.publish() + u'/' + QString::number(i);
        ASSERT_TRUE(QDir().mkpath(dest));
        app->generateHTMLDoc(ObjectPtr(sample.document(document)), sample.folder(), dest, bases[i].url);
        pages.append(QStringLiteral("/pages/%1/core.html").arg(i));
    }
    const QJsonObject results = browse(server, pages);
    const QJsonArray reached = results.value(QStringLiteral("pages")).toArray();
    // Not an assertion, so that after an unfinished run the pages that were reached are still
    // compared; std::min below keeps the loop within them.
    EXPECT_EQ(reached.size(), qsizetype(bases.size()));
    const QString key = QStringLiteral("&DocKey=") + QString::number(docKey);
    for (size_t i = 0; i < std::min(bases.size(), size_t(reached.size())); ++i) {
        QStringList expected, got;
        // For the first base and the first bookmark this gives
        // "/req/Page.jsp?BookMark=REQ000076%27%2Balert%2876%29%2B%27" followed by the key.
        for (const Bookmark& b : all)
            expected << bases[i].reached + b.parameter + key;
        // A link that led nowhere adds an empty line, and one whose script failed adds "error:
        // ..." with the message, so either makes the comparison fail.
        for (const auto& target : reached.at(qsizetype(i)).toArray())
            got << target.toString();
        // Sorting both sides makes the order of the links on the page irrelevant, while a missing
        // or doubled link still shows.
        expected.sort();
        got.sort();
        // Joined into one text, so that a failure is reported as a line by line difference.
        EXPECT_EQ(got.join(u'\n').toStdString(), expected.join(u'\n').toStdString()) << bases[i].url.toStdString();
    }
}

// Publishes one document under three file names that need encoding in an address, and checks in
// the browser that its pictures load and its links still reach their targets.
TEST_F(PublishedLinksTest, PicturesAndLinksOfPagesWhoseFileNamesNeedEncoding) {
    const QString document = QStringLiteral("Core Requirements");
    const int32_t docKey = sample.model().main().documents.value(document);
    const QStringList bookmarks = bookmarksOf(document);
    ASSERT_FALSE(bookmarks.isEmpty());
    PageServer server(folders.publish());
    const QString base = server.origin() + QStringLiteral("/req/Page.jsp#top");
    const QStringList names = {QStringLiteral("50%core"), QStringLiteral("core#2"), QStringLiteral("\u044f\u0434\u0440\u043e \u00fc")};
    QJsonArray pages;
    const com::Ptr<Application> app = com::makeObject<Application>();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The name is changed directly in the database, and each pass renames the same document.
        sample.model().mainDatabase().run(QStringLiteral("UPDATE VLDOCUMENTS SET FILENAME = ? WHERE ID = ?"), {names[i], docKey});
        // Makes sure that a document fetched now carries the new name; otherwise the pass would
        // publish under the old one and prove nothing.
        ASSERT_EQ(get(ObjectPtr(sample.document(document)), "Filename").toString(), names[i]);
        testing::writeDocumentFile(com::Ptr<com::Dispatchable>(sample.document(document)), sample.documentPath(document), true);
        const QString dest = folders.publish() + u'/' + QString::number(i);
        ASSERT_TRUE(QDir().mkpath(dest));
        app->generateHTMLDoc(ObjectPtr(sample.document(document)), sample.folder(), dest, base);
        // The folder on disk has the raw name, as only the addresses in the page are encoded.
        // Without this picture the counts below would have nothing to test.
        ASSERT_TRUE(QFile::exists(dest + u'/' + names[i] + QStringLiteral("_files/image001.gif")));
        // The encoded name is put in last, so its own "%25" is not taken for a place marker by a
        // further arg(). "50%core" gives "/pages/0/50%25core.html".
        pages.append(QStringLiteral("/pages/%1/%2.html").arg(i).arg(QString::fromLatin1(QUrl::toPercentEncoding(names[i]))));
    }
    const QJsonObject results = browse(server, pages);
    const QJsonArray pictures = results.value(QStringLiteral("pictures")).toArray();
    const QJsonArray reached = results.value(QStringLiteral("pages")).toArray();
    // Assertions here, because the loop below reads both arrays by the index of the name.
    ASSERT_EQ(pictures.size(), names.size());
    ASSERT_EQ(reached.size(), names.size());
    QStringList expected;
    // The base's "#top" does not appear, since a browser does not send a fragment. The bookmarks
    // are the sample's own and stand unencoded.
    for (const QString& bookmark : bookmarks)
        expected << QStringLiteral("/req/Page.jsp?BookMark=") + bookmark + QStringLiteral("&DocKey=") + QString::number(docKey);
    expected.sort();
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const QJsonObject shown = pictures.at(i).toObject();
        // The total is checked as well as the loaded count, because a page that lost its pictures
        // would otherwise pass with none of none loaded.
        EXPECT_EQ(shown.value(QStringLiteral("total")).toInt(), 2);
        EXPECT_EQ(shown.value(QStringLiteral("loaded")).toInt(), 2);
        QStringList got;
        for (const auto& target : reached.at(i).toArray())
            got << target.toString();
        got.sort();
        EXPECT_EQ(got.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    }
}

}  // namespace
}  // namespace vlwebdoc
