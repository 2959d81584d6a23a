// Name conflicts settled through "Resolve Use Case Name" as a user would: each choice with and
// without the caller handing the text on, refused and blank texts, Cancel and the close box, a
// document whose text may not change; the association's conflict from the requirement.
#include "addineventcontroller_test.h"

#include "frmresolvename.h"
#include "veltramediator.h"

#include "ui/commandbutton.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"

namespace calderaddin {
namespace {

using repository::Engine;
using testing::CalderAddinEvents;
using testing::kOk;
namespace id = dispid;

// Each test starts with the requirement's text noted in original and a use case named "Pay", so
// the two always conflict until a test changes one of them.
class CalderAddinNameConflict : public CalderAddinEvents {
protected:
    void SetUp() override {
        CalderAddinEvents::SetUp();
        original = requirement.get("Text").toString();
        pay = useCase("Pay");
    }
    QString requirementText() {
        // The controller may have written the text through another object, so the fixture's own
        // must be refreshed before it is read.
        requirement.call("Refresh", 30);
        return requirement.get("Text").toString();
    }
    // Resolves with the steps a user takes in the window.
    bool resolve(bool dontUpdate, QString& updated, const ui::testing::Harness::Step& step) {
        // The steps must be registered before the call, because the window is modal and the call
        // returns only after a step has closed it.
        harness.whenShown(QStringLiteral("frmResolveName"), step);
        return events().ProcessUseCaseNameConflict(requirement, pay, sample.mainPath(), dontUpdate, updated);
    }

