#pragma once

// What the bring-online tests share: the sample's "Core Requirements" with a
// document-based child of its sixth requirement and a name bookmark on its
// fourth, the service object, an offline copy edited through the word
// processor, and snapshots of the files and rows a failure must leave alone.

#include "testing/webdocfixture.h"

#include "latebound.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

namespace vlwebdoc {
class Application;
}

namespace vlwebdoc::testing {

QByteArray bytesOf(const QString& path);

// The document's requirements as "tag|name|text|flags|position" rows.
QStringList requirementRows(const ObjectPtr& document);

// A word-processor session on one file.
class EditedFile {
public:
    explicit EditedFile(const QString& path);
    ~EditedFile();
    ObjectPtr bookmark(const QString& name) const;
    // The text between the hidden tag and the postfix character.
    void setText(const QString& bookmark, const QString& text);
    QString text(const QString& bookmark) const;
    // A new paragraph after the bookmark's, with a bookmark of `name` over
    // `text`; `tag` in front as hidden text when given.
    void addRequirementAfter(const QString& bookmark, const QString& name, const QString& text, const QString& tag = QString());
    // The bookmark's whole range deleted (text, tag, postfix, the bookmark).
    void remove(const QString& bookmark);
    bool has(const QString& bookmark) const;
    QString documentText() const;
    void save();

    ObjectPtr word, doc;
};

class BringOnlineFixture {
public:
    explicit BringOnlineFixture(repository::Engine engine);
    ~BringOnlineFixture();

    SampleWithDocuments& sample() { return m_sample; }
    repository::Project& project() { return m_sample.project(); }
    ObjectPtr document() const { return m_document; }
    ObjectPtr service() const;
    Application& app() const { return *m_app; }
    QString repositoryFile() const { return m_repositoryFile; }
    int32_t docKey() const;
    // The requirement of a tag ("SR3") and its bookmark.
    ObjectPtr requirement(const QString& tag) const;
    QString bookmarkOf(const QString& tag) const;
    QString tagOfBookmark(const QString& bookmark) const;
    // The document object read again (a new session's view of its row).
    ObjectPtr freshDocument() const;
    // An offline copy in <publish>/offline; its path.
    QString takeOffline();
    // The same with SR3's text changed, SR5 deleted and a new requirement
    // "REQNEW001" after SR2, saved through the word processor.
    QString takeOfflineEdited(const QString& changedText, const QString& newText);
    // Report, then processing with the option and description.
    void report(const QString& returned);
    bool process(const QString& returned, int32_t option, const QString& description = QStringLiteral("Edited offline"));
    // The number and description of the error `f` raises (0 when none).
    static int32_t failureOf(const std::function<void()>& f, QString* description = nullptr);

private:
    bool m_registered;

public:
    ServiceFolders folders;

private:
    SampleWithDocuments m_sample;
    ObjectPtr m_project, m_document;
    com::Ptr<Application> m_app;
    QString m_repositoryFile;
    int32_t m_docKey = 0;
};

}  // namespace vlwebdoc::testing
