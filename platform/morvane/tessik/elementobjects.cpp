/*
 * Wraps a model's elements, profiles, tag sets and diagram views as the objects a caller of the
 * environment works with. Wrappers of things in the model keep the session and some ids or names
 * and look the thing up again when called, so they follow later edits and throw elementGone once
 * it is gone. Query results, tagged values and views are lists filled when asked for, which do not
 * follow the model. wrapElement picks the class by metaclass, and the methods that hand out
 * elements come back to it. Changes go through Model's setters, those to profiles and tag sets by
 * way of editProfile.
 */
#include "morvane/tessik/elementobjects.h"

#include "morvane/metamodel.h"
#include "morvane/morvaneerrors.h"

#include <QStringList>

#include <algorithm>

namespace tessik {

namespace {

using morvane::Element;
using morvane::Model;
using morvane::TextField;

// The plan's answer as the member begins: true when it is to give Nothing (or False).
bool faulted(const Ptr<SessionObject>& session, const char* member) {
    // Some members, such as TessikTagSet.SetBaseClasses, call this for the entry alone and carry
    // on whatever the answer is.
    return session->faults().enter(QString::fromLatin1(member));
}

// Turns a caller's index, which counts from 1, into a position counting from 0. With three items,
// 1 gives 0 and 3 gives 2, while 0 and 4 throw; with no items, any index throws.
int checkedIndex(int32_t index, size_t count) {
    // The test against 1 has to stay: 0 would pass the comparison with the count and come out as
    // -1.
    if (index < 1 || static_cast<size_t>(index) > count) {
        throw morvane::indexOutOfRange(index);
    }
    return index - 1;
}

// A profile of a model changed as a whole, as the model records it.
template <class F>
void editProfile(const Ptr<SessionObject>& session, const QString& modelId, const QString& profileName, F&& edit) {
    Model& model = session->model(modelId);
    // Works on a copy of all profiles. If the edit throws, setProfiles is never reached and the
    // model keeps what it had.
    std::vector<morvane::Profile> profiles = model.profiles();
    const auto found = std::find_if(profiles.begin(), profiles.end(),
                                    [&](const morvane::Profile& each) { return each.name == profileName; });
    if (found == profiles.end()) {
        throw morvane::elementGone(profileName);
    }
    edit(*found);
    // Hands the whole list back in one call, so an edit that sets several fields reaches the model
    // as one change.
    model.setProfiles(std::move(profiles));
}

// The pointer leads into the profile passed in. It is good only while that profile lives and its
// list of tag sets does not grow or shrink. Null means there is no tag set of that name.
morvane::TagSet* tagSetIn(morvane::Profile& profile, const QString& name) {
    const auto found = std::find_if(profile.tagSets.begin(), profile.tagSets.end(),
                                    [&](const morvane::TagSet& each) { return each.name == name; });
    return found == profile.tagSets.end() ? nullptr : &*found;
}

// A tag definition as it stands in its tag set, read anew on every call.
class TagDefinitionObject final : public com::Object, public TessikTagDefinition {
public:
    TagDefinitionObject(Ptr<SessionObject> session, QString modelId, QString profile, QString tagSet, QString name)
        : m_session(std::move(session)), m_modelId(std::move(modelId)), m_profile(std::move(profile)),
          m_tagSet(std::move(tagSet)), m_name(std::move(name)) {}

    QString name() override { return m_name; }
    QString typeName() override { return definition().typeName; }
    int32_t resourceId() override { return definition().resourceId; }
    int32_t secondResourceId() override { return definition().secondResourceId; }
    bool isInternal() override { return definition().internal; }
    bool isEnabled() override { return definition().enabled; }
    QString defaultValue() override { return definition().defaultValue; }
    QString qualifiedName() override {
        // Joins profile, tag set and tag in that order, with the model's own separator between
        // them.
        return QStringList{m_profile, m_tagSet, m_name}.join(QLatin1String(Model::kQualifiedNameSeparator));
    }
    void setResourceIds(int32_t resourceId, int32_t secondResourceId) override {
        faulted(m_session, "TessikTagDefinition.SetResourceIds");
        // Both ids are set within one edit, so the model is never left with one new and one old
        // id.
        editProfile(m_session, m_modelId, m_profile, [&](morvane::Profile& profile) {
            morvane::TagDefinition& found = definitionIn(profile);
            found.resourceId = resourceId;
            found.secondResourceId = secondResourceId;
        });
    }

private:
    // Serves reading and changing alike: the result refers into the given profile, which is the
    // caller's copy in both cases. A missing tag set and a missing definition end in the same
    // error, which carries the definition's name.
    morvane::TagDefinition& definitionIn(morvane::Profile& profile) const {
        if (morvane::TagSet* set = tagSetIn(profile, m_tagSet)) {
            for (morvane::TagDefinition& each : set->definitions) {
                if (each.name == m_name) {
                    return each;
                }
            }
        }
        throw morvane::elementGone(m_name);
    }
    morvane::TagDefinition definition() const {
        const morvane::Profile* profile = m_session->model(m_modelId).profile(m_profile);
        if (profile == nullptr) {
            throw morvane::elementGone(m_profile);
        }
        // definitionIn wants a profile it may change, and the model's own is const here, hence the
        // copy. The definition is returned by value because this copy ends with the call.
        morvane::Profile copy = *profile;
        return definitionIn(copy);
    }

