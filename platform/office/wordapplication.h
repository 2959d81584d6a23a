#pragma once

// Word.Application: a new in-process word processor each time it is
// created, with its documents, selection, view and organizer.

#include "office/wordobject.h"

namespace office {

inline constexpr com::Guid kClsidWordApplication = com::Guid::literal("{E48BBB8B-4874-4FC7-B4DD-90D3045BEE0D}");

class WordApplication final : public WordObject<WordApplication> {
public:
    // Refused (429) while the environment says so.
    WordApplication();
    ~WordApplication() override;

    QString version() const;
    bool visible() const { return session()->visible; }
    void setVisible(bool on) { session()->visible = on; }
    com::Ptr<com::Dispatchable> documents();
    void quit(const com::Variant& saveChanges, const com::Variant& originalFormat, const com::Variant& routeDocument);
    com::Ptr<com::Dispatchable> activeWindow();
    com::Ptr<com::Dispatchable> activeDocument();
    com::Ptr<com::Dispatchable> selection();
    com::Ptr<com::Dispatchable> fileConverters();
    // Object 3: macro project items, 2: command bars. Source and destination
    // are files, or documents open here.
    void organizerCopy(const QString& source, const QString& destination, const QString& name, int32_t object);
    void organizerDelete(const QString& source, const QString& name, int32_t object);
    QString defaultSaveFormat() const;
    void setDefaultSaveFormat(const QString& format);

    static const com::DispatchTable& dispatchTable();

private:
    void closeAll();
};

}  // namespace office
