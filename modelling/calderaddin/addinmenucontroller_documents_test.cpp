// The document commands on the sample project with the desktop application stand-in: the
// document picker's choice linked on both sides, the refusals, a new document and opening one.
#include "addinmenucontroller_test.h"

#include "ui/listbox.h"

#include <QFileInfo>

namespace calderaddin {
namespace {

using namespace testing;
using repository::Engine;

// Stands for a document that the project no longer has.
const QString kDeletedGuid = QStringLiteral("{00000000-0000-0000-0000-00000000DEAD}");

// Every test here runs once on each engine named at the end of the file, so its checks must hold
// on both.
class CalderAddinDocumentCommands : public CalderAddinCommands {
protected:
    void SetUp() override {
        CalderAddinCommands::SetUp();
        startDesktop();
        linkBillingToTheProject();
    }
    // The selector 3 looks a document up by its name; the tests pass 7 when they have a GUID.
    com::LateBound sampleDocument(const char* name) { return project.object("Document", QLatin1String(name), int32_t(3)); }
    int32_t documentKey(const char* name) { return sample.main().documents.value(QLatin1String(name)); }
    // The use case linked to a document that has since been deleted, with its external document.
    void linkToADeletedDocument(const char* name) {
        const CalderObject element = useCase(name);
        link(element, "VeltraProjectPath", sample.mainPath());
        link(element, "VeltraDocumentGuid", kDeletedGuid);
        link(element, "VeltraDocumentName", QStringLiteral("gone.doc"));
        // No file of this name is created here; the use case merely refers to it.
        model().AddExternalDocument(QDir(sample.folder()).filePath(QStringLiteral("gone.doc")), element);
    }
    // The picker's choice of the document; its caption kept, its picture taken on one engine.
    void pickDocument(const char* name, QString* caption = nullptr, const char* picture = nullptr) {
        // The picker opens inside the command, so this handler must be set before the command is
        // called. The caption pointer is written at that time and must still be valid then.
        harness.whenShown(QStringLiteral("frmDocBrowser"), [this, name, caption, picture](ui::Form& picker) {
            if (caption)
                *caption = picker.caption();
            // Entries may carry the document's state and type after its name.
            const auto* list = harness.find<ui::ListBox>(picker, QStringLiteral("lDocs"));
            // The loop does not stop at the first match, so of several entries that begin with the
            // name the last one stays chosen.
            for (int i = 0; i < list->listCount(); ++i)
                if (list->list(i).startsWith(QLatin1String(name)))
                    harness.choose(picker, QStringLiteral("lDocs"), i);
            if (picture && GetParam() == Engine::SQLite) {
                EXPECT_TRUE(ui::testing::Harness::screenshot(picker, dialogs::testing::screenshotPath(QLatin1String(picture))));
            }
            harness.click(picker, QStringLiteral("cmdOK"));
        });
    }
};

// The command is judged by its traces on both sides: the use case's properties and external
// documents, and the item stored for the document in the project.
TEST_P(CalderAddinDocumentCommands, AChosenDocumentIsLinkedOnBothSidesAndReplacesTheOldLink) {
    // Needed for success: with the switch off, Core Requirements is refused, as the next test
    // shows.
    allowDocumentTextEdits(true);
    struct Case {
        const char* what;
        const char* useCase;
        const char* before;  // the document linked before, if it still exists
        const char* chosen;
    };
    // The order matters. The second case needs Invoice to be linked to Core Requirements, which
    // the first case does. In the third, before stays null although Pay has a link, because its
    // document is gone and there is neither a question to answer nor a stored item to check.
    const Case cases[] = {
        {"no document before", "Invoice", nullptr, "Core Requirements"},
        {"an existing document before, Yes", "Invoice", "Core Requirements", "Product Vision"},
        {"a deleted document before", "Pay", nullptr, "Login Use Case"},
    };
    linkToADeletedDocument("Pay");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CalderObject element = useCase(c.useCase);
        const QString elementId = ids.value(QLatin1String(c.useCase));
        select(c.useCase);
        // Replacing a document that still exists brings up question 325. The type is emptied
        // because the first case left the type of Core Requirements there, and Product Vision has
        // to be on offer too.
        if (c.before) {
            harness.answerNextMessageBox(kYes, text(325));
            link(element, "VeltraDocType", QString());  // every type offered
        }
        QString caption;
        pickDocument(c.chosen, &caption, c.before ? nullptr : "calderaddin-docbrowser.png");
        EXPECT_EQ(menu().AssociateDocument(), AddinMenuController::kTrue);
        EXPECT_TRUE(caption.contains(QLatin1String(c.useCase))) << caption.toStdString();
        // Looked up on its own by name, so the properties are compared with the project's data and
        // not with what the picker returned.
        const com::LateBound chosen = sampleDocument(c.chosen);
        const QString guid = chosen.get("GUID").toString();
        EXPECT_EQ(property(element, "VeltraDocumentGuid"), guid);
        EXPECT_EQ(property(element, "VeltraDocumentName"), chosen.get("Filename").toString());
        EXPECT_EQ(property(element, "VeltraDocType"), chosen.object("DocType").get("GUID").toString());
        // One external document, the chosen one: the old link is replaced, not doubled.
        EXPECT_EQ(externalDocuments(element), QStringList{chosen.get("FullPath").toString()});
        EXPECT_EQ(storedItemFile(documentKey(c.chosen), elementId).toString(), modelPath);
        // The old document must lose its item for this use case, or both documents would claim it.
        if (c.before) {
            EXPECT_TRUE(storedItemFile(documentKey(c.before), elementId).isNull());
        }
        EXPECT_EQ(savedProperty(c.useCase, "VeltraDocumentGuid"), guid);
    }
}

TEST_P(CalderAddinDocumentCommands, ADocumentWhoseTextMayNotChangeIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        const char* chosen;
        bool edits;  // the project's switch for document texts
    };
    // Each case has one reason for refusal. Security Requirements is tried with the switch on, so
    // only its being offline counts; Core Requirements can be linked when the switch is on, so
    // only the switch counts.
    const Case cases[] = {
        {"an offline document", "Security Requirements", true},
        {"document texts switched off", "Core Requirements", false},
    };
    const QString invoiceId = ids.value(QStringLiteral("Invoice"));
    select("Invoice");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        allowDocumentTextEdits(c.edits);
        harness.answerNextMessageBox(kOk, text(1112));
        pickDocument(c.chosen);
        EXPECT_EQ(menu().AssociateDocument(), AddinMenuController::kFalse);
        EXPECT_EQ(harness.messageBoxes().last().request.title, text(340));
        // Nothing may be left on either side. The second case uses Invoice again and relies on
        // this.
        EXPECT_EQ(property(useCase("Invoice"), "VeltraDocumentGuid"), QString());
        EXPECT_TRUE(externalDocuments(useCase("Invoice")).isEmpty());
        EXPECT_TRUE(storedItemFile(documentKey(c.chosen), invoiceId).isNull());
    }
}