    Ptr<SessionObject> m_session;
    QString m_modelId;
    QString m_profile;
    QString m_tagSet;
    QString m_name;
};

// The definition of a tag in a model's profile, or Nothing: the one in a tag set the element
// refers to, else the first of that name.
Ptr<TessikTagDefinition> findDefinition(const Ptr<SessionObject>& session, const Model& model, const Element& element,
                                        const QString& profileName, const QString& tag) {
    const morvane::Profile* profile = model.profile(profileName);
    // A value can be stored under a profile the model does not have. taggedValue still hands out
    // that value then, with Nothing as its definition.
    if (profile == nullptr) {
        return {};
    }
    const morvane::TagSet* first = nullptr;
    for (const morvane::TagSet& tagSet : profile->tagSets) {
        for (const morvane::TagDefinition& definition : tagSet.definitions) {
            if (definition.name != tag) {
                continue;
            }
            // Asked only for tag sets that do define the tag, so a reference to some other set
            // does not end the search. If sets A and B both define it and the element refers to B,
            // the result is B's, although A was met first.
            if (element.tagSetReferences().contains(tagSet.name)) {
                return com::makeObject<TagDefinitionObject>(session, model.uniqueId(), profile->name, tagSet.name, tag);
            }
            // Remembers the earliest match only; the loop goes on because a later set may be one
            // the element refers to.
            if (first == nullptr) {
                first = &tagSet;
            }
        }
    }
    return first ? com::makeObject<TagDefinitionObject>(session, model.uniqueId(), profile->name, first->name, tag)
                 : Ptr<TessikTagDefinition>();
}

// Keeps the text as it was when the object was made, so setting the tag again on the element does
// not show here. setDefinition changes this object alone and leaves the model untouched.
class TaggedValueObject final : public com::Object, public TessikTaggedValue {
public:
    TaggedValueObject(QString value, Ptr<TessikTagDefinition> definition)
        : m_value(std::move(value)), m_definition(std::move(definition)) {}

    QString value() override { return m_value; }
    Ptr<TessikTagDefinition> definition() override { return m_definition; }
    void setDefinition(const Ptr<TessikTagDefinition>& definition) override { m_definition = definition; }

private:
    QString m_value;
    Ptr<TessikTagDefinition> m_definition;
};

// The list is fixed when the object is made; tags set or cleared afterwards change neither its
// count nor its items.
class TaggedValuesObject final : public com::Object, public TessikTaggedValues {
public:
    explicit TaggedValuesObject(std::vector<Ptr<TessikTaggedValue>> values) : m_values(std::move(values)) {}

    int32_t count() override { return static_cast<int32_t>(m_values.size()); }
    Ptr<TessikTaggedValue> item(int32_t index) override {
        return m_values[static_cast<size_t>(checkedIndex(index, m_values.size()))];
    }

private:
    std::vector<Ptr<TessikTaggedValue>> m_values;
};

// A tag set of a model's profile, read and changed anew on every call.
class TagSetObject final : public com::Object, public TessikTagSet {
public:
    TagSetObject(Ptr<SessionObject> session, QString modelId, QString profile, QString name)
        : m_session(std::move(session)), m_modelId(std::move(modelId)), m_profile(std::move(profile)),
          m_name(std::move(name)) {}

