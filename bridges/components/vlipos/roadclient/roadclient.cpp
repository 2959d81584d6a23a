#include "roadclient.h"

#include "com/activation.h"
#include "com/error.h"

#include <QXmlStreamReader>

namespace vlroad {

namespace {
constexpr int32_t kTraceTree = 3;
constexpr int32_t kRowLocation = 1;
constexpr int32_t kLookupByName = 3;
constexpr int32_t kLookupByKey = 1;
constexpr int32_t kTraceExists = com::objectError(1170);
const QString kThresholdMarker = QStringLiteral("thresholdReachedBeforeConvertingAllReqsToXML");
}  // namespace

RoadClient::RoadClient(int32_t keepAliveInterval)
    : m_connector(com::createObject(QStringLiteral("VlProxy.Connector"))) {
    com::callMethod(*m_connector, "setKeepAliveInterval", keepAliveInterval);
    m_ipos = com::callMethod(*m_connector, "createObj", QStringLiteral("VlIPOS.IPOS"), QString(), QStringLiteral("vlIPOS.dll")).toObject();
    m_session = com::callMethod(*m_connector, "createObj", QStringLiteral("VlWebServices.Application"), QString(), QString()).toObject();
    com::Variant application(com::callMethod(*m_ipos, "startYLX").toObject());
    com::callMethod(*m_session, "setYLX", com::Variant::byRef(application));
}

RoadClient::~RoadClient() {
    try {
        if (m_project)
            com::callMethod(*m_session, "ProjectClose", com::Variant());
    } catch (const com::Error&) {
        // the host may be gone already; it releases what it held
    }
}

void RoadClient::openProject(const QString& projectFile) {
    com::Variant relatedErrors;
    m_project = com::callMethod(*m_session, "ProjectOpen", projectFile, QStringLiteral("webhost"), int32_t(1), QStringLiteral("admin"),
                                QString(), int32_t(0), int32_t(1), com::Variant::byRef(relatedErrors))
                    .toObject();
}

SavedView RoadClient::savedView(const QString& name) const {
    const com::Ptr<com::Dispatchable> view = com::callMethod(*m_project, "View", name, kLookupByName).toObject();
    SavedView saved;
    saved.type = com::getProperty(*view, "ViewType").toLong();
    saved.properties = com::getProperty(*view, "PropertyString").toString();
    if (const com::Ptr<com::Dispatchable> query = com::getProperty(*view, "PrimaryQuery").toObject())
        saved.query = com::getProperty(*query, "QueryString").toString();
    return saved;
}

QString RoadClient::projectGuid() const { return com::getProperty(*m_project, "GUID").toString(); }

com::Variant RoadClient::viewKeys(const SavedView& view) const {
    com::Variant extProjGUID{QString()};
    return com::callMethod(*m_ipos, "getViewKeys", projectGuid(), view.type, view.properties, view.query, com::Variant::byRef(extProjGUID),
                           int32_t(0), kRowLocation);
}

void RoadClient::addLadder(const com::Variant& keys, int length) const {
    const com::SafeArray& elements = keys.toArray();
    if (elements.elementCount() < int64_t(length) + 2)
        throw com::Error(com::kErrSubscriptOutOfRange, QStringLiteral("vlroad.addLadder"), QStringLiteral("The view has too few keys for the ladder."));
    for (size_t i = 0; i < size_t(length); ++i) {
        const com::Ptr<com::Dispatchable> from = com::callMethod(*m_project, "GetRequirement", elements.elementValue(int64_t(i)), kLookupByKey).toObject();
        const com::Ptr<com::Dispatchable> traces = com::getProperty(*from, "TracesTo").toObject();
        for (size_t step : {1, 2}) {
            try {
                com::callMethod(*traces, "Add", elements.elementValue(int64_t(i + step)), kLookupByKey);
            } catch (const com::Error& e) {
                if (e.number() != kTraceExists)
                    throw;
            }
        }
    }
}

QString RoadClient::viewData(const com::Variant& keys, const SavedView& view) const {
    return com::callMethod(*m_ipos, "getViewData", keys, projectGuid(), kTraceTree, view.properties, view.query, QString(), int32_t(0))
        .toString();
}

QStringList RoadClient::traceTreeParts(const com::Variant& keys, const SavedView& view) const {
    QStringList parts{viewData(keys, view)};
    while (partNeedsResume(parts.back()))
        parts << com::callMethod(*m_ipos, "resumeTraceTreeXMLGeneration").toString();
    return parts;
}

bool partNeedsResume(const QString& part) {
    return part.contains(QStringLiteral("<obj type=\"") + kThresholdMarker + u'"');
}

TreeCounts countTree(const QStringList& parts) {
    TreeCounts counts;
    for (const QString& part : parts) {
        QXmlStreamReader reader(part);
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            ++counts.elements;
            if (reader.name() == u"obj" && reader.attributes().value(QLatin1StringView("type")) == u"3")
                ++counts.requirements;
        }
        if (reader.hasError())
            throw com::Error(com::kErrTypeMismatch, QStringLiteral("vlroad.countTree"), reader.errorString());
    }
    return counts;
}

}  // namespace vlroad
