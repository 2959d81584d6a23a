/*
 * Publishes a repository document as an HTML page with requirement links, or, in resources-only
 * mode, just processes its requirement bookmarks. publish checks its input, copies and decrypts
 * the document in a private work folder, and has createHtmDoc drive the word processor over that
 * copy. There the requirement texts are refreshed first, then bookmarks are linked, then the page
 * is saved. Back in publish the page is post-processed and the results go to the destination
 * through a FilePlacer, committed last. A Run carries the job's data between these steps, while
 * the word processor object is shared through ApplicationState and released on success and failure
 * alike.
 */
#include "htmlpublisher.h"

#include "bringonlinejournal.h"
#include "errorids.h"
#include "fileplacer.h"
#include "fileservices.h"
#include "linkrewriter.h"
#include "macrosets.h"
#include "modmain.h"
#include "namebookmark.h"
#include "pageaddresses.h"
#include "pathguard.h"
#include "requirementhtml.h"
#include "versionfile.h"
#include "wordcontrol.h"
#include "workfolder.h"

#include "com/activation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <optional>

namespace vlwebdoc {

namespace {

const QString kSource = QStringLiteral("VlWebDoc.Application.GenerateHTMLDoc");
const QString kCreateHtmDocSource = QStringLiteral("VlWebDoc.Application.CreateHtmDoc");

// Data of one publication, passed by reference through the steps below. publish fills it with a
// positional brace list, so a field added or moved here must be matched there.
struct Run {
    ApplicationState& state;
    ObjectPtr word;
    QString work;          // the private folder
    QString documentFile;  // F.E
    QString baseName;      // F
    // Null in resources-only mode, which makes createHtmDoc skip refreshRequirementTexts.
    ObjectPtr requirements;
    QString reqBaseUrl;
    int32_t docKey = 0;
    bool resourcesOnly = false;
    ObjectPtr repositoryDocument;
    ObjectPtr wordDocument;
    std::optional<RequirementHtml::Run> html;  // while the document is open
};

// Walks the project's requirement set and writes current values into the document's bookmarks. The
// TableFlag bits pick the work: 4, 8 or 16 hands the requirement to NameBookmark, and 1 rewrites
// the requirement's own bookmark. A value of 5 does both, the NameBookmark part first.
void refreshRequirementTexts(Run& run, const ObjectPtr& bookmarks) {
    const ApplicationState& state = run.state;
    state.writeTrace(QStringLiteral("DocReqs.movefirst"));
    call(run.requirements, "MoveFirst");
    while (!get(run.requirements, "IsEOF").toBool()) {
        state.writeTrace(QStringLiteral("DocReqs.GetCurrReq"));
        const ObjectPtr requirement = call(run.requirements, "GetCurrentRequirement").toObject();
        // A null requirement is passed over inside the if rather than with continue, because
        // MoveNext at the foot of the loop must still run or the loop would not end.
        if (requirement) {
            const int32_t flags = get(requirement, "TableFlag").toLong();
            if (flags & (8 | 4 | 16)) {
                bool changed = false;
                NameBookmark::updateNameBookMarkForReq(state, requirement, bookmarks, changed);
            }
            if (flags & 1) {
                const QString name = get(requirement, "Bookmark").toString();
                state.writeTrace(QStringLiteral("Req.BM = ") + name);
                if (call(bookmarks, "Exists", name).toBool()) {
                    state.writeTrace(QStringLiteral("Getting existing BM"));
                    const ObjectPtr bookmark = call(bookmarks, "Item", name).toObject();
                    const ObjectPtr range = object(bookmark, "Range");
                    state.writeTrace(QStringLiteral("BM.name = ") + get(bookmark, "Name").toString());
                    state.writeTrace(QStringLiteral("current BM.range.text = ") + get(range, "Text").toString());
                    // Bit 2 matters only together with bit 1: a flag value of 3 leaves the range
                    // to updateTagText, while 1 replaces the whole range with the tag, a space and
                    // the text.
                    if (flags & 2) {
                        LinkRewriter::updateTagText(requirement, range);
                    } else {
                        const QString tag = call(requirement, "Tag", 2).toString();
                        const QString text = get(requirement, "Text").toString();
                        state.writeTrace(QStringLiteral("updating text for Req.Tag=") + tag);
                        state.writeTrace(QStringLiteral("text=") + text);
                        let(range, "Text", tag + u' ' + text);
                    }
                    // Replacing the text of a bookmarked range can remove the bookmark, so it is
                    // added again under the same name. linkBookmarks finds requirements by these
                    // names later.
                    call(bookmarks, "Add", name, range);
                    state.writeTrace(QStringLiteral("Added bookmark"));
                }
            }
        }
        state.writeTrace(QStringLiteral("MoveNext"));
        call(run.requirements, "MoveNext");
    }
    state.writeTrace(QStringLiteral("Bookmarks count=") + get(bookmarks, "Count").toString());
}

// Goes through the document's bookmarks and, for those of requirements, separates touching
// neighbours, unhides the text, applies the requirement's HTML where its flags ask for it and
// finally adds the link. Several cases leave the loop early, so a bookmark can be unhidden without
// getting a link.
void linkBookmarks(Run& run, const ObjectPtr& project) {
    const ApplicationState& state = run.state;
    const ObjectPtr document = run.wordDocument;
    const ObjectPtr bookmarks = object(call(document, "Range").toObject(), "Bookmarks");
    // The collection counts from 1, and Count is read again on each pass because the body removes
    // and adds bookmarks.
    for (int32_t i = 1; i <= get(bookmarks, "Count").toLong(); ++i) {
        ObjectPtr bookmark;
        QString name;
        // A bookmark that cannot be read leaves the name empty and is skipped, so one bad entry
        // does not stop the publication.
        try {
            bookmark = call(bookmarks, "Item", i).toObject();
            name = get(bookmark, "Name").toString();
        } catch (...) {
        }
        if (name.isEmpty())
            continue;
        if (!name.startsWith(QStringLiteral("REQ")) && !name.startsWith(QStringLiteral("VLN"))) {
            state.writeTrace(QStringLiteral("not a Veltra BM"));
            continue;
        }
        state.writeTrace(QStringLiteral("Itsa Veltra BM"));
        if (i < get(bookmarks, "Count").toLong()) {
            const ObjectPtr next = call(bookmarks, "Item", i + 1).toObject();
            const int32_t end = get(bookmark, "End").toLong();
            // Two bookmarks that touch would leave their links with no character between them, so
            // a space is put at the boundary.
            if (get(next, "Start").toLong() == end) {
                state.writeTrace(QStringLiteral("No space/char between bookmarks, so add one"));
                // Name and position are saved before the text is replaced, since that replacement
                // may take the next bookmark with it.
                const QString nextName = get(next, "Name").toString();
                const int32_t nextStart = get(next, "Start").toLong();
                const int32_t nextEnd = get(next, "End").toLong();
                // Suppose this bookmark ends at 10 and the next spans 10 to 15. The gap range is
                // then 10 to 16, one character past the next bookmark, and writing it back with a
                // leading space moves that bookmark's text to 11 to 16, which is where it is added
                // again.
                const ObjectPtr gap = call(document, "Range", end, nextEnd + 1).toObject();
                let(gap, "Text", u' ' + get(gap, "Text").toString());
                state.writeTrace(QStringLiteral("Added the space"));
                const ObjectPtr moved = call(document, "Range", nextStart + 1, nextEnd + 1).toObject();
                call(moved, "SetRange", nextStart + 1, nextEnd + 1);
                call(object(document, "Bookmarks"), "Add", nextName, moved);
            }
        }
        state.writeTrace(QStringLiteral("Fixing BM: ") + name);
        const ObjectPtr range = object(bookmark, "Range");
        let(object(range, "Font"), "Hidden", false);
        state.writeTrace(QStringLiteral("Unhid range text"));
        const int32_t flags = call(project, "GetRequirementFlags", run.docKey, name).toLong();
        // With -1 the bookmark gets neither requirement HTML nor a link, but the added space and
        // the unhidden text stay.
        if (flags == -1)
            continue;
        // These bits call for the requirement itself, looked up by bookmark name and document key:
        // the name REQ7 in document 12 gives "REQ7;12". If the lookup finds nothing or apply
        // returns false, the bookmark is left without a link.
        if (flags & (2 | 32)) {
            const ObjectPtr requirement = call(project, "GetRequirement", name + u';' + QString::number(run.docKey), 7, 2, 0).toObject();
            if (!requirement) {
                state.writeTrace(QStringLiteral("Req is not is sync with the project."));
                continue;
            }
            if (!RequirementHtml::apply(*run.html, requirement, name))
                continue;
        }
        // Resources-only mode ends here for each bookmark: apply has done its part and there is no
        // page to link from.
        if (run.resourcesOnly)
            continue;
        const QString address = LinkRewriter::requirementLinkAddress(run.reqBaseUrl, name, run.docKey);
        state.writeTrace(QStringLiteral("Req Anchor=") + LinkRewriter::requirementLinkTarget(run.reqBaseUrl, name, run.docKey));
        // Version 1 adds the link directly through the Hyperlinks collection. The other versions
        // read the bookmark's range afresh, as apply may have changed the content since the first
        // read.
        if (state.m_lWordVersion == 1)
            call(object(document, "Hyperlinks"), "Add", range, address, QString());
        else
            LinkRewriter::addReqHyperlink(document, object(bookmark, "Range"), address);
        state.writeTrace(QStringLiteral("Added hyperlink."));
    }
}

// Gives the SaveAs format number: 10 for versions 2 to 6, otherwise that of the first file
// converter whose class name is HTML, ignoring case and outer blanks. With no such converter it
// raises instead of returning.
int32_t htmlSaveFormat(const Run& run) {
    if (run.state.m_lWordVersion >= 2 && run.state.m_lWordVersion <= 6)
        return 10;
    const ObjectPtr converters = object(run.word, "FileConverters");
    for (int32_t i = 1; i <= get(converters, "Count").toLong(); ++i) {
        const ObjectPtr converter = call(converters, "Item", i).toObject();
        if (get(converter, "ClassName").toString().trimmed().compare(QStringLiteral("HTML"), Qt::CaseInsensitive) == 0)
            return get(converter, "SaveFormat").toLong();
    }
    modMain::raiseResourceError(kCreateHtmDocSource, kErrNoHtmlConverter, QString());
}

// CreateHtmDoc: the page as run.work + "/" + F + ".htm(l)" and its picture folder.
void createHtmDoc(Run& run) {
    ApplicationState& state = run.state;
    // Scratch folder for requirement resources, inside the private work folder. It is removed on
    // success and failure alike, and requireNamesFit has already checked the length of its name.
    const QString workingFolder = FileServices::join(run.work, run.baseName + QStringLiteral("_resources"));
    try {
        if (!run.word)
            modMain::raiseResourceError(kCreateHtmDocSource, kErrNoWordObject, QString());
        FileServices::createTempPath(state, workingFolder);
        let(run.word, "Visible", false);
        // Version 0 is refused before a document is opened. Tracing is switched on for the two
        // lines so that the version found is recorded.
        if (state.m_lWordVersion == 0) {
            const QString version = get(run.word, "Version").toString();
            state.m_bTrace = true;
            state.writeTrace(QStringLiteral("Actual Word ver =") + version);
            state.writeTrace(QStringLiteral("Word ver =") + QString::number(state.m_lWordVersion));
            state.m_bTrace = false;
            modMain::raiseResourceError(kCreateHtmDocSource, kErrWordVersion, version);
        }
        state.writeTrace(QStringLiteral("Word ver =") + QString::number(state.m_lWordVersion));
        const QString copy = FileServices::join(run.work, run.documentFile);
        QString openFailure;
        // The failure is kept as text rather than passed on, so that the error raised below can
        // name the file along with the reason.
        try {
            run.wordDocument = call(object(run.word, "Documents"), "Open", copy).toObject();
        } catch (...) {
            openFailure = modMain::currentDescription();
        }
        // Showing hidden text is attempted but not required. It also fails when no window is open,
        // and the check that follows then reports the real cause.
        try {
            let(object(object(run.word, "ActiveWindow"), "View"), "ShowHiddenText", true);
        } catch (...) {
        }
        if (!run.wordDocument)
            modMain::raiseResourceError(kCreateHtmDocSource, kErrDocumentDoesNotOpen,
                                        modMain::getResourceString(kErrDocumentFileText) + copy + QStringLiteral("<br>") + openFailure);
        state.writeTrace(QStringLiteral("Opened word doc."));
        // Created once the document is open, since linkBookmarks dereferences it without a test.
        // publish reads its repositoryWrites afterwards, also when a later step throws.
        run.html.emplace(RequirementHtml::Run{state, run.word, workingFolder, copy, ObjectPtr(), QStringList(),
                                              object(run.repositoryDocument, "Project")});
        const ObjectPtr selection = object(run.word, "Selection");
        call(selection, "WholeStory");
        const ObjectPtr fields = object(selection, "Fields");
        for (int32_t i = 1; i <= get(fields, "Count").toLong(); ++i) {
            const ObjectPtr field = call(fields, "Item", i).toObject();
            const int32_t type = get(field, "Type").toLong();
            // A locked field keeps its result when Fields.Update runs, so the locking has to come
            // before the update.
            if (type == 38 || type == 39)
                let(field, "Locked", true);
        }
        call(fields, "Update");
        let(object(selection, "Font"), "Hidden", false);
        // Refreshing comes before linkBookmarks: it replaces whole bookmark ranges, which would
        // wipe out links that were already added.
        if (run.requirements)
            refreshRequirementTexts(run, object(run.wordDocument, "Bookmarks"));
        linkBookmarks(run, object(run.repositoryDocument, "Project"));
        if (!run.resourcesOnly) {
            state.writeTrace(QStringLiteral("Done fixing BMs/Adding HRefs."));
            const ObjectPtr properties = object(run.wordDocument, "CustomDocumentProperties");
            // Counts down because Delete moves the later items one index lower; going up would
            // skip the item after a deleted one.
            for (int32_t i = get(properties, "Count").toLong(); i >= 1; --i) {
                const ObjectPtr property = call(properties, "Item", i).toObject();
                if (get(property, "Name").toString() == QStringLiteral("DocumentEncoding"))
                    call(property, "Delete");
            }
            // Added after any property of that name is gone, since a custom property name has to
            // be unique in the document.
            call(properties, "Add", QStringLiteral("DocumentEncoding"), false, 4, QStringLiteral("UTF-8"));
            const int32_t format = htmlSaveFormat(run);
            // publish does not repeat this choice: it looks for both extensions and takes the page
            // that exists.
            const QString extension = state.m_lWordVersion == 1 ? QStringLiteral(".htm") : QStringLiteral(".html");
            const QString page = FileServices::join(run.work, run.baseName + extension);
            state.writeTrace(QStringLiteral("Saving doc:"));
            state.writeTrace(QStringLiteral("Path=") + run.work);
            state.writeTrace(QStringLiteral("sDestFile=") + run.baseName + extension);
            call(run.wordDocument, "SaveAs", page, format, false, QString(), false, QString(), false, false, false, false, false);
            state.writeTrace(QStringLiteral("Doc is saved."));
        }
        // Both documents are closed before the scratch folder is deleted, so the word processor no
        // longer has them open at that point.
        WordControl::closeDocument(run.wordDocument);
        if (run.html)
            WordControl::closeDocument(run.html->temporaryCopy);
        QDir(workingFolder).removeRecursively();
    } catch (...) {
        const QString description = modMain::currentDescription();
        state.traceFailure(kCreateHtmDocSource, description);
        // The same clean-up as on success, for whatever had been opened by then. html is empty if
        // the failure came before the document was open.
        WordControl::closeDocument(run.wordDocument);
        if (run.html)
            WordControl::closeDocument(run.html->temporaryCopy);
        QDir(workingFolder).removeRecursively();
        // Raised again with the original description under this step's id; publish catches it and
        // reports it under its own.
        modMain::raiseResourceError(kCreateHtmDocSource, kErrCreateHtmDoc, description);
    }
}

// The folders the word processor may give a page's pictures.
QStringList pictureFolders(const QString& baseName) {
    // The name depends on the word processor's version and language: the page "Spec" may come with
    // Spec_files, Spec.files or Spec_fichiers. publish tries each one and places those that exist.
    QStringList folders;
    for (const QString& suffix : {QStringLiteral("_files"), QStringLiteral(".files"), QStringLiteral("_fichiers")})
        folders << baseName + suffix;
    return folders;
}

// Turns a refused placement into an exception, so that publish leaves before it reaches commit.
void placeOrFail(FilePlacer& placer, const QString& from, const QString& to) {
    if (!placer.place(from, to))
        throw com::Error(com::kErrPathFileAccess, kSource, QStringLiteral("%1 could not be put in place.").arg(to));
}

// Every name the publication makes in the destination, and the working
// folder inside its private folder, fits the file system's limit.
void requireNamesFit(const QString& dest, const QString& baseName, const QString& documentFile) {
    // pathconf gives -1 when there is no fixed limit or it cannot be told; the names then go
    // unchecked.
    const long limit = ::pathconf(QFile::encodeName(dest).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        return;
    // The part file that copyDocFile makes is covered too, as ".copying" is as long as ".ver.xml".
    for (const QString& name : {documentFile, documentFile + QStringLiteral(".ver.xml"), baseName + QStringLiteral(".html"),
                                baseName + QStringLiteral("_resources"), baseName + QStringLiteral("_fichiers")}) {
        // The limit counts encoded bytes, not characters, so an accented letter can count as two.
        // With a limit of 255, a document file name of 247 bytes still fits with ".ver.xml" added,
        // and one of 248 does not.
        if (QFile::encodeName(name).size() > limit)
            throw com::Error(com::kErrInvalidProcedureCall, kSource,
                             QStringLiteral("The name %1 is longer than the %2 bytes the file system allows for a name; "
                                            "a shorter document file name is needed.")
                                 .arg(name.toHtmlEscaped())
                                 .arg(limit));
    }
}

}  // namespace

// Runs the whole publication, cheap checks first, so that bad input fails before the word
// processor starts. In resources-only mode no file is placed in the destination; what remains is
// what RequirementHtml stored in the repository.
void HtmlPublisher::publish(ApplicationState& state, const ObjectPtr& document, const QString& sourceDir, const QString& destDir,
                            const QString& reqBaseUrl, bool resourcesOnly) {
    // Tracks the current step: it is set ahead of each stage, and the handler at the end raises
    // whatever failed there under this id.
    int32_t id = kErrPublishing;
    // Declared outside the try block so that the work folder object still exists while the handler
    // closes the word processor, which may have files open in it.
    std::optional<WorkFolder> work;
    QStringList repositoryWrites;
    ObjectPtr restricted;
    try {
        if (!document)
            throw com::Error(com::kErrObjectNotSet, kSource, QStringLiteral("No document was given."));
        // Checked only when links will be written; resources-only mode does not use the address.
        if (!resourcesOnly && !LinkRewriter::isAcceptableBaseUrl(reqBaseUrl))
            throw com::Error(com::kErrInvalidProcedureCall, kSource,
                             QStringLiteral("The requirement address %1 is neither an http(s) address nor one relative to the page.").arg(reqBaseUrl.toHtmlEscaped()));
        const std::optional<QString> dest = PathGuard::confine(destDir);
        if (!dest || !QFileInfo(*dest).isDir())
            throw com::Error(com::kErrPathNotFound, kSource, dest ? QStringLiteral("The folder %1 does not exist.").arg(destDir)
                                                                  : PathGuard::refusal(destDir));
        const QString baseName = get(document, "Filename").toString();
        const QString extension = get(document, "FileExtension").toString();
        const QString documentFile = baseName + u'.' + extension;
        // Both names are joined to folders further down, so each must be a single component. A
        // leading dot is refused as well.
        if (!PathGuard::isOneComponent(baseName) || !PathGuard::isOneComponent(documentFile) || baseName.startsWith(u'.'))
            throw com::Error(com::kErrInvalidProcedureCall, kSource, QStringLiteral("The document file name %1 is not a single name.").arg(documentFile));
        requireNamesFit(*dest, baseName, documentFile);
        if (!resourcesOnly) {
            // Cleared first so that a failed fetch cannot leave the requirements of an earlier
            // publication in use. The exception itself is dropped and the null test below reports
            // the failure.
            state.m_oDocReqs = nullptr;
            try {
                state.m_oDocReqs = VersionFile::documentRequirements(document, true);
            } catch (...) {
            }
            if (!state.m_oDocReqs) {
                id = kErrRequirementsNotFetched;
                modMain::raiseTextError(QStringLiteral("GenerateHTMLDoc"), -1, modMain::getResourceString(kErrRequirementsNotFetched), QString());
            }
        }
        const int32_t docKey = get(document, "Key").toLong();
        if (!WordControl::createWord(state)) {
            state.writeTrace(QStringLiteral("Couldn't CreateWord"));
            id = kErrWordNotStarted;
            throw com::Error(com::kErrCantCreateObject, kSource, QStringLiteral("The word processor could not be started."));
        }
        if (!state.m_oVeltraTools)
            state.m_oVeltraTools = com::createObject(u"VlGeneralServices.VeltraTools");
        id = kErrCopyDocument;
        BringOnlineJournal::recoverDocument(state, document, kSource, kErrCopyDocument);
        // Leftover work folders are cleared before the new one is made, so the clean-up cannot
        // meet the folder of this run.
        WorkFolder::removeStale(*dest);
        // Made within the destination, so the finished files start out beside the place they are
        // moved to.
        work.emplace(*dest, QStringLiteral("publishing"));
        if (!work->isValid())
            throw com::Error(com::kErrPathFileAccess, kSource,
                             QStringLiteral("No working folder could be made in %1: %2").arg(destDir, work->errorString()));
        const QString workPath = work->path();
        // The trailing slash is required: copyDocFile refuses a destination without one. It
        // returns false instead of throwing, so the error is raised here.
        if (!FileServices::copyDocFile(state, sourceDir, workPath + u'/', documentFile))
            modMain::raiseResourceError(kSource, kErrCopyDocument, QStringLiteral("%1 could not be copied from %2.").arg(documentFile, sourceDir));
        id = kErrNoRestrictedService;
        // A failed creation is turned into the null test below, which reports it under this step's
        // id.
        try {
            restricted = com::createObject(u"VlGeneralServices.Restricted");
        } catch (...) {
        }
        if (!restricted)
            modMain::raiseResourceError(kSource, kErrNoRestrictedService, QString());
        state.writeTrace(QStringLiteral("Got secure services"));
        id = kErrUnsecure;
        state.writeTrace(QStringLiteral("Decrypting document"));
        const QString copy = FileServices::join(workPath, documentFile);
        // Passed by reference so that the service can hand back its message, which goes into the
        // error if the call returns false.
        com::Variant message{QString()};
        if (!call(restricted, "UnSecureFile", copy, 1, com::Variant::byRef(message)).toBool()) {
            state.writeTrace(QStringLiteral("Could not unsecure the doc file: ") + copy);
            modMain::raiseResourceError(kSource, kErrUnsecure,
                                        modMain::getResourceString(kErrDocumentFileText) + copy + QStringLiteral("<br>") +
                                            message.toString() + QStringLiteral("<br>"));
        }
        // Done on the closed, decrypted copy, before createHtmDoc opens it in the word processor.
        if (resourcesOnly)
            MacroSets::removeOnlineMacros(state, copy);
        state.writeTrace(QStringLiteral("Creating HTM/L document"));
        id = kErrPublishing;
        Run run{state, state.m_oWord, workPath, documentFile, baseName, resourcesOnly ? ObjectPtr() : state.m_oDocReqs, reqBaseUrl,
                docKey, resourcesOnly, document, ObjectPtr(), std::nullopt};
        // run ends with the try block, so its list of repository writes is copied out before the
        // exception travels on; the outer handler adds it to the error text.
        try {
            createHtmDoc(run);
        } catch (...) {
            if (run.html)
                repositoryWrites = run.html->repositoryWrites;
            throw;
        }
        if (run.html)
            repositoryWrites = run.html->repositoryWrites;
        if (!resourcesOnly) {
            const bool oldest = state.m_lWordVersion == 1;
            if (oldest) {
                id = kErrW97Fix;
                // Needed for version 1 only, and run before the page's addresses are encoded
                // below.
                LinkRewriter::fixW97ReqAnchors(FileServices::join(workPath, baseName), reqBaseUrl);
            }
            state.writeTrace(QStringLiteral("Creating XML document"));
            id = kErrVersionFileNotWritten;
            // Writes the version file into the work folder, where the placing step further down
            // expects it as the document name plus ".ver.xml".
            VersionFile::writeDocXMLFile(state, FileServices::join(workPath, documentFile), document, state.m_oDocReqs);
            id = kErrPublishing;
            const QStringList folders = pictureFolders(baseName);
            // Handles the page while it is still in the work folder, so that the destination
            // receives the finished text. The folder names tell which addresses belong to the
            // page's own pictures.
            for (const QString& extension : {QStringLiteral(".htm"), QStringLiteral(".html")}) {
                const QString page = FileServices::join(workPath, baseName + extension);
                if (QFileInfo(page).isFile())
                    PageAddresses::encodeOwnFileAddresses(page, folders, kSource);
            }
            // Files are handed over one after another and confirmed together by commit. A failure
            // in between throws past it, and the placer goes out of scope uncommitted.
            FilePlacer placer(workPath);
            // Picture folders go ahead of the page that refers to them.
            for (const QString& name : folders) {
                const QString folder = FileServices::join(workPath, name);
                if (QFileInfo(folder).isDir())
                    placeOrFail(placer, folder, FileServices::join(*dest, name));
            }
            for (const QString& extension : {QStringLiteral(".htm"), QStringLiteral(".html")}) {
                const QString page = FileServices::join(workPath, baseName + extension);
                if (QFileInfo(page).isFile())
                    placeOrFail(placer, page, FileServices::join(*dest, baseName + extension));
            }
            // The document published beside the page is the decrypted work copy. createHtmDoc
            // saved under the page's name, so its bookmark and link changes are not in this file.
            placeOrFail(placer, copy, FileServices::join(*dest, documentFile));
            placeOrFail(placer, FileServices::join(workPath, documentFile + QStringLiteral(".ver.xml")),
                        FileServices::join(*dest, documentFile + QStringLiteral(".ver.xml")));
            placer.commit();
        }
        WordControl::closeWord(state);
        state.m_oWord = nullptr;
        state.m_oVeltraTools = nullptr;
    } catch (...) {
        QString description = modMain::currentDescription();
        // Repository writes are not among the files the placer handles, so a failed publication
        // can leave them behind. Listing them tells the user what has already been stored.
        if (!repositoryWrites.isEmpty())
            description += QStringLiteral("<br>Stored in the repository before the failure: ") + repositoryWrites.join(QStringLiteral("; "));
        state.m_oVeltraTools = nullptr;
        // Runs for early failures too, including those raised before createWord was called. The
        // shared references are then cleared so that the next publication starts afresh.
        WordControl::closeWord(state);
        state.m_oWord = nullptr;
        state.traceFailure(kSource, modMain::getResourceString(id) + description);
        modMain::raiseResourceError(kSource, id, description);
    }
}

}  // namespace vlwebdoc