    QString name() override { return m_name; }
    QString profileName() override { return m_profile; }
    QString baseClasses() override { return tagSet().baseClasses; }
    bool needsUpgrade() override { return tagSet().needsUpgrade; }
    void setBaseClasses(const QString& classes) override {
        faulted(m_session, "TessikTagSet.SetBaseClasses");
        // Goes through the private edit(), which finds the tag set anew in the copy that
        // editProfile makes.
        edit([&](morvane::TagSet& set) { set.baseClasses = classes; });
    }
    void setNeedsUpgrade(bool needed) override {
        faulted(m_session, "TessikTagSet.SetNeedsUpgrade");
        edit([&](morvane::TagSet& set) { set.needsUpgrade = needed; });
    }
    Ptr<TessikTagDefinition> findDefinition(const QString& name) override {
        if (faulted(m_session, "TessikTagSet.FindDefinition")) {
            return {};
        }
        // The loop runs over a member of the copy that tagSet() returns, and binding to the member
        // keeps the whole copy alive until the loop ends.
        for (const morvane::TagDefinition& each : tagSet().definitions) {
            if (each.name == name) {
                return com::makeObject<TagDefinitionObject>(m_session, m_modelId, m_profile, m_name, name);
            }
        }
        // An unknown name gives Nothing and no error; elementGone is thrown only when the tag set
        // itself cannot be found.
        return {};
    }
    Ptr<TessikTagDefinition> createDefinition(const QString& name, bool internal) override {
        faulted(m_session, "TessikTagSet.CreateDefinition");
        edit([&](morvane::TagSet& set) {
            morvane::TagDefinition definition;
            definition.name = name;
            // New definitions start out with this type name, and there is no setter for it in the
            // class that wraps them.
            definition.typeName = QStringLiteral("StringTaggedValue");
            definition.internal = internal;
            set.definitions.push_back(definition);
        });
        // Made after the edit has gone through. The wrapper finds the definition by name, so it
        // needs no pointer to the entry just added.
        return com::makeObject<TagDefinitionObject>(m_session, m_modelId, m_profile, m_name, name);
    }

private:
    morvane::TagSet tagSet() const {
        const morvane::Profile* profile = m_session->model(m_modelId).profile(m_profile);
        // An empty profile stands in for a missing one, so that both a lost profile and a lost tag
        // set end in the error below, under the tag set's name. In edit() a lost profile is
        // reported under the profile's name.
        morvane::Profile copy = profile ? *profile : morvane::Profile();
        if (const morvane::TagSet* found = tagSetIn(copy, m_name)) {
            return *found;
        }
        throw morvane::elementGone(m_name);
    }
    template <class F>
    void edit(F&& change) {
        editProfile(m_session, m_modelId, m_profile, [&](morvane::Profile& profile) {
            morvane::TagSet* found = tagSetIn(profile, m_name);
            if (found == nullptr) {
                // Throwing from inside the edit drops the copied profiles, so the model stays as
                // it was.
                throw morvane::elementGone(m_name);
            }
            change(*found);
        });
    }

    Ptr<SessionObject> m_session;
    QString m_modelId;
    QString m_profile;
    QString m_name;
};

// Keeps the profile's name and looks the profile up in the model whenever something beyond the
// name is asked. Changes do not go through profile() but through editProfile, which swaps in a
// changed list.
class ProfileObject final : public com::Object, public TessikProfile {
public:
    ProfileObject(Ptr<SessionObject> session, QString modelId, QString name)
        : m_session(std::move(session)), m_modelId(std::move(modelId)), m_name(std::move(name)) {}

    QString name() override { return m_name; }
    QString resourceLibrary() override {
        faulted(m_session, "TessikProfile.ResourceLibrary");
        return profile().resourceLibrary;
    }
    void setResourceLibrary(const QString& library) override {
        faulted(m_session, "TessikProfile.SetResourceLibrary");
        editProfile(m_session, m_modelId, m_name, [&](morvane::Profile& profile) { profile.resourceLibrary = library; });
    }
    bool isUnavailable() override {
        // A fault answers False, the same as a profile that is available.
        if (faulted(m_session, "TessikProfile.IsUnavailable")) {
            return false;
        }
        return profile().unavailable;
    }
    QString version() override {
        faulted(m_session, "TessikProfile.Version");
        return profile().version;
    }
    int32_t tagSetCount() override {
        faulted(m_session, "TessikProfile.TagSetCount");
        return static_cast<int32_t>(profile().tagSets.size());
    }
    Ptr<TessikTagSet> tagSet(int32_t index) override {
        if (faulted(m_session, "TessikProfile.TagSet")) {
            return {};
        }
        const morvane::Profile& found = profile();
        // Only the name is taken from the entry at this index. The wrapper then stays with the tag
        // set of that name, even if its position in the list changes later.
        return com::makeObject<TagSetObject>(
            m_session, m_modelId, m_name, found.tagSets[static_cast<size_t>(checkedIndex(index, found.tagSets.size()))].name);
    }
    Ptr<TessikTagSet> findTagSet(const QString& name) override {
        if (faulted(m_session, "TessikProfile.FindTagSet")) {
            return {};
        }
        for (const morvane::TagSet& each : profile().tagSets) {
            if (each.name == name) {
                return com::makeObject<TagSetObject>(m_session, m_modelId, m_name, name);
            }
        }
        // As with definitions, an unknown name is Nothing and not an error, so a caller can look
        // first and create afterwards.
        return {};
    }
    Ptr<TessikTagSet> createTagSet(const QString& name, const QString& baseClasses) override {
        faulted(m_session, "TessikProfile.CreateTagSet");
        editProfile(m_session, m_modelId, m_name, [&](morvane::Profile& profile) {
            morvane::TagSet set;
            set.name = name;
            set.baseClasses = baseClasses;
            // A new tag set goes to the end, so the indexes of those already there stay as they
            // are.
            profile.tagSets.push_back(set);
        });
        return com::makeObject<TagSetObject>(m_session, m_modelId, m_name, name);
    }

private:
    // The reference leads into the model itself. It is used within a single call and not kept,
    // since a change may replace the list of profiles.
    const morvane::Profile& profile() const {
        const morvane::Profile* found = m_session->model(m_modelId).profile(m_name);
        if (found == nullptr) {
            throw morvane::elementGone(m_name);
        }
        return *found;
    }

