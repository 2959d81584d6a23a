#pragma once

// An open document (Word's Document object). While it is open from a file
// it holds the file exclusively and keeps the owner file "~$..." beside it
// naming the user; Close ends both.

#include "office/documentcontent.h"
#include "office/wordobject.h"

#include "win/filelock.h"

namespace office {

class WordRange;

class WordDocument final : public WordObject<WordDocument> {
public:
    // Opens a file (5174 missing, 5792 not a document, 5479 held elsewhere).
    static com::Ptr<WordDocument> open(std::shared_ptr<WordSession> session, const QString& path);
    // A new document, empty or with the content and styles of a template.
    static com::Ptr<WordDocument> create(std::shared_ptr<WordSession> session, const QString& templatePath);
    ~WordDocument() override;

    DocumentContent& content() { return m_content; }
    DocumentModel& model() { return *m_content.body; }
    const QString& path() const { return m_path; }
    // The prompts an update of unlocked ASK and FILLIN fields asked for.
    std::vector<QString>& prompts() { return m_prompts; }
    com::Ptr<WordRange> range(Span span);

    com::Ptr<com::Dispatchable> bookmarks();
    com::Ptr<com::Dispatchable> rangeOf(com::Optional<int32_t> start, com::Optional<int32_t> end);
    com::Ptr<com::Dispatchable> hyperlinks();
    com::Ptr<com::Dispatchable> customDocumentProperties();
    void saveAs(const com::Variant& fileName, const com::Variant& fileFormat, const com::Variant& lockComments,
                const com::Variant& password, const com::Variant& addToRecentFiles, const com::Variant& writePassword,
                const com::Variant& readOnlyRecommended, const com::Variant& embedTrueTypeFonts,
                const com::Variant& saveNativePictureFormat, const com::Variant& saveFormsData,
                const com::Variant& saveAsAOCELetter);
    void save();
    void close(const com::Variant& saveChanges, const com::Variant& originalFormat, const com::Variant& routeDocument);
    void convertNumbersToText(const com::Variant& numberType);
    bool undo(const com::Variant& times);
    com::Ptr<com::Dispatchable> variables();
    int32_t saveFormat() const { return m_format; }
    bool trackRevisions() const { return m_content.trackRevisions; }
    void setTrackRevisions(bool on) { m_content.trackRevisions = on; }
    com::Ptr<com::Dispatchable> shapes();
    QString attachedTemplate() const;
    void setAttachedTemplate(const com::Variant& value);
    void copyStylesFromTemplate(const QString& templatePath);
    void updateStyles();

    // Closes without saving (the documents of a quitting application).
    void discard();
    // Writes the document in a format to a path and makes that its file.
    void writeTo(const QString& path, int32_t format);

    // Bookmarks.DefaultSorting: 0 by name, 1 by position.
    int32_t bookmarkSorting = 0;

    static const com::DispatchTable& dispatchTable();

    explicit WordDocument(std::shared_ptr<WordSession> session);

private:
    // Takes the file at `path`; `ownerOf` names the document whose owner file becomes its own.
    void hold(const QString& path, const QString& ownerOf = QString());
    void letGo();

    DocumentContent m_content;
    QString m_path;
    int32_t m_format = kFormatXmlDocument;
    win::ExclusiveFile m_lock;
    bool m_ownerFileWritten = false;
    std::vector<QString> m_prompts;
};

}  // namespace office
