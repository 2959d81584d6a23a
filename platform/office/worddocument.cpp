/*
 * Ties a document's content to its file on disk and offers both to scripts. Opening reads the
 * content first and then takes the file with hold(); saving goes through writeTo(), which writes,
 * lets the old file go and takes the new one; closing ends in letGo(). The lock, m_path and
 * m_ownerFileWritten are shared by these steps and must change together. Ranges, bookmarks and the
 * other collections are made anew at each request and refer back to the document.
 */
#include "office/worddocument.h"

#include "office/documentpath.h"
#include "office/docxreader.h"
#include "office/docxwriter.h"
#include "office/wordenvironment.h"
#include "office/htmlwriter.h"
#include "office/ownerfile.h"
#include "office/wordbookmarks.h"
#include "office/wordcollection.h"
#include "office/worderrors.h"
#include "office/wordhyperlinks.h"
#include "office/wordproperties.h"
#include "office/wordrange.h"
#include "office/wordshape.h"
#include "office/wordvariables.h"
#include "office/xmlnodes_p.h"

#include "win/identity.h"

#include <QFile>
#include <QFileInfo>

#include <set>

namespace office {

namespace {

// An argument left out and one passed as Empty both count as not given, so the callers fall back
// to their defaults.
bool given(const com::Variant& v) { return !v.isMissing() && !v.value().isEmpty(); }

// The template's styles, and those of the document the template lacks.
QByteArray mergeStyles(const QByteArray& templateStyles, const QByteArray& documentStyles) {
    const xml::Doc target = xml::parse(templateStyles);
    const xml::Doc source = xml::parse(documentStyles);
    xmlNode* targetRoot = target ? xmlDocGetRootElement(target.get()) : nullptr;
    xmlNode* sourceRoot = source ? xmlDocGetRootElement(source.get()) : nullptr;
    // A style sheet that does not parse gives way to the other one as it is, the document's being
    // tried first.
    if (!targetRoot)
        return documentStyles;
    if (!sourceRoot)
        return templateStyles;
    // The ids the template defines. On a clash the template wins: with Normal in both, the
    // document's Normal is dropped. Only style elements are carried over; whatever else the
    // document's sheet holds is replaced by the template's.
    std::set<QString> ids;
    for (xmlNode* c = targetRoot->children; c; c = c->next) {
        if (xml::is(c, "style"))
            ids.insert(xml::attribute(c, "styleId"));
    }
    for (xmlNode* c = sourceRoot->children; c; c = c->next) {
        // A deep copy made for the target tree, because source frees its own nodes when it goes
        // out of scope.
        if (xml::is(c, "style") && !ids.count(xml::attribute(c, "styleId")))
            xmlAddChild(targetRoot, xmlDocCopyNode(c, target.get(), 1));
    }
    return xml::serialize(target.get());
}

}  // namespace

WordDocument::WordDocument(std::shared_ptr<WordSession> session) : WordObject(std::move(session)) {}

WordDocument::~WordDocument() { letGo(); }

com::Ptr<WordDocument> WordDocument::open(std::shared_ptr<WordSession> session, const QString& path) {
    auto document = com::makeObject<WordDocument>(std::move(session));
    const QString file = documentPath(path);
    document->m_content = readDocx(file);
    document->m_format = document->m_content.fileFormat;
    // Last, so that a file that cannot be read leaves neither a lock nor an owner file behind.
    document->hold(file);
    return document;
}

com::Ptr<WordDocument> WordDocument::create(std::shared_ptr<WordSession> session, const QString& templatePath) {
    auto document = com::makeObject<WordDocument>(std::move(session));
    document->m_content = templatePath.isEmpty() ? DocumentContent::blank() : readDocx(documentPath(templatePath));
    // The template's own format is not inherited. m_path stays empty, so save() raises until
    // saveAs() has given the document a file.
    document->m_content.fileFormat = kFormatXmlDocument;
    if (!templatePath.isEmpty())
        document->m_content.attachedTemplate = documentPath(templatePath);
    return document;
}

void WordDocument::hold(const QString& path, const QString& ownerOf) {
    m_path = path;
    m_lock = win::ExclusiveFile(path);
    // Only a sharing violation raises; after another failure to lock, the document goes on without
    // one. m_ownerFileWritten is still false at this point, so the destructor will not delete the
    // owner file of whoever holds the document.
    if (!m_lock && m_lock.error() == win::ERROR_SHARING_VIOLATION) {
        // writeTo() has already cleared m_ownerFileWritten, so letGo() would no longer remove the
        // owner file left at the old name.
        if (!ownerOf.isEmpty())
            QFile::remove(ownerFilePath(ownerOf));
        raiseWordError(kErrFileInUse, QStringLiteral("The file %1 is in use by another user.").arg(path));
    }
    m_ownerFileWritten = ownerOf.isEmpty() ? writeOwnerFile(path, win::userName()) : moveOwnerFile(ownerOf, path, win::userName());
}

// May run twice, from discard() and again from the destructor. Clearing the flag keeps the second
// run from deleting an owner file that another user has written in the meantime.
void WordDocument::letGo() {
    m_lock.close();
    if (m_ownerFileWritten)
        QFile::remove(ownerFilePath(m_path));
    m_ownerFileWritten = false;
}

// Frees the file at once instead of waiting for the destructor, which a script still holding a
// reference can put off.
void WordDocument::discard() {
    letGo();
    session()->remove(this);
}

com::Ptr<WordRange> WordDocument::range(Span span) { return com::makeObject<WordRange>(com::Ptr<WordDocument>(this), span); }

com::Ptr<com::Dispatchable> WordDocument::bookmarks() {
    // The empty range pointer selects the collection of the whole document.
    return com::makeObject<WordBookmarks>(com::Ptr<WordDocument>(this), com::Ptr<WordRange>());
}

com::Ptr<com::Dispatchable> WordDocument::rangeOf(com::Optional<int32_t> start, com::Optional<int32_t> end) {
    const int32_t length = model().length();
    const int32_t s = start.value_or(0);
    // In a document of length 100, Range() is 0 to 100, Range(5) the empty range 5 to 5, and Range
    // with only an end of 5 is 0 to 5. Reversed ends are swapped below, so Range(9, 4) is 4 to 9.
    // The length itself is a valid position.
    const int32_t e = end.value_or(start ? s : length);
    if (s < 0 || e < 0 || s > length || e > length)
        raiseWordError(kErrValueOutOfRange, QStringLiteral("Value out of range"));
    return range({std::min(s, e), std::max(s, e)});
}

com::Ptr<com::Dispatchable> WordDocument::hyperlinks() {
    return com::makeObject<WordHyperlinks>(range({0, model().length()}));
}

com::Ptr<com::Dispatchable> WordDocument::customDocumentProperties() {
    return com::makeObject<WordProperties>(com::Ptr<WordDocument>(this));
}

com::Ptr<com::Dispatchable> WordDocument::variables() { return com::makeObject<WordVariables>(com::Ptr<WordDocument>(this)); }

com::Ptr<com::Dispatchable> WordDocument::shapes() {
    com::Ptr<WordDocument> self(this);
    // Holding a counted pointer keeps the document alive as long as the collection is.
    return com::makeObject<WordCollection>(session(), QStringLiteral("Shapes"), [self] {
        std::vector<com::Ptr<com::Dispatchable>> items;
        for (const Anchor& a : self->model().markers().anchors) {
            // A shape is known by an empty range at its anchor, so the object made here keeps that
            // position.
            if (a.kind == AnchorKind::FloatingShape)
                items.push_back(com::makeObject<WordShape>(self->session(), self->range({a.position, a.position})));
        }
        return items;
    });
}

void WordDocument::saveAs(const com::Variant& fileName, const com::Variant& fileFormat, const com::Variant&,
                          const com::Variant&, const com::Variant&, const com::Variant&, const com::Variant&,
                          const com::Variant&, const com::Variant&, const com::Variant&, const com::Variant&) {
    const QString path = given(fileName) ? fileName.toString() : m_path;
    if (path.isEmpty())
        raiseWordError(kErrBadParameter, QStringLiteral("The document has no file name."));
    // Without a format this takes kFormatXmlDocument whatever the document was before; save() is
    // the one that keeps m_format.
    int32_t format = given(fileFormat) ? fileFormat.toLong() : kFormatXmlDocument;
    if (format == 16)  // the default document format
        format = kFormatXmlDocument;
    if (format != kFormatDocument && format != kFormatFilteredHtml && format != 8 && format != kFormatXmlDocument &&
        format != kFormatXmlDocumentMacroEnabled)
        raiseWordError(kErrBadParameter, QStringLiteral("This file format is not available: %1").arg(format));
    writeTo(documentPath(path), format);
}

void WordDocument::writeTo(const QString& path, int32_t format) {
    const bool samePlace = path == m_path;
    if (samePlace)
        m_lock.close();  // the new file replaces the locked one
    try {
        // Format 8 shares the HTML writer with filtered HTML. The flag compares the version up to
        // its first dot, so "8.0" gives "8" and sets it, while "16.0" gives "16" and does not.
        if (format == kFormatFilteredHtml || format == 8)
            writeFilteredHtml(m_content, path, wordEnvironment().version.section(QLatin1Char('.'), 0, 0) == QLatin1String("8"));
        else
            writeDocx(m_content, path, format);
    } catch (...) {
        // The document still belongs to its old file after a failed write, so the lock is taken
        // back. m_path, m_format and the owner file have not been touched yet. When saving
        // elsewhere, the old lock was never released.
        if (samePlace)
            m_lock = win::ExclusiveFile(m_path);
        throw;
    }
    // The owner file follows the document to its new name.
    const QString ownerOf = m_ownerFileWritten ? m_path : QString();
    m_lock.close();
    m_ownerFileWritten = false;
    m_format = format;
    m_content.fileFormat = format;
    // ownerOf is a copy because hold() overwrites m_path. It is empty for a document that had no
    // owner file, and hold() then writes a fresh one.
    hold(path, ownerOf);
}

void WordDocument::save() {
    if (m_path.isEmpty())
        raiseWordError(kErrBadParameter, QStringLiteral("The document has no file name."));
    writeTo(m_path, m_format);
}

void WordDocument::close(const com::Variant& saveChanges, const com::Variant&, const com::Variant&) {
    // Only -1 saves; a missing argument or any other number drops the changes without asking. If
    // save() raises, discard() is not reached and the document stays open.
    if (given(saveChanges) && saveChanges.toLong() == -1)
        save();
    discard();
}

void WordDocument::convertNumbersToText(const com::Variant&) {
    // The model knows list, level and ordinal but the number formats belong to m_content, hence
    // the callback.
    model().convertNumbersToText(
        [this](int32_t list, int32_t level, int32_t ordinal) { return m_content.listNumberText(list, level, ordinal); });
}

bool WordDocument::undo(const com::Variant& times) { return model().undo(given(times) ? times.toLong() : 1); }

QString WordDocument::attachedTemplate() const {
    const QString name = m_content.attachedTemplate;
    // Only the file name is given out, although m_content keeps the whole path that updateStyles()
    // needs.
    return name.isEmpty() ? QStringLiteral("Normal.dotm") : QFileInfo(name).fileName();
}

// Changes no styles by itself; updateStyles() brings them in.
void WordDocument::setAttachedTemplate(const com::Variant& value) { m_content.attachedTemplate = value.toString(); }

void WordDocument::copyStylesFromTemplate(const QString& templatePath) {
    const DocumentContent source = readDocx(documentPath(templatePath));
    const Part* styles = source.part(QStringLiteral("word/styles.xml"));
    if (!styles)
        return;
    const Part* own = m_content.part(QStringLiteral("word/styles.xml"));
    // A template without a styles part has returned above, leaving the document as it was; a
    // document without one takes the template's whole.
    m_content.partForWriting(QStringLiteral("word/styles.xml")).data = own ? mergeStyles(styles->data, own->data) : styles->data;
}

void WordDocument::updateStyles() {
    // With no template attached, or one that is not a file, this quietly does nothing instead of
    // failing to read it.
    if (QFileInfo(m_content.attachedTemplate).isFile())
        copyStylesFromTemplate(m_content.attachedTemplate);
}

const com::DispatchTable& WordDocument::dispatchTable() {
    // Built at the first call and shared by all documents. discard() and writeTo() have no entry,
    // so scripts cannot call them by name.
    static const auto table = com::DispatchTable::of<WordDocument>(QStringLiteral("Document"))
        .get("Bookmarks", &WordDocument::bookmarks)
        .method("Range", &WordDocument::rangeOf)
        .get("Hyperlinks", &WordDocument::hyperlinks)
        .get("CustomDocumentProperties", &WordDocument::customDocumentProperties)
        .method("SaveAs", &WordDocument::saveAs)
        .method("Save", &WordDocument::save)
        .method("Close", &WordDocument::close)
        .method("ConvertNumbersToText", &WordDocument::convertNumbersToText)
        .method("Undo", &WordDocument::undo)
        .get("Variables", &WordDocument::variables)
        .get("SaveFormat", &WordDocument::saveFormat)
        .get("TrackRevisions", &WordDocument::trackRevisions)
        .let("TrackRevisions", &WordDocument::setTrackRevisions)
        .get("Shapes", &WordDocument::shapes)
        .get("AttachedTemplate", &WordDocument::attachedTemplate)
        .let("AttachedTemplate", &WordDocument::setAttachedTemplate)
        .method("CopyStylesFromTemplate", &WordDocument::copyStylesFromTemplate)
        .method("UpdateStyles", &WordDocument::updateStyles);
    return table;
}

}  // namespace office
