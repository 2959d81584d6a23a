/*
 * Turns a requirement's part of a Word document into HTML and stores it with its pictures in the
 * repository. apply cuts a temporary copy down to the bookmark, saves that as a fragment and
 * undoes the cuts; if this fails, fallbackFragment builds the fragment from plain text. The
 * fragment is then read back, its picture references are redirected to stored resources, and the
 * requirement is saved before its old resources are deleted. Calls for one Run share the open copy
 * and its numbersAsText flag, so each must leave both fit for the next.
 */
#include "requirementhtml.h"

#include "fileservices.h"
#include "modmain.h"
#include "pathguard.h"
#include "publishingutilities.h"
#include "wordcontrol.h"

#include "com/safearray.h"
#include "win/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vlwebdoc {

namespace {

const QString kSource = QStringLiteral("VlWebDoc.Application.CreateHtmDoc");
// Word puts the pictures of a saved HTML file into a folder named after the file, and the suffix
// depends on the installation. The first folder that exists is used.
const QStringList kPictureFolderSuffixes = {QStringLiteral("_files"), QStringLiteral(".files"), QStringLiteral("_fichiers")};

void saveFragment(const ObjectPtr& document, const QString& fragment) {
    // Format 10 is Word's filtered HTML.
    call(document, "SaveAs", fragment, 10, false, QString(), false, QString(), false, false, false, false, false);
}

ObjectPtr openTemporaryCopy(RequirementHtml::Run& run) {
    return call(object(run.word, "Documents"), "Open", FileServices::join(run.workingFolder, QStringLiteral("HTML.TMP"))).toObject();
}

// The fragment from a new document holding the bookmark's plain text; false
// when the copy has no such bookmark.
bool fallbackFragment(RequirementHtml::Run& run, const ObjectPtr& requirement, const QString& bookmark, const QString& fragment,
                      bool& retried) {
    // A failed cut may leave the copy partly deleted, so it is closed and opened again from the
    // file. The flag stays false until the conversion has succeeded; otherwise a failure in
    // between would make the next requirement skip it.
    WordControl::closeDocument(run.temporaryCopy);
    run.numbersAsText = false;
    run.temporaryCopy = openTemporaryCopy(run);
    call(run.temporaryCopy, "ConvertNumbersToText", 3);
    run.numbersAsText = true;
    const ObjectPtr bookmarks = object(run.temporaryCopy, "Bookmarks");
    if (!call(bookmarks, "Exists", bookmark).toBool())
        return false;
    const ObjectPtr range = object(call(bookmarks, "Item", bookmark).toObject(), "Range");
    ObjectPtr fresh = call(object(run.word, "Documents"), "Add").toObject();
    try {
        if (!retried) {
            // Set before the attempt, so that a failure from here on tells apply to call once
            // more. That second call takes the other branch, which removes the tag from the range
            // and uses its plain text.
            retried = true;
            let(call(fresh, "Range").toObject(), "Text", get(object(range, "FormattedText"), "Text"));
        } else {
            PublishingUtilities::excludeTagFromRange(call(requirement, "Tag", 2).toString(), range);
            let(call(fresh, "Range").toObject(), "Text", get(range, "Text"));
        }
        saveFragment(fresh, fragment);
        WordControl::closeDocument(fresh);
        return true;
    } catch (...) {
        // The new document must not stay open in the shared Word session when the attempt fails.
        WordControl::closeDocument(fresh);
        throw;
    }
}

QString readFragment(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw com::Error(com::kErrFileNotFound, kSource, QStringLiteral("The fragment %1 could not be read.").arg(path));
    QString text;
    // Decodes line by line from the ANSI code page and gives every line the same ending: "a\n" and
    // "a\r\n" both become "a\r\n", and a last line without a break gets one.
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        text += win::fromAnsi(line) + QStringLiteral("\r\n");
    }
    return text;
}

com::Variant bytesOf(const QByteArray& content) {
    // Bounds are inclusive and start at 0: three bytes give 0 to 2, empty content gives 0 to -1.
    com::SafeArray array(com::VarType::Byte, {{0, int32_t(content.size()) - 1}});
    for (qsizetype i = 0; i < content.size(); ++i)
        array.put({int32_t(i)}, com::Variant(uint8_t(content.at(i))));
    return com::Variant(array);
}

}  // namespace

QString RequirementHtml::resourceAddress(const QString& file, int32_t projectKey, const QString& guid) {
    // The quotes belong to the result because apply replaces the picture reference together with
    // its quotes.
    return u'"' + QStringLiteral("/Dunmore/Servlet/ResourceHandler/Resource/") + file + QStringLiteral("?project=") +
           QString::number(projectKey) + QStringLiteral("&id=") + guid + u'"';
}