    Ptr<SessionObject> m_session;
    QString m_modelId;
    QString m_name;
};

// Works on the names of the tag sets an element refers to. findDefinition goes by these names when
// more than one tag set defines a tag.
class TagSetReferencesObject final : public com::Object, public TessikTagSetReferences {
public:
    TagSetReferencesObject(Ptr<SessionObject> session, QString modelId, QString elementId)
        : m_session(std::move(session)), m_modelId(std::move(modelId)), m_elementId(std::move(elementId)) {}

    int32_t count() override {
        faulted(m_session, "TessikTagSetReferences.Count");
        return static_cast<int32_t>(element().tagSetReferences().size());
    }
    QString item(int32_t index) override {
        faulted(m_session, "TessikTagSetReferences.Item");
        const QStringList& names = element().tagSetReferences();
        return names[checkedIndex(index, static_cast<size_t>(names.size()))];
    }
    void add(const Ptr<TessikTagSet>& tagSet, int32_t) override {
        faulted(m_session, "TessikTagSetReferences.Add");
        // Passing Nothing is answered with the object-not-set error before the element is looked
        // up or changed.
        if (!tagSet) {
            throw com::Error(com::kErrObjectNotSet);
        }
        // Takes a copy of the names, changes it and passes the whole list back, so the change goes
        // through the model. Only the tag set's name is kept, not its profile; the second argument
        // has no effect.
        QStringList names = element().tagSetReferences();
        names.append(tagSet->name());
        m_session->model(m_modelId).setTagSetReferences(element(), names);
    }
    void removeAt(int32_t index) override {
        faulted(m_session, "TessikTagSetReferences.RemoveAt");
        QStringList names = element().tagSetReferences();
        // The index is checked before the copy is changed, and an index out of range throws before
        // the model is touched.
        names.removeAt(checkedIndex(index, static_cast<size_t>(names.size())));
        m_session->model(m_modelId).setTagSetReferences(element(), names);
    }

private:
    Element& element() const {
        Element* found = m_session->model(m_modelId).findReadable(m_elementId);
        if (found == nullptr) {
            throw morvane::elementGone(m_elementId);
        }
        return *found;
    }

    Ptr<SessionObject> m_session;
    QString m_modelId;
    QString m_elementId;
};

// Gathers what to look for: newQuery makes it, addMetaclass adds one metaclass id per call, and
// execute reads it. It knows nothing of the package it came from, so another package can run it as
// well. The two further arguments of addMetaclass have no effect.
class MetaclassQueryObject final : public com::Object, public TessikMetaclassQuery {
public:
    explicit MetaclassQueryObject(bool deep) : m_deep(deep) {}

    void addMetaclass(int32_t metaclassId, int32_t, int32_t) override { m_metaclasses.push_back(metaclassId); }
    const std::vector<int32_t>& metaclasses() const { return m_metaclasses; }
    bool deep() const { return m_deep; }

private:
    bool m_deep;
    std::vector<int32_t> m_metaclasses;
};

// What packages and subsystems are wrapped in, and the base of the model element's wrapper.
// Besides the element's own members it makes and runs queries.
class PackageElement : public ElementObject, public TessikPackage, public TessikQueryHost {
public:
    using ElementObject::ElementObject;

