/*
 * Derives the old mapping file's path from a project file and takes its profile sections apart
 * into keys, labels and data types.
 */
#include "mappingfiles.h"

#include "modreqmsprj.h"

#include "com/variant.h"
#include "vb/conversions.h"
#include "win/profile.h"

#include <QDir>
#include <QFileInfo>

namespace msprojectwiz::modReqMSPrj {

namespace {
constexpr int kSectionBuffer = 1000;
constexpr int kValueLength = 100;
constexpr int32_t kDefaultDataType = 1;
}  // namespace

QString RemoveFileExtension(const QString& path) {
    // Either separator counts. In "C:\a.b\plan" the last dot is at 4 and the last backslash at 6,
    // so the path stays whole; with neither, both are -1 and it also stays whole.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.left(dot) : path;
}

QString OldMappingFilePath(const QString& projectFile) {
    return RemoveFileExtension(projectFile) + QStringLiteral(".ini");
}

bool ProcessPrivateProfileSection(const QString& section, const QString& fileName, ProfileRows& rows) {
    rows.clear();
    QString buffer;
    const auto length = win::getPrivateProfileSection(section, &buffer, kSectionBuffer, fileName);
    // Entries are separated by NUL characters; the extra character takes in the last terminator,
    // and the empty pieces this yields are skipped below.
    const QStringList pieces = buffer.left(qsizetype(length) + 1).split(QChar(u'\0'));
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        if (equals < 0) {
            ReportError(QStringLiteral("ProcessPrivateProfileSection"),
                        com::Error(5, QStringLiteral("VlMSProjectWiz"),
                                   QStringLiteral("\"%1\" in %2 has no \"=\".").arg(piece, fileName)));
            return false;
        }
        // Only the first "=" splits, so a value may contain more of them.
        rows.emplace_back(piece.left(equals).trimmed(), piece.mid(equals + 1, kValueLength).trimmed());
    }
    return true;
}

QString ParseMappingLabel(const QString& value) {
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    return (comma < 0 ? value : value.left(comma)).trimmed();
}

int32_t ParseMappingDataType(const QString& value) {
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0)
        return kDefaultDataType;
    // "Start,3" gives 3, while "Start" has already returned 1 above.
    return vb::cLng(com::Variant(value.mid(comma + 1, kValueLength)));
}

int32_t ParseMappingKey(const QString& key) { return vb::cLng(com::Variant(key)); }

}  // namespace msprojectwiz::modReqMSPrj
