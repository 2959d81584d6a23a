// Every call of the repository's automation interface the add-in makes, with the lookup kinds and
// arguments it passes, answered by the repository's object model.
#include "dialogstesting.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/testenvironment.h"
#include "ui/testing/harness.h"

#include "com/latebound.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvaneaddin {
namespace {

using com::LateBound;

// Passes when none of the listed calls raises com::Error. The returned values are not compared
// with anything, so this checks that names, argument counts and lookup kinds are accepted, not
// that the answers are right. A new repository call in the add-in needs an entry here to be
// covered.
TEST(MorvaneAddinCatalogue, EveryCallTheAddinMakesIsAnswered) {
    ui::testing::Harness harness;
    repository::testing::SampleModel sample(repository::Engine::SQLite);
    const LateBound project(sample.open());
    const LateBound application = project.object("Application");
    const QString instance = application.object("ServerInformation").get("Instance").toString();
    // The sample must hold at least one requirement type, document and requirement, since front()
    // is taken from each list.
    const QString prefix = sample.main().requirementTypes.keys().front();
    const int32_t typeKey = sample.main().requirementTypes.value(prefix);
    const QString documentName = sample.main().documents.keys().front();
    const int32_t documentKey = sample.main().documents.value(documentName);
    const int32_t requirementKey = sample.main().requirementKeys.front();
    // These objects are fetched once and shared by the entries below. An error here is outside the
    // loop's try block, so it ends the test before any entry runs.
    const LateBound requirement = project.object("GetRequirement", requirementKey, 1, 2, 0);
    const LateBound document = project.object("Document", documentName, 3);
    const LateBound reqType = project.object("ReqType", prefix, 4);
    // The label is read from the type's first attribute, so the AttrValue lookups further down ask
    // for one that the sample really has.
    const QString label = reqType.object("Attrs").object("Item", 1, 3).get("Label").toString();

    // The text in what is printed when the entry fails, so it should name the members and lookup
    // kinds that the entry uses.
    struct Call {
        const char* what;
        std::function<void()> call;
    };
    // The entries capture the locals by reference and run in this order within the test, while
    // those locals are still alive.
    const Call calls[] = {
        {"Project GUID Name VLSFilepath", [&] { project.get("GUID"), project.get("Name"), project.get("VLSFilepath"); }},
        {"Project Refresh True", [&] { project.call("Refresh", true); }},
        {"Project ReqTypes Item key 1", [&] { project.object("ReqTypes").object("Item", typeKey, 1).get("Name"); }},
        {"Project ReqType GUID 5", [&] { project.object("ReqType", reqType.get("GUID"), 5).get("ReqPrefix"); }},
        {"Project DocTypes Count, DocType 1 3 and GUID 5", [&] {
             project.object("DocTypes").get("Count");
             // The type is first fetched by number, then its own GUID is used for the second
             // lookup, so no GUID has to be written into the test.
             const LateBound type = project.object("DocType", 1, 3);
             project.object("DocType", type.get("GUID"), 5).get("DefReqTypeKey");
         }},
        {"Project Document GUID 7, Documents Count", [&] {
             project.object("Document", document.get("GUID"), 7).get("FullPath");
             project.object("Documents").get("Count");
         }},
        {"Project GetRequirement GUID 9", [&] { project.object("GetRequirement", requirement.get("GUID"), 9, 2, 0); }},
        {"Project GetRequirements prefix 2, document 10, keys 11", [&] {
             // Three ways to select requirements: by the type's prefix, by a document's integer
             // key, and by requirement keys passed as text. The last one needs QString::number
             // even for a single key.
             project.object("GetRequirements", prefix, 2, 4, 0, 1000, 2).object("Item", 1, 3).get("Key");
             project.object("GetRequirements", documentKey, 10, 2, 0, 1000, 2).get("Count");
             project.object("GetRequirements", QString::number(requirementKey), 11, 2, 0, 1000, 2).get("Count");
         }},
        {"Project Permissions DocTextEditEnabled VIZU", [&] {
             // The comma operator evaluates from left to right, so the first member that raises an
             // error skips the rest of its entry. The failure text names the whole entry, not the
             // member.
             project.get("Permissions"), project.get("DocTextEditEnabled"), project.get("VIZU");
         }},
        {"Project PermissionsForReqType PermissionsForDocType", [&] {
             // The argument is the key of a requirement type in the first call and of a document
             // type in the second, each read from a sample object.
             project.call("PermissionsForReqType", reqType.get("Key"));
             project.call("PermissionsForDocType", document.get("DocTypeKey"));
         }},
        {"Project GetCurrentUsers Item 1 Name", [&] { project.object("GetCurrentUsers").object("Item", 1).get("Name"); }},
        {"Project ChangeLoggedInUser name 2 instance", [&] { project.call("ChangeLoggedInUser", QStringLiteral("admin"), 2, instance); }},
        {"Project DataServices GetRecordset", [&] {
             // DataServices takes the instance name read from the server information above. The
             // query needs no table, so it does not depend on the sample's data.
             project.object("DataServices", instance).object("GetRecordset", QStringLiteral("SELECT 1 AS ONE")).get("EOF");
         }},
        {"Project CreateRequirement type name 2, Sweep key 2, DropObjects 12", [&] {
             // The int16_t(0) is passed as a 16-bit integer and the 0 after it as a 32-bit one, so
             // keep the cast when changing this call.
             const LateBound made = project.object("CreateRequirement", QStringLiteral("New"), QStringLiteral("Text"),
                                                   reqType.get("Name"), 2, QString(), QString(), int16_t(0), 0);
             // Sweep gets the key of the requirement just created. The sample's own requirement
             // stays in place, and the entries after this one still read it.
             project.call("Sweep", int32_t(made.get("Key").toLong()), 2);
             project.call("DropObjects", 12);
         }},
        {"Requirement GUID Key ReqTypeKey Document, VersionReason let", [&] {
             requirement.get("GUID"), requirement.get("Key"), requirement.get("ReqTypeKey"), requirement.object("Document");
             // Sets the property on the shared requirement object; no Save follows in this test.
             requirement.let("VersionReason", QStringLiteral("reason"));
         }},
        {"Requirement Tag 2 3 256, Name Text, IsDocBased, TextContainsNonTextData", [&] {
             requirement.get("Tag", 2), requirement.get("Tag", 3), requirement.get("Tag", 256), requirement.get("Name");
             requirement.get("Text");
             requirement.get("IsDocBased"), requirement.get("TextContainsNonTextData");
         }},
        {"Requirement TableFlag, Refresh 0 4 30", [&] {
             requirement.get("TableFlag");
             // The same call is made once for each of the three flag values, and a refusal of one
             // ends the entry before the later values are tried.
             for (const int32_t flags : {0, 4, 30})
                 requirement.call("Refresh", flags);
         }},
        {"Requirement AttrValues Item label 4, AttrValue label 4", [&] {
             // The same attribute is reached in two ways, through the collection's Item and
             // through AttrValue directly, with the same label and lookup kind.
             requirement.object("AttrValues").object("Item", label, 4).get("Text");
             requirement.object("AttrValue", label, 4).get("Label");
         }},
        {"Requirement ReqType Project Document", [&] { requirement.object("ReqType").get("Name"), requirement.object("Project"); }},
        {"Document Name Filename FullPath GUID Key DocType IsOffline", [&] {
             document.get("Name"), document.get("Filename"), document.get("FullPath"), document.get("GUID");
             document.get("Key"), document.object("DocType").get("Name"), document.get("IsOffline");
         }},
        {"Document CalderItems Count, DocTypeKey, Refresh; DocType Extension Key", [&] {
             document.object("CalderItems").get("Count"), document.get("DocTypeKey");
             document.call("Refresh");
             document.object("DocType").get("Extension"), document.object("DocType").get("Key");
         }},
        {"Application PersonalCatalog Refresh Count Item 16-bit 2 FullPath", [&] {
             const LateBound catalog = application.object("PersonalCatalog");
             catalog.call("Refresh");
             // The catalog can be empty, and then only Refresh and Count are exercised. The index
             // is passed as a 16-bit integer, as the entry's text says.
             if (catalog.get("Count").toLong() > 0)
                 catalog.object("Item", int16_t(1), 2).get("FullPath");
         }},
        {"ServerInformation OKToRead OKToWrite OKToCreate", [&] {
             const LateBound server = application.object("ServerInformation");
             server.call("OKToRead", 1), server.call("OKToWrite", 1), server.call("OKToCreate", 1);
         }},
    };
    for (const Call& c : calls) {
        // Each entry has its own try block, and ADD_FAILURE does not stop the test, so one run
        // reports every entry that is refused. Only com::Error is caught here; another exception
        // ends the loop.
        try {
            c.call();
        } catch (const com::Error& error) {
            ADD_FAILURE() << c.what << ": " << error.description().toStdString();
        }
    }
}

}  // namespace
}  // namespace morvaneaddin