    Ptr<TessikMetaclassQuery> newQuery(int32_t, bool deep) override {
        if (faulted(sessionObject(), "TessikQueryHost.NewQuery")) {
            return {};
        }
        return com::makeObject<MetaclassQueryObject>(deep);
    }
    // The package itself (when asked for) and the elements below it.
    Ptr<TessikQueryResults> execute(const Ptr<TessikMetaclassQuery>& query) override {
        if (faulted(sessionObject(), "TessikQueryHost.Execute")) {
            return {};
        }
        // The ids can only be read from this file's own query class. Nothing and a query object of
        // another class both fail the cast and end in the object-not-set error.
        const auto* asked = dynamic_cast<const MetaclassQueryObject*>(query.get());
        if (asked == nullptr) {
            throw com::Error(com::kErrObjectNotSet);
        }
        const Model& model = openModel();
        std::vector<Ptr<TessikElement>> found;
        for (const Element* each : model.query(element(), asked->metaclasses(), asked->deep())) {
            // The results are wrapped right away, so the collection keeps the elements found now
            // and does not run the query again.
            found.push_back(wrapElement(sessionObject(), model, *each));
        }
        return com::makeObject<ElementCollectionObject>(std::move(found));
    }

    bool isTopLevel() override {
        if (faulted(sessionObject(), "TessikPackage.IsTopLevel")) {
            return false;
        }
        const Element* owner = element().owner();
        // Top level means directly below the model element. A package inside another package is
        // not, and neither is an element without an owner.
        return owner != nullptr && owner->metaclassId() == morvane::metaclass::kModel;
    }
    // A call through any base that declares ownedElements ends here, so it enters the fault plan
    // and gives the same live namespace as for other elements.
    Ptr<TessikNamespace> ownedElements() override { return ElementObject::ownedElements(); }
};

// The model element is a package too, so it can be queried like one. The profile members pass
// straight on to the model, and the argument of upgradeProfiles has no effect.
class UmlModelElement final : public PackageElement, public TessikUmlModel {
public:
    using PackageElement::PackageElement;

    QString appliedProfiles() override {
        faulted(sessionObject(), "TessikUmlModel.AppliedProfiles");
        return openModel().appliedProfiles();
    }
    void setAppliedProfiles(const QString& text) override {
        faulted(sessionObject(), "TessikUmlModel.SetAppliedProfiles");
        openModel().setAppliedProfiles(text);
    }
    bool isProfileUpgradeRequired() override {
        if (faulted(sessionObject(), "TessikUmlModel.IsProfileUpgradeRequired")) {
            return false;
        }
        return openModel().isProfileUpgradeRequired();
    }
    void upgradeProfiles(const QString&) override {
        faulted(sessionObject(), "TessikUmlModel.UpgradeProfiles");
        openModel().upgradeProfiles();
    }
};

// Adds no members. The extra interface is what lets a caller tell a use case from other elements.
class UseCaseElement final : public ElementObject, public TessikUseCase {
public:
    using ElementObject::ElementObject;
};

class ReferenceObject final : public com::Object, public TessikReference {
public:
    explicit ReferenceObject(Ptr<TessikElementReference> target) : m_target(std::move(target)) {}
    Ptr<TessikElementReference> target() override { return m_target; }

private:
    Ptr<TessikElementReference> m_target;
};

class ViewObject final : public com::Object, public TessikView {
public:
    explicit ViewObject(Ptr<TessikReference> subject) : m_subject(std::move(subject)) {}
    Ptr<TessikReference> subject() override { return m_subject; }

private:
    Ptr<TessikReference> m_subject;
};

// A diagram's views as a namespace: read only.
class ViewsObject final : public com::Object, public TessikNamespace {
public:
    explicit ViewsObject(std::vector<Ptr<TessikElement>> subjects) : m_subjects(std::move(subjects)) {}

    int32_t count() override { return static_cast<int32_t>(m_subjects.size()); }
    Ptr<TessikElement> item(int32_t index) override { return m_subjects[static_cast<size_t>(checkedIndex(index, m_subjects.size()))]; }
    Ptr<TessikElement> findByName(const QString&) override { return {}; }
    void createElement(int32_t, int32_t, Ptr<TessikElement>&) override { throw com::Error(com::kErrPermissionDenied); }
    void removeAt(int32_t) override { throw com::Error(com::kErrPermissionDenied); }

private:
    std::vector<Ptr<TessikElement>> m_subjects;
};

// views() is defined further down because it needs the complete ViewElement class.
class DiagramElement final : public ElementObject, public TessikDiagram {
public:
    using ElementObject::ElementObject;

    Ptr<TessikNamespace> views() override;
};

// A view is an element of the diagram's namespace that offers TessikView.
class ViewElement final : public com::Object, public TessikElement, public TessikView {
public:
    explicit ViewElement(Ptr<TessikReference> subject) : m_subject(std::move(subject)) {}

