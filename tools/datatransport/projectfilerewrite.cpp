/*
 * Adapts the moved project's files to the destination database and writes an owed revision into a
 * project. WriteVLSModifications changes the file objects in memory first, then saves backups of
 * the source files, lets SetVLLFIPS convert the stored password, and saves the link file and the
 * project file last. Errors on that path go to ReportError. WriteRevision is separate: it works
 * through the application object on the project at the wizard's source location and keeps its
 * errors to itself.
 */
#include "clssc.h"
#include "modprojectmove.h"

#include "common/componentsecurity.h"

#include "repository/generalservices/projectfileentry.h"
#include "repository/generalservices/projectfilevalues.h"

#include "com/activation.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace datatransport::modProjectMove {
namespace {

const QString kProject = QStringLiteral("Project");
const QString kDocuments = QStringLiteral("Documents");
const QString kDocumentsTemporary = QStringLiteral("Doc");
const QString kLdap = QStringLiteral("LDAP");
const QString kAccount = QStringLiteral("Database Account");
const QString kAes = QStringLiteral("AES-128");

// The keys of a section with their value texts, in order; empty when the section is missing.
std::vector<std::pair<QString, QString>> entriesOf(const com::Ptr<repository::ProjectFile>& file, const QString& section) {
    // The texts are copied out, so a caller may set keys or remove the section while it walks the
    // result.
    std::vector<std::pair<QString, QString>> entries;
    const com::Ptr<repository::ProjectFileEntry> entry = file->section(section);
    if (!entry)
        return entries;
    const auto values = com::objectAs<repository::ProjectFileValues>(entry->value());
    // Items are numbered from 1. A section whose value is not a set of values gives an empty list.
    for (int32_t i = 1; values && i <= values->count(); ++i) {
        const com::Ptr<repository::ProjectFileEntry> key = values->item(com::Variant(i));
        entries.emplace_back(key->name(), key->value().toString());
    }
    return entries;
}

void set(const com::Ptr<repository::ProjectFile>& file, const QString& section, const QString& key, const QString& value) {
    file->setValue(section, key, value, com::Variant::missing(), com::Variant::missing());
}

}  // namespace

// Converts the stored password of the destination link file when move.fipsProject is set. Only the
// object in memory changes; WriteVLSModifications saves it afterwards. A file already marked
// AES-128, in upper or lower case, is left alone, so a second run does not encrypt the password
// twice.
void SetVLLFIPS(MoveContext& move) {
    if (!move.fipsProject)
        return;
    try {
        if (move.destLinkFile->keyValue(kAccount, QStringLiteral("Encryption")).compare(kAes, Qt::CaseInsensitive) == 0)
            return;
        // A link file without a stored password (the database's password is kept apart) has
        // nothing to convert.
        const QString stored = move.destLinkFile->keyValue(kAccount, QStringLiteral("PWD"));
        if (stored.isEmpty())
            return;
        common::ComponentSecurity security(QStringLiteral("VlDataTransportWiz"));
        security.loadKeyStoreSettings(com::createObject(u"VlGeneralServices.Restricted"));
        // Decryption and encryption both finish before the first key is set, so an error in either
        // leaves PWD and Encryption as they were, still matching each other.
        const QString plain = security.decrypt(stored);
        set(move.destLinkFile, kAccount, QStringLiteral("PWD"), security.encrypt71(plain, com::Variant(), true));
        set(move.destLinkFile, kAccount, QStringLiteral("Encryption"), kAes);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("SetVLLFIPS"), e);
    }
}

void WriteVLSModifications(MoveContext& move) {
    if (!move.destProjectFile)
        return;
    try {
        const clsSC copier(move);
        const com::Ptr<repository::ProjectFile>& target = move.destProjectFile;
        set(target, kProject, QStringLiteral("Owner Key"),
            QString::number(copier.GetNewKey(move.keyMaps.UserKeyMap, target->keyValue(kProject, QStringLiteral("Owner Key")))));
        // Old and new document keys can overlap, so the new entries are gathered in a section of
        // their own. With 1 becoming 2 and 2 becoming 3, Doc receives 2 and 3, Documents is
        // dropped with its old 1 and 2, and is then filled again from Doc. Writing straight into
        // Documents would leave the old key 1 behind.
        if (target->section(kDocuments)) {
            for (const auto& [key, value] : entriesOf(target, kDocuments))
                set(target, kDocumentsTemporary, QString::number(copier.GetNewKey(move.keyMaps.DocumentKeyMap, key)), value);
        }
        if (target->section(kDocumentsTemporary)) {
            target->removeSection(kDocuments);
            const auto documents = entriesOf(target, kDocumentsTemporary);
            for (const auto& [key, value] : documents)
                set(target, kDocuments, key, value);
            target->removeSection(kDocumentsTemporary);
        }
        // The section is added before its keys, so an LDAP section without entries is carried over
        // too.
        if (move.sourceLinkFile && move.sourceLinkFile->section(kLdap)) {
            move.destLinkFile->addSection(kLdap, com::Variant::missing(), com::Variant::missing());
            for (const auto& [key, value] : entriesOf(move.sourceLinkFile, kLdap))
                set(move.destLinkFile, kLdap, key, value);
        }
        // The project file opens the destination from now on.
        const QString destLink = move.destLinkFile->location();
        set(target, kProject, QStringLiteral("Database Link"),
            QFileInfo(destLink).absolutePath() == QFileInfo(target->location()).absolutePath() ? QFileInfo(destLink).fileName() : destLink);
        // Backups beside the files, named after the project file's name up to its first ".".
        const QString name = move.sourceProjectFile->fileName();
        const qsizetype dot = name.indexOf(u'.');
        // "Plan.v2.vls" gives "Plan." and so the backups "Plan.bakvls" and "Plan.bakvll"; a name
        // without a dot gives plain "bakvls" and "bakvll".
        const QString stem = dot < 0 ? QString() : name.left(dot + 1);
        // An error while saving a backup leaves this block before either destination file has been
        // saved here.
        move.sourceProjectFile->save(stem + QStringLiteral("bakvls"));
        if (move.sourceLinkFile)
            move.sourceLinkFile->save(stem + QStringLiteral("bakvll"));
        // Has to run before the save below, since it changes the link file in memory only.
        SetVLLFIPS(move);
        // The link file first: until the project file is saved it names the source.
        move.destLinkFile->save(com::Optional<QString>());
        target->save(com::Optional<QString>());
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("WriteVLSModifications"), e);
    }
}

// Uses the logon held in the wizard window, so RunPreMoveSequence calls it only after VeltraUID
// and VeltraPW are settled. A revision that cannot be written is not reported and does not mark
// the move as failed.
void WriteRevision(MoveContext& move, const QString& label, const QString& reason) {
    try {
        const com::LateBound project = Application(move).object("OpenProject", move.window->sourceLocation(), kProjectOptionPath,
                                                                move.window->VeltraUID, move.window->VeltraPW, int32_t(0), kRelatedProjects);
        if (!project)
            return;
        project.let("VersionLabel", com::Variant(label));
        project.let("VersionReason", com::Variant(reason));
        project.call("Save");
        project.call("CloseProject");
    } catch (const com::Error&) {
    }
}

}  // namespace datatransport::modProjectMove
