/*
 * Finds the template folder, hands out one lasting list of its contents and writes new templates
 * into it. Creating a template checks the name, the source and any existing file before it touches
 * the disk, then fills a profile in memory and saves it in one step. The list is not told of new
 * files, so callers refresh it afterwards.
 */
#include "repository/smallcomponents/templatemanager.h"

#include "com/error.h"
#include "repository/project/projectfile.h"
#include "win/path.h"
#include "win/profilefile.h"
#include "win/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace repository {

QString TemplateManager::folder() {
    const std::optional<QString> configured =
        win::readString(win::HKEY_LOCAL_MACHINE, QString::fromUtf16(kKey), QStringLiteral("Folder"));
    // A blank setting counts as none, so the default folder below applies.
    if (configured && !configured->trimmed().isEmpty())
        return win::Path::normalize(configured->trimmed());
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Sefton/Veltra/Templates");
}

com::Ptr<TemplateList> TemplateManager::templateList() {
    // The folder is looked up only when the list is first asked for; a setting changed later does
    // not move an existing list.
    if (!m_list)
        m_list = com::makeObject<TemplateList>(folder());
    return m_list;
}

void TemplateManager::createTemplate(const QString& name, const QString& description, const QString& sourceProjectFile,
                                     const QString& author, const QString& category, bool replace, bool) {
    const QString source = progId();
    const QString trimmed = name.trimmed();
    // Control characters are refused along with separators and wildcards, because the name becomes
    // a file name.
    if (trimmed.isEmpty() || trimmed.contains(QRegularExpression(QStringLiteral("[\\\\/<>:\"|?*\\x00-\\x1f]"))))
        throw com::Error(5, source, QStringLiteral("\"%1\" cannot name a template.").arg(name));
    const QString project = win::Path::normalize(sourceProjectFile);
    if (!isProjectFile(project))
        throw com::Error(kProjectCannotBeOpened, source, QStringLiteral("%1 is not a project file.").arg(project));
    const QString target = folder();
    // The trimmed name is used, so " Fuel " becomes Fuel.vlt.
    const QString path = target + u'/' + trimmed + QStringLiteral(".vlt");
    if (QFileInfo::exists(path) && !replace)
        throw com::Error(58, source, QStringLiteral("The template \"%1\" exists already.").arg(trimmed));
    QDir().mkpath(target);
    win::ProfileFile file;
    const auto put = [&](const char* key, const QString& value) {
        // A value that cannot be stored raises an error here, before saveAs, so no partly filled
        // template reaches the disk.
        if (file.setValue(QStringLiteral("Template"), QString::fromLatin1(key), value) != win::ERROR_SUCCESS)
            throw com::Error(5, source, QStringLiteral("The template's %1 holds a line break.").arg(QString::fromLatin1(key)));
    };
    put("Name", trimmed);
    put("Description", description);
    // Stored as an absolute path so that it does not depend on the working directory of a later
    // reader.
    put("Source", QFileInfo(project).absoluteFilePath());
    put("Author", author);
    put("Category", category);
    file.setEncoding(win::ProfileFile::Encoding::Utf8Bom);
    if (const win::LSTATUS status = file.saveAs(path); status != win::ERROR_SUCCESS)
        throw com::Error(75, source, win::systemErrorText(status) + QStringLiteral(" (") + path + u')');
}

const com::DispatchTable& TemplateManager::dispatchTable() {
    static const auto table = serviceTable<TemplateManager>()
        .get("TemplateList", &TemplateManager::templateList)
        .method("CreateTemplate", &TemplateManager::createTemplate);
    return table;
}

}  // namespace repository
