/*
 * Declares a requirement type as a key into a shared catalogue plus a set of optional edits. The
 * setters fill the edits, the getters prefer them, and revert clears them, so the catalogue itself
 * is never changed from here.
 */
#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <memory>
#include <optional>

namespace repository {

class Application;
class Attr;
class Attrs;
class Project;
// The declaration is enough here, as the header only holds the catalogue through a shared pointer.
// Code that looks inside it must include typecatalog.h.
class TypeCatalog;
struct ReqTypeDef;

// Veltra40.ReqType: a requirement type of a project (which may be a related project).
class ReqType final : public ModelObject<ReqType, IReqType> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ReqType";
    static constexpr int32_t kClassId = 5;

    ReqType(com::Ptr<Project> project, std::shared_ptr<const TypeCatalog> catalog, int32_t key);

    int32_t key() const { return m_key; }
    QString name() const;
    QString guid() const;
    QString reqPrefix() const;
    QString description() const;
    QString mustContain() const;
    bool allowExternalReferences() const;
    int32_t reqColor() const;
    int32_t reqStyle() const;
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Attrs> attrs();
    // Attr(x, k): k 1 key, 3 position, 4 label.
    com::Ptr<Attr> attr(const com::Variant& value, int32_t kind);

    // The members the bridges reach (reqtypeedits.cpp). A type has no Save: the lets change this
    // object only (IsModified), Revert drops them. Permissions is 0 (rights are the project's).
    com::Ptr<Application> application() const;
    void revert(bool);
    int32_t permissions() const { return 0; }
    void setAllowExternalReferences(bool on) { m_edits.allowExternalReferences = on; }
    void setMustContain(const QString& text) { m_edits.mustContain = text; }
    void setReqColor(int32_t color) { m_edits.color = color; }
    void setReqStyle(int32_t style) { m_edits.style = style; }
    void setReqPrefix(const QString& prefix) { m_edits.prefix = prefix; }
    void setDescription(const QString& text) { m_edits.description = text; }
    void setName(const QString& name) { m_edits.name = name; }
    void setInitReqNumber(int32_t number) { m_edits.initialNumber = number; }
    // True once a setter has been called since construction or the last revert, even if it was
    // given the value already in the catalogue.
    bool isModified() const;
    int32_t lastReqNumber() const;
    int32_t initReqNumber() const;

    static const com::DispatchTable& dispatchTable();

private:
    // An empty optional means unchanged, which keeps a deliberate 0, false or empty text apart
    // from no edit. A new field also needs a term in isModified; revert clears it without further
    // work.
    struct Edits {
        std::optional<QString> name;
        std::optional<QString> prefix;
        std::optional<QString> description;
        std::optional<QString> mustContain;
        std::optional<int32_t> color;
        std::optional<int32_t> style;
        std::optional<int32_t> initialNumber;
        std::optional<bool> allowExternalReferences;
    };

    // The catalogue's definition without the edits, so code that must respect pending changes has
    // to go through the getters.
    const ReqTypeDef& def() const;
    Edits m_edits;

    com::Ptr<Project> m_project;
    // The catalogue as it was when this object was made. Sharing ownership keeps the definitions
    // that def() refers to valid even when the project moves on to a newer one.
    std::shared_ptr<const TypeCatalog> m_catalog;
    int32_t m_key;
};

}  // namespace repository
