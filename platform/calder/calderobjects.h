#pragma once

// The modeller's automation objects, reached late-bound by dispatch id (ids repeat across
// interfaces: 209 is CurrentModel on the application and Update on a class diagram). Each
// element object holds its element's unique id and finds it anew on every call.

#include "calder/calderfaults.h"
#include "calder/caldersession.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace calder {

using Session = std::shared_ptr<CalderSession>;
using ObjectPtr = com::Ptr<com::Dispatchable>;

// Members every element answers (models and categories also the unit's lock state).
class CalderElement {
public:
    CalderElement(Session session, QString elementId) : m_session(std::move(session)), m_id(std::move(elementId)) {}
    virtual ~CalderElement() = default;

    QString name();
    void setName(const QString& name);
    QString uniqueId() { return m_id; }
    QString toolProperty(const QString& tool, const QString& property);
    bool setToolProperty(const QString& tool, const QString& property, const QString& value, const QString& type);
    QString kindName();
    ObjectPtr model();
    void refreshUnitState();
    // Anything but True means locked.
    bool isWritable();
    bool isLocked();
    CalderFaultPlan& faults() const { return m_session->faults(); }

    static const com::DispatchTable& elementTable();

protected:
    morvane::Element& element() const;
    morvane::Model& openModel() const { return m_session->openModel(); }
    const Session& session() const { return m_session; }

private:
    Session m_session;
    QString m_id;
};

// The element as its kind's object: category, use case, class diagram, external document or
// another element.
ObjectPtr wrap(const Session& session, const morvane::Element& element);
// The open model's object.
ObjectPtr wrapModel(const Session& session);

class CalderCollection : public CalderAutomation<CalderCollection> {
public:
    explicit CalderCollection(std::vector<ObjectPtr> items) : m_items(std::move(items)) {}

    int32_t count() const { return static_cast<int32_t>(m_items.size()); }
    // From 1.
    ObjectPtr item(int16_t index) const;
    const std::vector<ObjectPtr>& items() const { return m_items; }
    static const com::DispatchTable& dispatchTable();

private:
    std::vector<ObjectPtr> m_items;
};

class CalderApplication final : public CalderAutomation<CalderApplication> {
public:
    explicit CalderApplication(Session session = std::make_shared<CalderSession>());
    ~CalderApplication() override;
    CalderFaultPlan& faults() const { return m_session->faults(); }

    ObjectPtr currentModel();
    ObjectPtr pathMap();
    ObjectPtr openModelFile(const QString& path, bool flag);
    void setWindowVisible(bool visible);
    ObjectPtr addinManager();
    // Member 212: called when the repository started the modeller for its request; recorded.
    void launchedForRequest();

    const Session& session() const { return m_session; }
    static const com::DispatchTable& dispatchTable();

private:
    Session m_session;
    bool m_windowVisible = false;
};

class CalderPathMap final : public CalderAutomation<CalderPathMap> {
public:
    // HKEY_CURRENT_USER key whose values are the variables (without "$"), folders ";"-joined.
    static constexpr char kPathMapKey[] = "Software\\Sefton Software\\Calder\\Virtual Path Map";

    // A variable ("$NAME"): its folders joined by ";", "" when unknown. A path beginning with
    // one ("$NAME\rest"): the path with the variable's first folder in its place.
    QString actualPath(const QString& path);
    static const com::DispatchTable& dispatchTable();
};

}  // namespace calder
