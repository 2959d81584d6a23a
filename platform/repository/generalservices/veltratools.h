#pragma once

#include "repository/generalservices/projectfile.h"

namespace repository {

// VlGeneralServices.VeltraTools: the tools' lock of a project file, view property strings and
// text hashes.
class VeltraTools final : public ServiceObject<VeltraTools> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.VeltraTools";

    // Locks the project file for a tool ("DTCW") and returns it as a ProjectFile that holds
    // the lock ("<project file>.lock") for as long as it lives, against this and every other
    // process. A file that is missing raises 53; one locked already raises 0x80070020 naming
    // the holder's process. The further arguments are accepted and not used.
    com::Ptr<ProjectFile> lockProjectFile(const QString& path, const QString& toolCode, const com::Variant&,
                                          const com::Variant&, const com::Variant&, const com::Variant&) const;

    // A VeltraToolsResult; empty settings for an empty text (or Empty / Null); Nothing when the
    // text does not parse. ParsePropertyString is the same call.
    com::Ptr<com::Dispatchable> parseSettings(const com::Variant& text) const;
    int32_t hashText(const QString& text) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