    QString original;
    CalderObject pay;
};

// Checks four results per choice: the use case's name, the requirement's text, the text handed
// back and the flag that skips the next rename event.
TEST_P(CalderAddinNameConflict, EachChoiceBecomesBothTexts) {
    struct Case {
        const char* option;
        const char* other;
        bool dontUpdate;
        const char* name;      // the use case's name afterwards ("" for the requirement's old text)
        const char* text;      // the requirement's text afterwards ("" for its old text)
        const char* handedBack;
    };
    // In each row both sides end up with the same text. It is handed back only when dontUpdate is
    // true and the requirement's text changed: "optUseCase" gives "Pay" with true and an empty
    // text with false, while "optReq" gives an empty text both times.
    const Case cases[] = {
        {"optReq", "", true, "", "", ""},
        {"optReq", "", false, "", "", ""},
        {"optUseCase", "", true, "Pay", "Pay", "Pay"},
        {"optUseCase", "", false, "Pay", "Pay", ""},
        {"optOther", "Settle the bill", true, "Settle the bill", "Settle the bill", "Settle the bill"},
        {"optOther", "  ", false, "  ", "  ", ""},  // blanks only are a text of their own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + std::string(" ") + (c.dontUpdate ? "handed on" : "updated here"));
        // Each case changes one or both texts, so both are put back before the next one. Otherwise
        // the window would open with the last case's texts.
        pay.put(id::kElementName, QStringLiteral("Pay"));
        bool dontUpdate = false;
        ASSERT_TRUE(context.veltraMediator->UpdateReq(requirement, original, sample.mainPath(), dontUpdate));
        // A leftover value shows that the call empties the text itself, which matters for the rows
        // that expect nothing back.
        QString updated = QStringLiteral("stale");
        const bool agreed = resolve(c.dontUpdate, updated, [&](ui::Form& shown) {
            frmResolveName& form = static_cast<frmResolveName&>(shown);
            EXPECT_EQ(form.txtReq().text(), original);
            EXPECT_EQ(form.txtUseCase().text(), QStringLiteral("Pay"));
            EXPECT_TRUE(form.optReq().value());
            harness.click(shown, QLatin1String(c.option));
            if (*c.other)
                harness.type(shown, QStringLiteral("txtOther"), QLatin1String(c.other));
            harness.click(shown, QStringLiteral("cmdOk"));
        });
        EXPECT_TRUE(agreed);
        EXPECT_EQ(pay.get(id::kElementName).toString(), *c.name ? QLatin1String(c.name) : original);
        EXPECT_EQ(requirementText(), *c.text ? QLatin1String(c.text) : original);
        // For "optReq" the row's name is empty, which differs from "Pay", so the flag is expected:
        // the use case was renamed to the requirement's text. Only the two "optUseCase" rows leave
        // the name alone and expect no flag.
        EXPECT_EQ(updated, QLatin1String(c.handedBack));
        // The add-in's own rename leaves the skip for its event; no rename, no skip.
        EXPECT_EQ(events().m_bDontProcessModElement, QLatin1String(c.name) != QLatin1String("Pay"));
        // No rename event comes here to use the flag up, so it is cleared by hand. Left set, it
        // would fail the next row that expects none.
        events().m_bDontProcessModElement = false;
    }
}

TEST_P(CalderAddinNameConflict, RefusedTextsCancelAndTheCloseBoxChangeNothing) {
    // Letter case alone: neither side is written.
    pay.put(id::kElementName, original.toUpper());
    QString updated;
    // The requirement's text is the preselected choice, so OK alone accepts it. The call still
    // counts as agreed, though nothing was written or handed back.
    EXPECT_TRUE(resolve(true, updated, [&](ui::Form& shown) { harness.click(shown, QStringLiteral("cmdOk")); }));
    EXPECT_EQ(pay.get(id::kElementName).toString(), original.toUpper());
    EXPECT_FALSE(events().m_bDontProcessModElement);
    EXPECT_EQ(updated, QString());

    // A blank requirement text and an empty Other text are refused; the window stays.
    pay.put(id::kElementName, QStringLiteral("Pay"));
    bool dontUpdate = false;
    // Three blanks become the requirement's text, so that the preselected choice is the one that
    // gets refused on OK.
    ASSERT_TRUE(context.veltraMediator->UpdateReq(requirement, QStringLiteral("   "), sample.mainPath(), dontUpdate));
    EXPECT_FALSE(resolve(false, updated, [&](ui::Form& shown) {
        // The answer to the message box must be waiting before the click that raises it.
        harness.answerNextMessageBox(kOk, text(frmResolveName::kRefusedText));
        harness.click(shown, QStringLiteral("cmdOk"));
        EXPECT_TRUE(shown.isVisible());
        harness.click(shown, QStringLiteral("optOther"));
        // Choosing the other text switches OK off while its box is empty, and typing a single
        // character switches it on again.
        EXPECT_FALSE(static_cast<frmResolveName&>(shown).cmdOk().isEnabled());
        harness.type(shown, QStringLiteral("txtOther"), QStringLiteral("x"));
        EXPECT_TRUE(static_cast<frmResolveName&>(shown).cmdOk().isEnabled());
        harness.click(shown, QStringLiteral("cmdCancel"));
    }));
    EXPECT_EQ(pay.get(id::kElementName).toString(), QStringLiteral("Pay"));
    EXPECT_EQ(requirementText(), QStringLiteral("   "));

    // The close box is Cancel.
    EXPECT_FALSE(resolve(true, updated, [&](ui::Form& shown) {
        // A choice is made before closing, to show that the close box drops it.
        harness.click(shown, QStringLiteral("optUseCase"));
        shown.close();
    }));
    EXPECT_EQ(requirementText(), QStringLiteral("   "));
    EXPECT_EQ(updated, QString());
}

// Neither case registers steps for the window, only an answer to the message box, since the
// refusal must come before the form is loaded.
TEST_P(CalderAddinNameConflict, DocumentsWhoseTextMayNotChangeRefuseWithoutTheWindow) {
    com::LateBound inDocument;
    // Takes the first requirement of the sample that is kept in a document, because others skip
    // the check for editable text altogether.
    for (auto it = sample.main().requirements.cbegin(); it != sample.main().requirements.cend() && !inDocument; ++it) {
        const com::LateBound r = project.object("GetRequirement", it.value(), int32_t(1), int32_t(2), int32_t(0));
        if (r && r.get("IsDocBased").toBool())
            inDocument = r;
    }
    ASSERT_TRUE(inDocument);
    const struct {
        const char* name;
        const char* statement;
    } cases[] = {
        {"document text locked", "UPDATE VLPROJECTS SET FLAGS = FLAGS & ~1"},
        {"document offline", "UPDATE VLDOCUMENTS SET OFFLINESTATUS = 1"},
    };
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sample.mainDatabase().run(QLatin1String(c.statement));
        // The statements go straight to the database, so the open project has to be refreshed
        // before the controller can see the change.
        project.call("Refresh", true);
        harness.answerNextMessageBox(kOk, text(1113));
        QString updated;
        EXPECT_FALSE(events().ProcessUseCaseNameConflict(inDocument, pay, sample.mainPath(), true, updated));
        EXPECT_EQ(pay.get(id::kElementName).toString(), QStringLiteral("Pay"));
    }
}

TEST_P(CalderAddinNameConflict, AnAssociationFromTheRequirementHandsTheAgreedTextBack) {
    QString path = sample.mainPath();
    harness.whenShown(QStringLiteral("frmResolveName"), [&](ui::Form& shown) {
        harness.click(shown, QStringLiteral("optUseCase"));
        harness.click(shown, QStringLiteral("cmdOk"));
    });
    // Emptied first, so that the text checked below can only come from this association.
    context.projectManager->m_sReqTextChanged.clear();
    EXPECT_TRUE(context.veltraMediator->AssociateReq(path, requirement, pay, true));
    EXPECT_EQ(context.projectManager->m_sReqTextChanged, QStringLiteral("Pay"));
    EXPECT_EQ(requirementText(), QStringLiteral("Pay"));
    // The property holds the requirement's GUID, the same value that ProcessOnDeletedModelElement
    // later hands on to find the requirement.
    EXPECT_EQ(property(pay, "VeltraRequirementId"), requirement.get("GUID").toString());
}

TEST_P(CalderAddinNameConflict, Screenshot) {
    // The window looks no different for the other database, so one engine is enough for the
    // picture.
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "one picture";
    QString updated;
    resolve(true, updated, [&](ui::Form& shown) {
        harness.click(shown, QStringLiteral("optOther"));
        harness.type(shown, QStringLiteral("txtOther"), QStringLiteral("Pay the invoice"));
        EXPECT_TRUE(ui::testing::Harness::screenshot(
            shown, dialogs::testing::screenshotPath(QStringLiteral("calderaddin-frmresolvename.png"))));
        harness.click(shown, QStringLiteral("cmdCancel"));
    });
}

// Runs every test once for each database engine.
INSTANTIATE_TEST_SUITE_P(, CalderAddinNameConflict, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
