/*
 * Wraps a settings file of sections and keys as an object for scripts. open loads the file into
 * memory, the reading and changing methods work on that copy, and nothing reaches the disk until
 * save. Sections and keys are handed out as entry objects built for each call, which hold texts
 * copied at that time and do not follow later changes. Failed writes become com::Error through
 * check, while a missing section or key gives Nothing or "".
 */
#include "repository/generalservices/projectfile.h"

#include "com/error.h"
#include "win/path.h"

#include <QFileInfo>

namespace repository {

namespace {

// Turns a Win32 status into an error whose low 16 bits are the status: 5 becomes 0x80070005. The
// path is added to the text so that the caller can tell which file failed.
void check(win::LSTATUS status, const QString& path) {
    if (status == win::ERROR_SUCCESS)
        return;
    if (status == win::ERROR_INVALID_PARAMETER)
        throw com::Error(5, QStringLiteral("VlGeneralServices.ProjectFile"),
                         QStringLiteral("A name or value holds a line break."));
    throw com::Error(int32_t(0x80070000u | (uint32_t(status) & 0xFFFFu)), QStringLiteral("VlGeneralServices.ProjectFile"),
                     win::systemErrorText(status) + QStringLiteral(" (") + path + u')');
}

// The name as the file writes it, found without regard to case; "" when absent.
QString writtenName(const QStringList& names, const QString& name) {
    for (const QString& written : names) {
        if (written.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return written;
    }
    return {};
}

}  // namespace

com::Ptr<ProjectFile> ProjectFile::open(const QString& path) {
    const QString normal = win::Path::normalize(path);
    // isFile is false for folders as well as for missing paths, so both give Nothing.
    if (normal.isEmpty() || !QFileInfo(normal).isFile())
        return {};
    win::LSTATUS status = win::ERROR_SUCCESS;
    win::ProfileFile file = win::ProfileFile::load(normal, &status);
    if (status != win::ERROR_SUCCESS)
        return {};
    return com::makeObject<ProjectFile>(std::move(file));
}

void ProjectFile::checkFaultPlan() const {
    if (FaultPlan::current().projectFileFails())
        throw com::Error(kProjectFileServiceError, QStringLiteral("VlGeneralServices.ProjectFile"),
                         QStringLiteral("The project file service failed."));
}

QString ProjectFile::keyValue(const QString& section, const QString& key) const {
    return m_file.value(section, key).value_or(QString());
}

void ProjectFile::setValue(const QString& section, const QString& key, const QString& value, const com::Variant&,
                           const com::Variant&) {
    // Checked before the change, so a planned failure leaves the contents as they were.
    checkFaultPlan();
    check(m_file.setValue(section, key, value), location());
}

void ProjectFile::removeKey(const QString& section, const QString& key) {
    m_file.removeKey(section, key);
}

com::Ptr<ProjectFileValues> ProjectFile::sections() const {
    std::vector<com::Ptr<ProjectFileEntry>> entries;
    // Each name goes through section(), so the list holds the same kind of entry that a single
    // lookup returns.
    for (const QString& name : m_file.sections())
        entries.push_back(section(name));
    return com::makeObject<ProjectFileValues>(std::move(entries));
}

com::Ptr<ProjectFileEntry> ProjectFile::section(const QString& name) const {
    if (!m_file.hasSection(name))
        return {};
    std::vector<com::Ptr<ProjectFileEntry>> entries;
    for (const QString& key : m_file.keys(name))
        entries.push_back(com::makeObject<ProjectFileEntry>(key, com::Variant(keyValue(name, key))));
    // The entry's value is itself a list of the section's keys. Its name is looked up again
    // because `name` has the caller's spelling: asking for "project" gives an entry called
    // "Project" if the file writes it so.
    return com::makeObject<ProjectFileEntry>(
        writtenName(m_file.sections(), name), com::Variant(com::Ptr<com::Dispatchable>(com::makeObject<ProjectFileValues>(std::move(entries)))));
}

com::Ptr<ProjectFileEntry> ProjectFile::entry(const QString& section, const QString& key) const {
    if (!m_file.hasKey(section, key))
        return {};
    return com::makeObject<ProjectFileEntry>(writtenName(m_file.keys(section), key), com::Variant(keyValue(section, key)));
}

void ProjectFile::addSection(const QString& name, const com::Variant&, const com::Variant&) {
    check(m_file.addSection(name), location());
}

void ProjectFile::removeSection(const QString& name) {
    m_file.removeSection(name);
}

void ProjectFile::save(com::Optional<QString> fileName) {
    checkFaultPlan();
    const QString target = win::Path::normalize(fileName.value_or(QString()));
    // Without a name the object's own file is written.
    if (target.isEmpty()) {
        check(m_file.save(), location());
        return;
    }
    // A relative name is placed beside the current file: "b.vls" saved from "/p/a.vls" goes to
    // "/p/b.vls".
    const QString path = win::Path::isAbsolute(target) ? target : win::Path::join(win::Path::folder(location()), target);
    // Saving under another name works on a copy, so this object keeps its own location and a later
    // plain save still goes to the first file.
    win::ProfileFile copy = m_file;
    check(copy.saveAs(path), path);
}

QString ProjectFile::folder() const {
    return win::Path::folderWithSeparator(location());
}

QString ProjectFile::fileName() const {
    return win::Path::fileName(location());
}

const com::DispatchTable& ProjectFile::dispatchTable() {
    // Several names share one method: CreateKey is SetValue, GetEntry is Entry and FolderPath is
    // Folder, so a change to one affects both. "Location" is also read by name in pathOf of
    // files.cpp, and renaming it would break passing a project object there.
    static const auto table = serviceTable<ProjectFile>()
        .method("KeyValue", &ProjectFile::keyValue)
        .method("SetValue", &ProjectFile::setValue)
        .method("CreateKey", &ProjectFile::setValue)
        .method("RemoveKey", &ProjectFile::removeKey)
        .get("Sections", &ProjectFile::sections)
        .method("Section", &ProjectFile::section)
        .method("Entry", &ProjectFile::entry)
        .method("GetEntry", &ProjectFile::entry)
        .method("AddSection", &ProjectFile::addSection)
        .method("RemoveSection", &ProjectFile::removeSection)
        .method("Save", &ProjectFile::save)
        .get("Location", &ProjectFile::location)
        .get("Folder", &ProjectFile::folder)
        .get("FolderPath", &ProjectFile::folder)
        .get("FileName", &ProjectFile::fileName);
    return table;
}

}  // namespace repository