bool RequirementHtml::apply(Run& run, const ObjectPtr& requirement, const QString& bookmark) {
    const int32_t flags = get(requirement, "TableFlag").toLong();
    const bool permitted = call(requirement, "IsPermitted", 3).toBool();
    // Goes on only with bit 2 set and bit 32 clear: flags 2 and 10 pass, flags 34 return here.
    // Returning true means there is nothing to do and the bookmark keeps its link.
    if (!(flags & 2) || (flags & 32) || !permitted)
        return true;
    // The name becomes part of the fragment's file name and the picture folder's name, so it must
    // be a single path component.
    if (!PathGuard::isOneComponent(bookmark))
        throw com::Error(com::kErrInvalidProcedureCall, kSource, QStringLiteral("The bookmark name %1 is not a single name.").arg(bookmark));
    const ObjectPtr project = run.project;
    const ObjectPtr repository = object(project, "Application");
    const int32_t key = get(requirement, "Key").toLong();
    const QString tag = call(requirement, "Tag", 2).toString();
    // Read before new pictures are stored; read later, the list would contain them and the loop at
    // the end would delete them too.
    const com::Variant oldResources = call(project, "ResourcesList", key);

    if (!run.temporaryCopy) {
        const QString temporary = FileServices::join(run.workingFolder, QStringLiteral("HTML.TMP"));
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(temporary);
        if (!QFile::copy(run.documentCopy, temporary))
            throw com::Error(com::kErrPathFileAccess, kSource, QStringLiteral("The working copy %1 could not be made.").arg(temporary));
        run.temporaryCopy = openTemporaryCopy(run);
    }

    // The fragment: the requirement's part of the copy, else its plain text.
    const QString fragment = FileServices::join(run.workingFolder, bookmark + QStringLiteral(".html"));
    bool retried = false;
    try {
        if (!run.numbersAsText) {
            call(run.temporaryCopy, "ConvertNumbersToText", 3);
            run.numbersAsText = true;
        }
        const ObjectPtr marked = object(call(object(run.temporaryCopy, "Bookmarks"), "Item", bookmark).toObject(), "Range");
        // Both offsets are taken before the first cut, which moves everything behind it. With
        // start 120 and end 200, deleting 0 to 120 puts the requirement at 0 to 80, so the second
        // cut begins at 80.
        const int32_t start = get(marked, "Start").toLong();
        const int32_t end = get(marked, "End").toLong();
        ObjectPtr whole = call(run.temporaryCopy, "Range").toObject();
        let(whole, "Start", 0);
        let(whole, "End", start);
        call(whole, "Delete");
        whole = call(run.temporaryCopy, "Range").toObject();
        let(whole, "Start", end - start);
        let(whole, "End", get(call(run.temporaryCopy, "Range").toObject(), "End"));
        call(whole, "Delete");
        saveFragment(run.temporaryCopy, fragment);
        // Takes back exactly the two deletions, so the next requirement finds the whole copy, with
        // its numbers still converted to text.
        call(run.temporaryCopy, "Undo", 2);
    } catch (...) {
        bool done = false;
        try {
            done = fallbackFragment(run, requirement, bookmark, fragment, retried);
            if (!done)
                return false;
        } catch (...) {
            // If `retried` is still false, the fallback failed before it tried any text, for
            // instance while opening the copy, and the error goes to the caller. Otherwise the
            // second variant runs, and its failure is final.
            if (!retried)
                throw;
            done = fallbackFragment(run, requirement, bookmark, fragment, retried);
            if (!done)
                return false;
        }
    }
    QString text = readFragment(fragment);

    // New pictures first; the old ones go once the new text is stored.
    QString pictures;
    for (const QString& suffix : kPictureFolderSuffixes) {
        const QString folder = FileServices::join(run.workingFolder, bookmark + suffix);
        if (QFileInfo(folder).isDir()) {
            pictures = folder;
            break;
        }
    }
    const int32_t projectKey = get(project, "Key").toLong();
    QStringList stored;
    // A missing folder is no failure: a trace is written and the text is stored with its
    // references unchanged.
    if (pictures.isEmpty()) {
        run.state.writeTrace(QStringLiteral("There's a problem finding the resources files of the requirement, the name of the current "
                                            "temp folder is not compatible"));
    } else {
        // For bookmark REQ1 and folder REQ1_files this gives "_files", and the references replaced
        // below have the form "REQ1_files/name" in quotes.
        const QString suffix = QFileInfo(pictures).fileName().mid(bookmark.size());
        for (const QFileInfo& file : QDir(pictures).entryInfoList(QDir::Files, QDir::Name)) {
            const QString type = PublishingUtilities::getMimeType(file.fileName());
            // Files without a known type are not stored, and references to them stay as they are.
            if (type.isEmpty())
                continue;
            QFile in(file.filePath());
            if (!in.open(QIODevice::ReadOnly))
                throw com::Error(com::kErrPathFileAccess, kSource, QStringLiteral("The picture %1 could not be read.").arg(file.filePath()));
            const ObjectPtr resource = call(repository, "CreateResource").toObject();
            call(resource, "Initialize", file.fileName(), type, com::Variant(key), bytesOf(in.readAll()), project, 0);
            call(resource, "Save");
            stored << file.fileName();
            text = PublishingUtilities::replaceText(text, u'"' + bookmark + suffix + u'/' + file.fileName() + u'"',
                                                    resourceAddress(file.fileName(), projectKey, get(resource, "GUID").toString()));
        }
        if (!stored.isEmpty())
            run.repositoryWrites << QStringLiteral("%1: pictures %2").arg(tag, stored.join(QStringLiteral(", ")));
    }

    let(requirement, "RichText", text);
    if (!(get(requirement, "TableFlag").toLong() & 32))
        let(requirement, "TableFlag", get(requirement, "TableFlag").toLong() | 32);
    call(requirement, "Save");
    run.repositoryWrites << QStringLiteral("%1: HTML text and flag 32").arg(tag);

    if (PublishingUtilities::arraySize(oldResources) == 1) {
        const com::SafeArray keys = oldResources.toArray();
        // Runs only after the Save, when the stored text points to the new resources. Old ones
        // with bit 1 in Flags are kept.
        for (int32_t i = keys.bounds(1).lower; i <= keys.bounds(1).upper; ++i) {
            const ObjectPtr old = call(project, "GetResource", keys.get(i)).toObject();
            if (old && !(get(old, "Flags").toLong() & 1))
                call(old, "Delete");
        }
    }
    return true;
}

}  // namespace vlwebdoc
