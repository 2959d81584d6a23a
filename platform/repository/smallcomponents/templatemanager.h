#pragma once

#include "repository/generalservices/serviceobject.h"
#include "repository/model/bridgedinterfaces.h"
#include "repository/smallcomponents/templatelist.h"

namespace repository {

// Veltra40.TemplateManager: the project templates of the template folder: HKLM
// `Software\Sefton\Veltra\4.0\Templates` "Folder", else `<XDG data>/Sefton/Veltra/Templates`.
class TemplateManager final : public ServiceObject<TemplateManager, ITemplateManager> {
public:
    static constexpr const char16_t* kProgId = u"Veltra40.TemplateManager";

    static constexpr const char16_t* kKey = u"Software\\Sefton\\Veltra\\4.0\\Templates";

    static QString folder();

    // The list, kept by the manager; callers Refresh it before reading.
    com::Ptr<TemplateList> templateList();
    // Writes the template "<name>.vlt" of a project file into the folder (made when missing).
    // A name that is empty or holds a path separator or one of <>:"|?* raises 5; a source that
    // is no project file raises 0x80042CFC; an existing template raises 58 unless `replace`.
    // `reserved` is accepted and not used.
    void createTemplate(const QString& name, const QString& description, const QString& sourceProjectFile,
                        const QString& author, const QString& category, bool replace, bool reserved);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<TemplateList> m_list;
};

}  // namespace repository