    QString name() override { return {}; }
    void setName(const QString&) override { throw com::Error(com::kErrPermissionDenied); }
    QString documentation() override { return {}; }
    void setDocumentation(const QString&) override { throw com::Error(com::kErrPermissionDenied); }
    QString qualifiedName() override { return {}; }
    // A view owns nothing, but it gives an empty namespace and an empty collection here, so a
    // caller can count them without testing for Nothing.
    Ptr<TessikNamespace> ownedElements() override { return com::makeObject<ViewsObject>(std::vector<Ptr<TessikElement>>{}); }
    Ptr<TessikElementCollection> externalDocuments() override { return com::makeObject<ElementCollectionObject>(); }
    Ptr<TessikReference> subject() override { return m_subject; }

private:
    Ptr<TessikReference> m_subject;
};

Ptr<TessikNamespace> DiagramElement::views() {
    if (faulted(sessionObject(), "TessikDiagram.Views")) {
        return {};
    }
    const Model& model = openModel();
    std::vector<Ptr<TessikElement>> views;
    for (const QString& id : element().viewSubjects()) {
        const Element* subject = model.find(id);
        // A subject that can no longer be found is left out without an error. With three subject
        // ids of which one is gone, the namespace counts two views.
        if (subject != nullptr) {
            const Ptr<TessikElement> target = wrapElement(sessionObject(), model, *subject);
            // Builds the chain a caller walks back: the view's subject() gives a reference, and
            // the reference's target() gives the element shown.
            views.push_back(com::makeObject<ViewElement>(
                com::makeObject<ReferenceObject>(target.query<TessikElementReference>())));
        }
    }
    return com::makeObject<ViewsObject>(std::move(views));
}

// The link's name is its own, not the element's.
class DocumentLinkPart : public TessikDocumentLink {
public:
    QString path() override { return linkText(TextField::LinkPath); }
    void setPath(const QString& path) override { setLinkText(TextField::LinkPath, path); }
    QString name() override { return linkText(TextField::LinkName); }
    void setName(const QString& name) override { setLinkText(TextField::LinkName, name); }

protected:
    virtual QString linkText(TextField field) = 0;
    virtual void setLinkText(TextField field, const QString& text) = 0;
};

// Answers with two names: through TessikElement the element's own, through TessikDocumentLink the
// link's. Location, link name and link path share the same pair of helpers.
class ExternalDocumentElement final : public ElementObject, public DocumentLinkPart, public TessikExternalDocument {
public:
    using ElementObject::ElementObject;

