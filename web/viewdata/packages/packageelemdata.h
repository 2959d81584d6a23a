#pragma once

#include "com/dispatch.h"

#include <QString>

#include <cstdint>

namespace vlipos {

// One element the package tree collected: a sub-package, document, view or requirement.
// Every field is a text; a field the element's kind does not use stays empty.
class PackageElemData final : public com::AutomationObject<PackageElemData> {
public:
    const QString& getKey() const { return m_key; }
    void setKey(const QString& value) { m_key = value; }
    const QString& getName() const { return m_name; }
    void setName(const QString& value) { m_name = value; }
    const QString& getDescription() const { return m_description; }
    void setDescription(const QString& value) { m_description = value; }
    const QString& getFullName() const { return m_fullName; }
    void setFullName(const QString& value) { m_fullName = value; }
    const QString& getFullText() const { return m_fullText; }
    void setFullText(const QString& value) { m_fullText = value; }
    void setCount(const QString& value) { m_count = value; }
    const QString& getCount() const { return m_count; }
    void setType(const QString& value) { m_type = value; }
    const QString& getType() const { return m_type; }
    void setVisibility(const QString& value) { m_visibility = value; }
    const QString& getVisibility() const { return m_visibility; }
    void setTag(const QString& value) { m_tag = value; }
    const QString& getTag() const { return m_tag; }
    void setHasChildren(const QString& value) { m_hasChildren = value; }
    // A count is stored as its decimal text.
    void setHasChildren(int32_t count) { m_hasChildren = QString::number(count); }
    const QString& getHasChildren() const { return m_hasChildren; }
    void setHasRichText(const QString& value) { m_hasRichText = value; }
    const QString& getHasRichText() const { return m_hasRichText; }
    void setIsOffline(const QString& value) { m_isOffline = value; }
    const QString& getIsOffline() const { return m_isOffline; }
    void setIsDocEdit(const QString& value) { m_isDocEdit = value; }
    const QString& getIsDocEdit() const { return m_isDocEdit; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_key;
    QString m_name;
    QString m_description;
    QString m_fullName;
    QString m_fullText;
    QString m_count;
    QString m_type;
    QString m_visibility;
    QString m_tag;
    QString m_hasChildren;
    QString m_hasRichText;
    QString m_isOffline;
    QString m_isDocEdit;
};

// The record an item of a package list holds; nullptr for anything else.
com::Ptr<PackageElemData> packageElemDataOf(const com::Variant& value);

}  // namespace vlipos
