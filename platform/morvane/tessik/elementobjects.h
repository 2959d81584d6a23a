#pragma once

// The TessikLib objects of a model's elements. An element object holds the element's model
// and unique id (and its metaclass, so that a reference to an element that is gone still
// answers both) and finds the element anew on every call; each kind of element offers the
// interfaces of its kind.

#include "morvane/element.h"
#include "morvane/model.h"
#include "morvane/tessik/sessionobjects.h"
#include "morvane/tessik/tessiklib.h"

#include "com/dispatch.h"

#include <QString>

#include <vector>

namespace tessik {

// Also reachable late-bound, so that it can be passed to an add-in as an argument.
class ElementObject : public com::AutomationObject<ElementObject>,
                      public TessikElement,
                      public TessikElementReference,
                      public TessikNavigator,
                      public TessikExtensibleElement {
public:
    ElementObject(Ptr<SessionObject> session, const morvane::Model& model, const morvane::Element& element);
    static const com::DispatchTable& dispatchTable();

    // TessikElement
    QString name() override;
    void setName(const QString& name) override;
    QString documentation() override;
    void setDocumentation(const QString& text) override;
    QString qualifiedName() override;
    Ptr<TessikNamespace> ownedElements() override;
    Ptr<TessikElementCollection> externalDocuments() override;
    // TessikElementReference
    QString uniqueID() override { return m_elementId; }
    int32_t metaclassId() override { return m_metaclassId; }
    Ptr<TessikModel> model() override;
    bool isUnitRoot() override;
    Ptr<TessikControllableUnit> controllableUnit() override;
    bool isModified() override;
    // TessikNavigator
    Ptr<TessikElement> owner() override;
    // TessikExtensibleElement
    Ptr<TessikProfile> profile(const QString& name) override;
    Ptr<TessikTaggedValue> taggedValue(const QString& profile, const QString& tag) override;
    void setTaggedValue(const QString& profile, const QString& tag, const QString& text) override;
    void clearTaggedValue(const QString& profile, const QString& tag) override;
    Ptr<TessikTaggedValues> taggedValues() override;
    Ptr<TessikTagSetReferences> tagSetReferences() override;

protected:
    morvane::Model& openModel() const { return m_session->model(m_modelId); }
    morvane::Element& element() const;
    const Ptr<SessionObject>& sessionObject() const { return m_session; }

private:
    Ptr<SessionObject> m_session;
    QString m_modelId;
    QString m_elementId;
    int32_t m_metaclassId;
};

// An element, by the interfaces of its metaclass.
Ptr<TessikElement> wrapElement(const Ptr<SessionObject>& session, const morvane::Model& model,
                               const morvane::Element& element);

// Elements of one owner, by position from 1.
class NamespaceObject final : public com::Object, public TessikNamespace {
public:
    NamespaceObject(Ptr<SessionObject> session, const morvane::Model& model, const morvane::Element& owner);

    int32_t count() override;
    Ptr<TessikElement> item(int32_t index) override;
    Ptr<TessikElement> findByName(const QString& name) override;
    void createElement(int32_t metaclassId, int32_t flags, Ptr<TessikElement>& element) override;
    void removeAt(int32_t index) override;

private:
    morvane::Element& owner() const;

    Ptr<SessionObject> m_session;
    QString m_modelId;
    QString m_ownerId;
};

// A list of element objects made by the caller or handed out as it was when asked for.
class ElementCollectionObject final : public com::Object, public TessikElementCollection, public TessikQueryResults {
public:
    explicit ElementCollectionObject(std::vector<Ptr<TessikElement>> elements = {}) : m_elements(std::move(elements)) {}

    int32_t count() override { return static_cast<int32_t>(m_elements.size()); }
    Ptr<TessikElement> item(int32_t index) override;
    void add(const Ptr<TessikElement>& element) override { m_elements.push_back(element); }

private:
    std::vector<Ptr<TessikElement>> m_elements;
};

}  // namespace tessik
