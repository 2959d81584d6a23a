/*
 * Declares small dispatch objects that share one WordSession. Documents, view and selection read
 * and write the session directly, so two objects of the same class made for one session behave as
 * one. The file converter differs: it carries its own two values. The member functions listed in
 * each class's dispatch table are what scripts can call.
 */
#pragma once

// The application's small objects: Documents, the active window and its
// view, the selection and the file converters.

#include "office/wordobject.h"

namespace office {

class WordRange;

// Holds no list of its own; count, item, open and add work on session()->documents, so a document
// taken out of the session disappears here at once.
class WordDocuments final : public WordObject<WordDocuments> {
public:
    explicit WordDocuments(std::shared_ptr<WordSession> session) : WordObject(std::move(session)) {}
    // Only fileName is used by the definition; the other arguments are there so that calls passing
    // them are accepted.
    com::Ptr<com::Dispatchable> open(const QString& fileName, const com::Variant& confirmConversions,
                                     const com::Variant& readOnly, const com::Variant& addToRecentFiles);
    com::Ptr<com::Dispatchable> add(const com::Variant& templatePath, const com::Variant& newTemplate,
                                    const com::Variant& documentType, const com::Variant& visible);
    // The cast narrows size_t to the 32-bit integer that the dispatch interface hands out.
    int32_t count() const { return int32_t(session()->documents.size()); }
    com::Ptr<com::Dispatchable> item(int32_t index) const;
    static const com::DispatchTable& dispatchTable();
};

// The flag lives in the session, so it outlasts the view object that set it.
class WordView final : public WordObject<WordView> {
public:
    explicit WordView(std::shared_ptr<WordSession> session) : WordObject(std::move(session)) {}
    bool showHiddenText() const { return session()->showHiddenText; }
    void setShowHiddenText(bool on) { session()->showHiddenText = on; }
    static const com::DispatchTable& dispatchTable();
};

class WordWindow final : public WordObject<WordWindow> {
public:
    explicit WordWindow(std::shared_ptr<WordSession> session) : WordObject(std::move(session)) {}
    // Makes a new view on each call; a setting made through one view is still seen through the
    // next because both use the session.
    com::Ptr<com::Dispatchable> view() const { return com::makeObject<WordView>(session()); }
    static const com::DispatchTable& dispatchTable();
};

// The selection of the active document: a span set by Start, End and WholeStory.
class WordSelection final : public WordObject<WordSelection> {
public:
    explicit WordSelection(std::shared_ptr<WordSession> session) : WordObject(std::move(session)) {}
    // Reads the stored offset as it is, without the open-document test that the setters and
    // range() make.
    int32_t start() const { return session()->selectionStart; }
    void setStart(int32_t start);
    int32_t end() const { return session()->selectionEnd; }
    void setEnd(int32_t end);
    com::Ptr<com::Dispatchable> range() const;
    void wholeStory();
    com::Ptr<com::Dispatchable> fields() const;
    com::Ptr<com::Dispatchable> font() const;
    static const com::DispatchTable& dispatchTable();

private:
    // Gives the selection as a range of the active document or raises; it does not return null.
    com::Ptr<WordRange> current() const;
};

// A plain record for dispatch: a class name and a save format, both given by whoever creates it.
class WordFileConverter final : public WordObject<WordFileConverter> {
public:
    WordFileConverter(std::shared_ptr<WordSession> session, QString className, int32_t saveFormat)
        : WordObject(std::move(session)), m_className(std::move(className)), m_saveFormat(saveFormat) {}
    QString className() const { return m_className; }
    int32_t saveFormat() const { return m_saveFormat; }
    static const com::DispatchTable& dispatchTable();

private:
    QString m_className;
    int32_t m_saveFormat;
};

}  // namespace office
