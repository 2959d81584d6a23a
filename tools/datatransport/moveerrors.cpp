#include "modprojectmove.h"

#include "repository/resources/resourceservices.h"

#include "com/module.h"

#include <QFileInfo>

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kTitle = 106;
constexpr int32_t kFailed = 5045;
constexpr int32_t kDescription = 5047;
constexpr int32_t kNumber = 5048;
constexpr int32_t kSource = 5049;
constexpr int32_t kProcedure = 5051;
constexpr int32_t kProviderError = 5052;

const repository::ResourceServices& resources() {
    static const com::Ptr<repository::ResourceServices> texts = [] {
        static const char anchor = 0;
        auto loaded = com::makeObject<repository::ResourceServices>();
        loaded->load(repository::ComponentName{QStringLiteral("VlDataTransportWiz")},
                    repository::LibraryPath{QFileInfo(com::module::libraryPath(&anchor)).absolutePath() +
                                            QStringLiteral("\\VlDataTransportRes.dll")});
        return loaded;
    }();
    return *texts;
}

QString errorText(const QString& procedure, const com::Error& error) {
    const QString number = QStringLiteral("%1 (0x%2)").arg(error.number()).arg(uint32_t(error.number()), 8, 16, QLatin1Char('0'));
    return ResourceText(kFailed) + QStringLiteral("\n\n") + ResourceText(kProcedure, {procedure}) + QStringLiteral("\n\n") +
           ResourceText(kDescription, {error.description()}) + u'\n' + ResourceText(kNumber, {number}) + u'\n' +
           ResourceText(kSource, {error.source()});
}

void report(MoveContext& move, const QString& text) {
    move.reports.append(text);
    if (move.showMessage)
        move.showMessage(ResourceText(kTitle), text);
}

}  // namespace

QString ResourceText(int32_t id, const QStringList& values) {
    try {
        return resources().text(id, values);
    } catch (const com::Error&) {
        return QStringLiteral("%1 %2").arg(id).arg(values.join(QStringLiteral(" ")));
    }
}

void ReportError(MoveContext& move, const QString& procedure, const com::Error& error) {
    move.moveFailed = true;
    report(move, errorText(procedure, error));
}

void ReportDataServiceErrors(MoveContext& move, const QString& procedure, const com::Error& error) {
    move.moveFailed = true;
    QString text = errorText(procedure, error);
    if (move.destData)
        for (const repository::Database::ErrorRecord& e : move.destData->lastErrors())
            text += u'\n' + ResourceText(kProviderError, {QString::number(e.number), e.description});
    report(move, text);
}

void ReportNotice(MoveContext& move, const QString& procedure, const com::Error& error) {
    report(move, errorText(procedure, error));
}

}  // namespace datatransport::modProjectMove
