// Macro sets copied from the stand-in templates and removed again, the
// offline key, document variables and the secured file form.

#include "application.h"
#include "errorids.h"
#include "macrosets.h"
#include "testing/webdocfixture.h"

#include "com/activation.h"
#include "office/docxreader.h"

#include <gmock/gmock.h>

namespace vlwebdoc {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

std::vector<QString> itemsOf(const QString& path) { return office::readDocx(path).macroItems; }

// The error number of opening a file in the word processor; 0 when it opens.
int32_t errorOfOpen(const QString& path) {
    const ObjectPtr word = com::createObject(u"word.application");
    int32_t number = 0;
    try {
        call(object(word, "Documents"), "Open", path);
    } catch (const com::Error& e) {
        number = e.number();
    }
    call(word, "Quit", false);
    return number;
}

class MacroSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::registerComponents());
        testing::useInstallFolder();
        app = com::makeObject<Application>();
        doc = folders.publish() + QStringLiteral("/copy.docx");
        const ObjectPtr word = com::createObject(u"word.application");
        call(call(object(word, "Documents"), "Add").toObject(), "SaveAs", doc, 12);
        call(word, "Quit", false);
    }
    testing::ServiceFolders folders;
    com::Ptr<Application> app;
    QString doc;
};

TEST_F(MacroSetsTest, EachSetReplacesTheOtherAndCarriesItsItems) {
    EXPECT_TRUE(app->copyOfflineMacros(doc));
    EXPECT_THAT(itemsOf(doc), ElementsAreArray(MacroSets::offlineItems().cbegin(), MacroSets::offlineItems().cend()));
    EXPECT_TRUE(app->copyOnlineMacros(doc));
    EXPECT_THAT(itemsOf(doc), ElementsAreArray(MacroSets::onlineItems().cbegin(), MacroSets::onlineItems().cend()));
    EXPECT_EQ(office::readDocx(doc).commandBars, std::vector<QString>{QStringLiteral("Dunmore ToolBar")});
    EXPECT_TRUE(app->removeAutoMacros(doc));
    const std::vector<QString> left = itemsOf(doc);
    EXPECT_EQ(std::count(left.cbegin(), left.cend(), QStringLiteral("AutoOpen")), 0);
    EXPECT_EQ(left.size(), MacroSets::onlineItems().size() - 1);
    EXPECT_TRUE(app->removeOnlineMacros(doc));
    EXPECT_TRUE(itemsOf(doc).empty());
    EXPECT_TRUE(app->removeOfflineMacros(doc));  // none left: still true
}

TEST_F(MacroSetsTest, WithoutAWordProcessorTheRemovalFailsInsteadOfLeavingTheMacros) {
    app->copyOfflineMacros(doc);
    app->state().m_oWord = nullptr;
    for (const auto& remove : {&Application::removeOfflineMacros, &Application::removeAutoMacros}) {
        try {
            (app.get()->*remove)(doc);
            ADD_FAILURE();
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::objectError(kErrRemoveMacros));
            EXPECT_THAT(e.description().toStdString(), HasSubstr("The word processor is not available."));
        }
    }
    EXPECT_EQ(itemsOf(doc).size(), MacroSets::offlineItems().size());
    QTemporaryDir outside;
    try {
        app->copyOnlineMacros(outside.path() + QStringLiteral("/x.docx"));
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::objectError(kErrCopyMacros));
    }
}

TEST_F(MacroSetsTest, OfflineKeyAndDocumentVariables) {
    const ObjectPtr word = com::createObject(u"word.application");
    ObjectPtr opened = call(object(word, "Documents"), "Open", doc).toObject();
    EXPECT_TRUE(app->removeOfflineKey(opened));  // none there
    MacroSets::setDocVariable(opened, QStringLiteral("OFFLINEKEY"), QStringLiteral("2026-12-27 10:00"));
    MacroSets::setDocVariable(opened, QStringLiteral("DOCEDITONLINE"), QStringLiteral("1"));
    MacroSets::setDocVariable(opened, QStringLiteral("DOCEDITONLINE"), QStringLiteral("0"));  // exists: overwritten
    EXPECT_EQ(get(call(object(opened, "Variables"), "Item", QStringLiteral("DOCEDITONLINE")).toObject(), "Value").toString(), QStringLiteral("0"));
    EXPECT_TRUE(app->removeOfflineKey(opened));
    EXPECT_EQ(get(call(object(opened, "Variables"), "Item", QStringLiteral("OFFLINEKEY")).toObject(), "Value").toString(), QString());
    call(word, "Quit", false);
}

TEST_F(MacroSetsTest, SecuredFormBothWaysAndAMissingFile) {
    EXPECT_TRUE(MacroSets::fixFileHeader(app->state(), doc, false));
    EXPECT_EQ(errorOfOpen(doc), 5792);  // the secured form is no document for the word processor
    EXPECT_TRUE(MacroSets::fixFileHeader(app->state(), doc, true));
    EXPECT_EQ(errorOfOpen(doc), 0);
    try {
        MacroSets::fixFileHeader(app->state(), folders.publish() + QStringLiteral("/none.docx"), true);
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::objectError(kErrFileHeader));
        EXPECT_THAT(e.description().toStdString(), HasSubstr("The document could not be located."));
    }
}

}  // namespace
}  // namespace vlwebdoc
