#include "repository/exportengine/exportrequests.h"

#include "repository/exportengine/elementsource.h"
#include "repository/exportengine/exportfiles.h"
#include "repository/exportengine/exportoptions.h"
#include "repository/exportengine/exportrequest.h"
#include "repository/exportengine/exportrun.h"
#include "repository/exportengine/projectsource.h"

#include "com/error.h"

namespace repository {

namespace {

const QString kSource = QStringLiteral("VlExportEngine.ExportRequests");

template <class T>
T* as(const com::Ptr<com::Dispatchable>& object) {
    return dynamic_cast<T*>(object.get());
}

}  // namespace

void ExportRequests::add(const com::Ptr<com::Dispatchable>& request, const QString& key) {
    auto* r = as<ExportRequest>(request);
    if (!r)
        throw com::Error(com::kErrTypeMismatch, kSource, QStringLiteral("Add takes an ExportRequest."));
    for (const Item& i : m_items)
        if (i.key.compare(key, Qt::CaseInsensitive) == 0)
            throw com::Error(com::kErrKeyAlreadyAssociated, kSource, {});
    m_items.push_back({com::Ptr<ExportRequest>(r), key});
}

com::Ptr<com::Dispatchable> ExportRequests::item(int32_t position) const {
    if (position < 1 || position > count())
        throw com::Error(com::kErrSubscriptOutOfRange, kSource, {});
    return m_items[size_t(position - 1)].request;
}

void ExportRequests::execute(int32_t position) {
    if (position < 1 || position > count())
        throw com::Error(com::kErrSubscriptOutOfRange, kSource, {});
    const ExportRequest& request = *m_items[size_t(position - 1)].request;
    auto* source = as<ProjectSource>(request.source());
    auto* options = as<ExportOptions>(request.options());
    auto* target = as<ElementSource>(request.target());
    if (!source || !options)
        raiseExportError(QStringLiteral("ExportRequests"),
                         QStringLiteral("Request %1 lacks its project source or its options.").arg(position));
    const std::shared_ptr<Database> database = source->database();
    if (!database)
        raiseExportError(QStringLiteral("ExportRequests"), QStringLiteral("The project source of request %1 is not open.").arg(position));
    ExportSettings settings = options->settings();
    if (settings.projectKey <= 0)
        settings.projectKey = source->projectKey();
    m_result = runExport(database, settings, target ? target->filePath() : QString());
}

void ExportRequests::process() {
    for (int32_t i = 1; i <= count(); ++i)
        execute(i);
}

const com::DispatchTable& ExportRequests::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExportRequests>(QStringLiteral("ExportRequests"))
        .get("Count", &ExportRequests::count)
        .method("Add", &ExportRequests::add)
        .method("Execute", &ExportRequests::execute)
        .method("Reset", &ExportRequests::reset)
        .method("ProcessItem", &ExportRequests::execute)
        .method("Process", &ExportRequests::process)
        .get("Result", &ExportRequests::result)
        .get("Item", &ExportRequests::item);
    return table;
}

}  // namespace repository