    QString location() override {
        faulted(sessionObject(), "TessikExternalDocument.Location");
        return linkText(TextField::Location);
    }
    void setLocation(const QString& location) override {
        faulted(sessionObject(), "TessikExternalDocument.SetLocation");
        setLinkText(TextField::Location, location);
    }

protected:
    QString linkText(TextField field) override {
        const Element& document = element();
        // Tests for two fields and takes whatever else is passed as the link path, so a further
        // text field would need a case of its own here.
        return field == TextField::Location ? document.location()
               : field == TextField::LinkName ? document.linkName()
                                               : document.linkPath();
    }
    void setLinkText(TextField field, const QString& text) override { openModel().setText(element(), field, text); }
};

}  // namespace

Ptr<TessikElement> wrapElement(const Ptr<SessionObject>& session, const Model& model, const Element& element) {
    // The metaclass decides which interfaces the object offers. A new wrapper is made on each
    // call, so two wrappers of one element are different objects that read and change the same
    // element. A metaclass not listed still gets the members common to elements.
    switch (element.metaclassId()) {
    case morvane::metaclass::kModel:
        return com::makeObject<UmlModelElement>(session, model, element);
    case morvane::metaclass::kPackage:
    case morvane::metaclass::kSubsystem:
        return com::makeObject<PackageElement>(session, model, element);
    case morvane::metaclass::kUseCase:
        return com::makeObject<UseCaseElement>(session, model, element);
    case morvane::metaclass::kDiagram:
        return com::makeObject<DiagramElement>(session, model, element);
    case morvane::metaclass::kExternalDocument:
        return com::makeObject<ExternalDocumentElement>(session, model, element);
    default:
        return com::makeObject<ElementObject>(session, model, element);
    }
}

// ElementObject

ElementObject::ElementObject(Ptr<SessionObject> session, const Model& model, const Element& element)
    : m_session(std::move(session)), m_modelId(model.uniqueId()), m_elementId(element.uniqueId()),
      m_metaclassId(element.metaclassId()) {}

const com::DispatchTable& ElementObject::dispatchTable() {
    static const auto table = com::DispatchTable::of<ElementObject>(QStringLiteral("TessikElement"));
    return table;
}

// Finds the element by its id on each call, so the wrapper holds no pointer that a removal could
// leave dangling. Methods that use the result get elementGone when the element is no longer there.
Element& ElementObject::element() const {
    Element* found = openModel().findReadable(m_elementId);
    if (found == nullptr) {
        throw morvane::elementGone(m_elementId);
    }
    return *found;
}

QString ElementObject::name() {
    // The plan is entered before the element is looked up, here and in the members below, so a
    // call on an element that is gone is entered as well.
    m_session->faults().enter(QStringLiteral("TessikElement.Name"));
    return element().name();
}

void ElementObject::setName(const QString& name) {
    m_session->faults().enter(QStringLiteral("TessikElement.SetName"));
    // The text is set through the model and not on the element itself, as with the documentation
    // and the link fields.
    openModel().setText(element(), TextField::Name, name);
}

QString ElementObject::documentation() {
    m_session->faults().enter(QStringLiteral("TessikElement.Documentation"));
    return element().documentation();
}

void ElementObject::setDocumentation(const QString& text) {
    m_session->faults().enter(QStringLiteral("TessikElement.SetDocumentation"));
    openModel().setText(element(), TextField::Documentation, text);
}

QString ElementObject::qualifiedName() {
    m_session->faults().enter(QStringLiteral("TessikElement.QualifiedName"));
    return openModel().qualifiedName(element());
}

Ptr<TessikNamespace> ElementObject::ownedElements() {
    if (m_session->faults().enter(QStringLiteral("TessikElement.OwnedElements"))) {
        return {};
    }
    // The namespace keeps the owner's id and not a list, so elements added or removed later show
    // in its count.
    return com::makeObject<NamespaceObject>(m_session, openModel(), element());
}

Ptr<TessikElementCollection> ElementObject::externalDocuments() {
    if (m_session->faults().enter(QStringLiteral("TessikElement.ExternalDocuments"))) {
        return {};
    }
    const Model& model = openModel();
    std::vector<Ptr<TessikElement>> documents;
    // Looks at direct children only; a document below a child package is not found. The result is
    // a fixed list, unlike the namespace from ownedElements.
    for (const std::unique_ptr<Element>& owned : element().ownedElements()) {
        if (owned->metaclassId() == morvane::metaclass::kExternalDocument) {
            documents.push_back(wrapElement(m_session, model, *owned));
        }
    }
    return com::makeObject<ElementCollectionObject>(std::move(documents));
}

Ptr<TessikModel> ElementObject::model() {
    if (m_session->faults().enter(QStringLiteral("TessikElementReference.Model"))) {
        return {};
    }
    return m_session->wrap(openModel());
}

bool ElementObject::isUnitRoot() {
    if (m_session->faults().enter(QStringLiteral("TessikElementReference.IsUnitRoot"))) {
        return false;
    }
    // True for an element that is the root of a controllable unit; one that merely lies inside a
    // unit is not meant.
    return element().unitOfRoot() != nullptr;
}

Ptr<TessikControllableUnit> ElementObject::controllableUnit() {
    if (m_session->faults().enter(QStringLiteral("TessikNavigator.ControllableUnit"))) {
        return {};
    }
    return wrapUnit(m_session, openModel(), element().controllableUnit());
}

bool ElementObject::isModified() {
    if (m_session->faults().enter(QStringLiteral("TessikElementReference.IsModified"))) {
        return false;
    }
    const morvane::ControllableUnit* unit = element().controllableUnit();
    // Modified is answered for the element's unit as a whole, not for the element alone. An
    // element without a unit answers for the whole model.
    return unit != nullptr ? unit->isModified() : openModel().isModified();
}

Ptr<TessikElement> ElementObject::owner() {
    if (m_session->faults().enter(QStringLiteral("TessikNavigator.Owner"))) {
        return {};
    }
    const Element* owner = element().owner();
    // Nothing at the top of the tree, so a caller climbing from owner to owner knows where to
    // stop.
    return owner == nullptr ? Ptr<TessikElement>() : wrapElement(m_session, openModel(), *owner);
}

Ptr<TessikProfile> ElementObject::profile(const QString& name) {
    if (m_session->faults().enter(QStringLiteral("TessikExtensibleElement.Profile"))) {
        return {};
    }
    // Whether the profile exists is asked now, so an unknown name gives Nothing. The object handed
    // out asks again on its own calls and throws if the profile has gone by then.
    if (openModel().profile(name) == nullptr) {
        return {};
    }
    return com::makeObject<ProfileObject>(m_session, m_modelId, name);
}

Ptr<TessikTaggedValue> ElementObject::taggedValue(const QString& profile, const QString& tag) {
    if (m_session->faults().enter(QStringLiteral("TessikExtensibleElement.TaggedValue"))) {
        return {};
    }
    const std::optional<QString> value = element().taggedValue(profile, tag);
    // Nothing stands for a tag that is not set. A tag set to an empty text does have a value and
    // gives an object.
    if (!value) {
        return {};
    }
    return com::makeObject<TaggedValueObject>(*value, findDefinition(sessionObject(), openModel(), element(), profile, tag));
}

void ElementObject::setTaggedValue(const QString& profile, const QString& tag, const QString& text) {
    m_session->faults().enter(QStringLiteral("TessikExtensibleElement.SetTaggedValue"));
    openModel().setTaggedValue(element(), profile, tag, text);
}

void ElementObject::clearTaggedValue(const QString& profile, const QString& tag) {
    m_session->faults().enter(QStringLiteral("TessikExtensibleElement.ClearTaggedValue"));
    openModel().clearTaggedValue(element(), profile, tag);
}

Ptr<TessikTaggedValues> ElementObject::taggedValues() {
    if (m_session->faults().enter(QStringLiteral("TessikExtensibleElement.TaggedValues"))) {
        return {};
    }
    const Model& model = openModel();
    std::vector<Ptr<TessikTaggedValue>> values;
    for (const morvane::TaggedValue& value : element().taggedValues()) {
        // Each value looks for its definition under its own profile and tag, so one list can mix
        // values from several profiles. A value without a definition stays in the list.
        values.push_back(com::makeObject<TaggedValueObject>(value.value, findDefinition(sessionObject(), model, element(), value.profile, value.tag)));
    }
    return com::makeObject<TaggedValuesObject>(std::move(values));
}

Ptr<TessikTagSetReferences> ElementObject::tagSetReferences() {
    if (m_session->faults().enter(QStringLiteral("TessikExtensibleElement.TagSetReferences"))) {
        return {};
    }
    // The element is not looked up here, so one that is already gone is noticed only when a member
    // of the returned object is called.
    return com::makeObject<TagSetReferencesObject>(m_session, m_modelId, m_elementId);
}

// NamespaceObject

NamespaceObject::NamespaceObject(Ptr<SessionObject> session, const Model& model, const Element& owner)
    : m_session(std::move(session)), m_modelId(model.uniqueId()), m_ownerId(owner.uniqueId()) {}

// Finds the owner anew by id, so a namespace kept by a caller throws elementGone once its owner
// has been removed.
Element& NamespaceObject::owner() const {
    Element* found = m_session->model(m_modelId).find(m_ownerId);
    if (found == nullptr) {
        throw morvane::elementGone(m_ownerId);
    }
    return *found;
}

int32_t NamespaceObject::count() {
    m_session->faults().enter(QStringLiteral("TessikNamespace.Count"));
    return static_cast<int32_t>(owner().ownedElements().size());
}

Ptr<TessikElement> NamespaceObject::item(int32_t index) {
    if (m_session->faults().enter(QStringLiteral("TessikNamespace.Item"))) {
        return {};
    }
    const Element& container = owner();
    // Checked against the list that is read on the next line, with nothing changed in between.
    const int at = checkedIndex(index, container.ownedElements().size());
    return wrapElement(m_session, m_session->model(m_modelId), *container.ownedElements()[static_cast<size_t>(at)]);
}

Ptr<TessikElement> NamespaceObject::findByName(const QString& name) {
    if (m_session->faults().enter(QStringLiteral("TessikNamespace.FindByName"))) {
        return {};
    }
    const Element& container = owner();
    // Compares the whole name, case included, among the direct children. If two have the same name
    // the first one is given, and no match gives Nothing.
    const auto found = std::find_if(container.ownedElements().begin(), container.ownedElements().end(),
                                    [&name](const std::unique_ptr<Element>& owned) { return owned->name() == name; });
    if (found == container.ownedElements().end()) {
        return {};
    }
    return wrapElement(m_session, m_session->model(m_modelId), **found);
}

void NamespaceObject::createElement(int32_t metaclassId, int32_t, Ptr<TessikElement>& element) {
    m_session->faults().enter(QStringLiteral("TessikNamespace.CreateElement"));
    Model& model = m_session->model(m_modelId);
    // The caller's variable is assigned last, so it keeps its old value if creating the element
    // throws. The second argument of the method has no effect.
    element = wrapElement(m_session, model, model.createElement(owner(), metaclassId));
}

void NamespaceObject::removeAt(int32_t index) {
    m_session->faults().enter(QStringLiteral("TessikNamespace.RemoveAt"));
    Element& container = owner();
    // The caller's index counts from 1 and the model's from 0. After a removal the elements behind
    // it move up by one, so a caller removing several by index should go from the last to the
    // first.
    m_session->model(m_modelId).removeElement(container, checkedIndex(index, container.ownedElements().size()));
}

Ptr<TessikElement> ElementCollectionObject::item(int32_t index) {
    // Reads the list the collection was made with. Its elements are wrappers, so one removed from
    // the model since then is still handed out and throws when it is used.
    return m_elements[static_cast<size_t>(checkedIndex(index, m_elements.size()))];
}

}  // namespace tessik
