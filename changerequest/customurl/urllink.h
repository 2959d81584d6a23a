#pragma once

#include "repository/model/ivlcustomtype.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace vlcustomurl {

// "VlCustomType.URLLink": the custom type of an attribute that holds a URL. Editing the value
// opens it in the user's browser; the value is never changed and nothing is checked. Keeps no
// state.
class URLLink final : public com::AutomationObject<URLLink, vlinterfaces::IVlCustomType> {
public:
    QString className() override { return QStringLiteral("VlCustomType.URLLink"); }
    QString classVersion() override { return QStringLiteral("5.00.0101"); }
    QString classDescription() override { return QStringLiteral("Opens the URL in a browser"); }
    int32_t classId() override { return 104; }
    QString classFilename() override { return QStringLiteral("VlCustomURL.dll"); }
    QString classPath() override { return QString(); }
    QString name() override { return QStringLiteral("URL Link"); }
    int32_t datatype() override { return 1; }
    bool isValidationRequired() override { return false; }
    // Opens a non-empty value; 0, or 4 with a message when it is no URL that may be opened or
    // the opener does not start.
    int32_t getValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left, int32_t mode,
                     const com::Variant& extra, QString& returnValue, QString& error) override;
    int32_t validateValue(const com::Ptr<com::Dispatchable>&, int32_t, int32_t, int32_t, int32_t, const com::Variant&,
                          const QString&, QString&) override {
        return vlinterfaces::customtyperesult::kNothing;
    }
    void notify(const com::Ptr<com::Dispatchable>&, int32_t) override {}
    void unload() override {}

    static const com::DispatchTable& dispatchTable();
};

}  // namespace vlcustomurl