// Three calls in a row on one use case: refused for its type, then successful, then refused
// because a document is linked. The count goes from before to before + 1 and stays there.
TEST_P(CalderAddinDocumentCommands, ANewDocumentIsMadeInTheProjectFolderAndOnlyOnce) {
    const QString invoiceId = ids.value(QStringLiteral("Invoice"));
    const int before = documentCount();
    select("Invoice");
    // The package's document type "{DT}" is not one of the project's.
    harness.answerNextMessageBox(kOk, text(435));
    EXPECT_EQ(menu().NewDocument(), AddinMenuController::kFalse);
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(425));
    EXPECT_EQ(documentCount(), before);

    // Borrows a type that the project does know, so the same command now gets through.
    link(useCase("Invoice"), "VeltraDocType", sampleDocument("Core Requirements").object("DocType").get("GUID").toString());
    EXPECT_EQ(menu().NewDocument(), AddinMenuController::kTrue);
    EXPECT_EQ(documentCount(), before + 1);
    // The new document is found through the GUID written to the use case, which shows that the
    // link leads to it.
    const com::LateBound made = project.object("Document", property(useCase("Invoice"), "VeltraDocumentGuid"), int32_t(7));
    ASSERT_TRUE(made);
    EXPECT_EQ(made.get("Name").toString(), QStringLiteral("Invoice"));
    const QStringList documents = externalDocuments(useCase("Invoice"));
    ASSERT_EQ(documents.size(), 1);
    // Compares the folders alone, since absolutePath leaves out the file name.
    EXPECT_EQ(QFileInfo(documents.front()).absolutePath(), QFileInfo(sample.mainPath()).absolutePath());
    EXPECT_EQ(storedItemFile(made.get("Key").toLong(), invoiceId).toString(), modelPath);
    EXPECT_EQ(savedProperty("Invoice", "VeltraDocumentGuid"), made.get("GUID").toString());

    // Linked already: nothing is made.
    harness.answerNextMessageBox(kOk, text(415));
    EXPECT_EQ(menu().NewDocument(), AddinMenuController::kFalse);
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(420));
    EXPECT_EQ(documentCount(), before + 1);
    EXPECT_EQ(externalDocuments(useCase("Invoice")).size(), 1);
}

TEST_P(CalderAddinDocumentCommands, OpeningTheLinkedDocumentOrOneSinceDeleted) {
    const com::LateBound core = sampleDocument("Core Requirements");
    const CalderObject invoice = useCase("Invoice");
    // The link is written by hand, so this test does not depend on AssociateDocument.
    link(invoice, "VeltraProjectPath", sample.mainPath());
    link(invoice, "VeltraDocumentGuid", core.get("GUID").toString());
    link(invoice, "VeltraDocumentName", core.get("Filename").toString());
    EXPECT_EQ(menu().ProcessOpenDocument(app(), invoice), 0);
    // Joined into one string so that a failure prints every call. The comma in the searched text
    // makes sure that the document's name ends there.
    const QString calls = desktop->calls().join(u'\n');
    EXPECT_TRUE(calls.contains(QStringLiteral("openDocument(Core Requirements,"))) << calls.toStdString();
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());

    // Overwrites the GUID and name of the same use case, so the second call meets a link that
    // leads nowhere.
    linkToADeletedDocument("Invoice");
    harness.answerNextMessageBox(kOk, QStringLiteral("gone.doc"));
    EXPECT_EQ(menu().ProcessOpenDocument(app(), invoice), 1);
    EXPECT_EQ(harness.messageBoxes().last().request.title, text(605));
    // A failed opening leaves the dead link as it was; it is not cleared on the way.
    EXPECT_EQ(property(invoice, "VeltraDocumentGuid"), kDeletedGuid);
}

// The prefix is left empty, and the engine's label tells the two runs of a test apart.
INSTANTIATE_TEST_SUITE_P(, CalderAddinDocumentCommands, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
