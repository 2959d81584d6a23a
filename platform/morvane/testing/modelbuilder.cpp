/*
 * Builds models directly through Model's own calls, for tests that need known content without
 * opening a file. sampleModel gives a small model with one of each thing the tests look at,
 * generatedModel one of any size, and both declare the same profile. The associate functions write
 * repository links as tagged values of that profile, the larger ones building on the overload that
 * takes path, GUID and name. child then finds an element again by its name.
 */
#include "morvane/testing/modelbuilder.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include <stdexcept>

namespace morvane::testing {

namespace {

// The reference stays good while more elements are added, since owners hold their elements by
// unique_ptr and a growing list moves only the pointers.
Element& named(Model& model, Element& owner, int32_t metaclassId, const QString& name) {
    Element& element = model.createElement(owner, metaclassId);
    model.setText(element, TextField::Name, name);
    return element;
}

// Defines only the tags VeltraRequirementId and VeltraReqType; the project and document tags
// written by the associate functions have no definition here.
Profile veltraProfile() {
    TagDefinition guid{QStringLiteral("VeltraRequirementId"), QStringLiteral("String"), 11, 0, true, true, {}};
    TagDefinition type{QStringLiteral("VeltraReqType"), QStringLiteral("String"), 9, 10, false, true, QStringLiteral("UC")};
    TagSet tagSet{QString::fromLatin1(kTagSetName), QStringLiteral("UseCase,Package"), false, {guid, type}};
    return Profile{QString::fromLatin1(kProfileName), QStringLiteral("1.0"), QStringLiteral("VeltraUI.dll"), false, {tagSet}};
}

}  // namespace

// Tests rely on the exact names and counts: "Requirements" owns two elements, "Log on" and "User",
// and a further one would break checks on that size.
std::unique_ptr<Model> sampleModel() {
    auto model = std::make_unique<Model>(QStringLiteral("Sample"));
    model->setProfiles({veltraProfile()});
    model->setAppliedProfiles(QString::fromLatin1(kProfileName));
    Element& root = model->root();
    associateWithProject(*model, root, QString::fromLatin1(kSampleProjectPath), QString::fromLatin1(kSampleProjectGuid),
                         QString::fromLatin1(kSampleProjectName));
    Element& requirements = named(*model, root, metaclass::kPackage, QStringLiteral("Requirements"));
    Element& logOn = named(*model, requirements, metaclass::kUseCase, QStringLiteral("Log on"));
    // The tab and the CR LF are there on purpose: text that is trimmed or has its line ends
    // changed on the way through a file no longer compares equal.
    model->setText(logOn, TextField::Documentation, QStringLiteral("\tThe user logs on.\r\nTwo lines."));
    model->setTaggedValue(logOn, QString::fromLatin1(kProfileName), QStringLiteral("VeltraRequirementId"),
                          QStringLiteral("{1B2C3D4E-0000-0000-0000-000000000001}"));
    model->setTagSetReferences(logOn, {QString::fromLatin1(kTagSetName)});
    Element& document = model->createElement(logOn, metaclass::kExternalDocument);
    // One path goes into all three text fields of the document, so a test cannot tell from the
    // value which field was read.
    const QString path = QStringLiteral("C:\\Docs\\Log on.docx");
    model->setText(document, TextField::Location, path);
    model->setText(document, TextField::LinkName, path);
    model->setText(document, TextField::LinkPath, path);
    named(*model, requirements, metaclass::kActor, QStringLiteral("User"));
    Element& billing = named(*model, root, metaclass::kSubsystem, QStringLiteral("Billing"));
    named(*model, billing, metaclass::kClass, QStringLiteral("Invoice"));
    Element& overview = named(*model, root, metaclass::kDiagram, QStringLiteral("Overview"));
    addView(*model, overview, logOn);
    addUnit(*model, requirements, QStringLiteral("Requirements.mdu"));
    return model;
}

void associateWithProject(Model& model, Element& element, const QString& path, const QString& guid, const QString& name) {
    const QString profile = QString::fromLatin1(kProfileName);
    model.setTaggedValue(element, profile, QStringLiteral("VeltraProjectPath"), path);
    model.setTaggedValue(element, profile, QStringLiteral("VeltraProjectGuid"), guid);
    model.setTaggedValue(element, profile, QStringLiteral("ProjectName"), name);
}

namespace {

// Writes the values in the order of the list and passes empty ones on too, so a link field left
// unset still leads to a setTaggedValue call.
void setValues(Model& model, Element& element, std::initializer_list<std::pair<const char*, QString>> values) {
    const QString profile = QString::fromLatin1(kProfileName);
    for (const auto& [tag, value] : values)
        model.setTaggedValue(element, profile, QLatin1String(tag), value);
}

}  // namespace

// Writes seven values: three for the project and four for the default types.
void associateWithProject(Model& model, Element& element, const RequirementLink& link) {
    associateWithProject(model, element, link.projectPath, link.projectGuid, link.projectName);
    setValues(model, element, {{"VeltraDocType", link.docTypeGuid}, {"DocumentType", link.docTypeName},
                               {"VeltraReqType", link.reqTypeGuid}, {"RequirementType", link.reqTypeText}});
}

// A use case with a document gets twelve values: three for the project, four for the requirement
// and five for the document. Any other element gets the first seven, even if the link names a
// document.
void associateWithRequirement(Model& model, Element& element, const RequirementLink& link) {
    associateWithProject(model, element, link.projectPath, link.projectGuid, link.projectName);
    setValues(model, element, {{"VeltraReqType", link.reqTypeGuid}, {"RequirementType", link.reqTypeText},
                               {"VeltraRequirementId", link.requirementGuid}, {"Requirement", link.requirementTag}});
    // Without a document the document tags are not touched, so values from an earlier call with
    // another link stay on the element.
    if (element.metaclassId() == metaclass::kUseCase && !link.documentGuid.isEmpty())
        setValues(model, element, {{"VeltraDocType", link.docTypeGuid}, {"DocumentType", link.docTypeName},
                                   {"VeltraDocumentName", link.documentFile}, {"VeltraDocumentGuid", link.documentGuid},
                                   {"Document", link.documentName}});
}

// Unless count is 0, packages must be at least 1, because the index of the owner is taken modulo
// packages. No profile is applied and no project associated, unlike in sampleModel.
std::unique_ptr<Model> generatedModel(int count, int packages) {
    auto model = std::make_unique<Model>(QStringLiteral("Generated"));
    model->setProfiles({veltraProfile()});
    std::vector<Element*> owners;
    for (int p = 0; p < packages; ++p) {
        owners.push_back(&named(*model, model->root(), metaclass::kPackage, QStringLiteral("Package %1").arg(p)));
    }
    for (int i = 0; i < count; ++i) {
        // Deals the use cases out in turn: with count 5 and packages 2, "Package 0" gets 0, 2 and
        // 4, "Package 1" gets 1 and 3.
        Element& useCase = named(*model, *owners[static_cast<size_t>(i % packages)], metaclass::kUseCase,
                                 QStringLiteral("Use case %1").arg(i));
        model->setTaggedValue(useCase, QString::fromLatin1(kProfileName), QStringLiteral("VeltraReqType"),
                              QStringLiteral("UC"));
    }
    return model;
}

// Looks only at the elements owner holds directly, so deeper ones take one call per level. Of
// several with the same name the first is given. A missing name throws, which ends the test there
// with the name in the message.
Element& child(const Element& owner, const QString& name) {
    for (const std::unique_ptr<Element>& owned : owner.ownedElements()) {
        if (owned->name() == name) {
            return *owned;
        }
    }
    throw std::runtime_error("no element " + name.toStdString());
}

}  // namespace morvane::testing
