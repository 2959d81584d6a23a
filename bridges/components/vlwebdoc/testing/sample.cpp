#include "sample.h"

#include "latebound.h"

#include "bridges/core/bridgemodule.h"

#include "com/activation.h"

#include <QFile>

namespace vlwebdocbridgetest {

namespace {
const QString kDocument = QStringLiteral("Core Requirements");

struct SampleBridgeIdentity {
    static const bridge::BridgeIdentity& identity() {
        static const bridge::BridgeIdentity id{u"VlWebDocBridgeSample", u" sample"};
        return id;
    }
};
}  // namespace

Sample::Sample() : m_sample(std::make_unique<vlwebdoc::testing::SampleWithDocuments>(repository::Engine::SQLite)) {
    vlwebdoc::testing::useInstallFolder();
    m_word = com::createObject(u"word.application");
    // The word processor holds what it opens: its copy, so that the document's own file stays free.
    const QString copy = documentPath() + QStringLiteral(".open.docx");
    QFile::copy(documentPath(), copy);
    const vlwebdoc::ObjectPtr opened = vlwebdoc::call(vlwebdoc::object(m_word, "Documents"), "Open", copy).toObject();
    m_bookmarks = vlwebdoc::object(opened, "Bookmarks");
}

Sample::~Sample() {
    try {
        vlwebdoc::call(m_word, "Quit", false);
    } catch (...) {
        // the word processor is gone with the process either way
    }
}

com::Ptr<com::Dispatchable> Sample::document() const { return com::Ptr<com::Dispatchable>(m_sample->document(kDocument)); }
QString Sample::documentPath() const { return m_sample->documentPath(kDocument); }
QString Sample::versionDateTime() const { return vlwebdoc::get(document(), "VersionDateTime").toString(); }

const com::DispatchTable& Sample::dispatchTable() {
    static const auto table = com::DispatchTable::of<Sample>(QStringLiteral("Sample"))
                                  .get("Document", &Sample::document)
                                  .get("Bookmarks", &Sample::bookmarks)
                                  .get("DocumentPath", &Sample::documentPath)
                                  .get("VersionDateTime", &Sample::versionDateTime);
    return table;
}

}  // namespace vlwebdocbridgetest

BRIDGE_MODULE(VlWebDocBridgeSample, vlwebdocbridgetest::SampleBridgeIdentity, "VlWebDocBridgeSample.VlWebDocBridgeSample", ".1",
              vlwebdocbridgetest::kClsidSampleBridge, "VlWebDocBridgeSample Class",
              COM_CLASS("VlWebDocBridgeSample.Sample", vlwebdocbridgetest::Sample, vlwebdocbridgetest::kClsidSample))
