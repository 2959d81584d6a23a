// Failures that leave the user's answer as it was (an entry kept, "" or False) name their reason
// in the add-ins' log: a database table gone, a project closed under the add-in, a catalogue
// that does not load, a server that cannot be made.
#include "addineventcontroller_test.h"

#include "modelling/shared/addinlog.h"
#include "modelling/shared/addinresources.h"
#include "modelling/shared/adminmodel.h"
#include "modelling/shared/projectdocuments.h"

#include "com/callermistakes.h"

#include <functional>

namespace calderaddin {
namespace {

using testing::CalderAddinEvents;

// The lines the add-ins' log gains while it lives.
class AddinLogLines {
public:
    // Swaps the process-wide Qt message handler and then empties the shared list, so lines caught
    // by an earlier instance do not count. Two instances alive at once would write into the same
    // list, and the second would wipe what the first had caught.
    AddinLogLines() : m_previous(qInstallMessageHandler(&AddinLogLines::take)) { s_lines.clear(); }
    // Puts the earlier handler back, so the object's scope decides exactly which messages are
    // caught.
    ~AddinLogLines() { qInstallMessageHandler(m_previous); }
    AddinLogLines(const AddinLogLines&) = delete;
    AddinLogLines& operator=(const AddinLogLines&) = delete;
    const QStringList& lines() const { return s_lines; }

private:
    // Keeps the messages of the add-ins' category and drops the others without handing them to the
    // previous handler. Noise from Qt or the database driver thus cannot upset the check for
    // exactly one line.
    static void take(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (QLatin1String(context.category) == QLatin1String(modelling::lcAddinLog().categoryName()))
            s_lines << message;
    }
    // Static because Qt takes a plain function pointer as its handler, which cannot carry an
    // object.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// Table-driven: each case breaks one thing, runs the user's step, which checks its own quiet
// answer, and then compares the one log line that must have appeared.
TEST_P(CalderAddinEvents, FailuresWhoseAnswerStaysSilentNameTheirReasonInTheLog) {
    const QString payId = ids.value(QStringLiteral("Pay"));
    const com::LateBound document = coreDocument();
    const QString documentGuid = document.get("GUID").toString();
    const QString requirementGuid = requirement.get("GUID").toString();
    struct Case {
        const char* name;
        const char* table;          // renamed away while the step runs; nullptr: none
        std::function<void()> run;  // what the user's step does; checks its own answer
        // A QString, unlike the other texts, because it is put together from GUIDs and paths known
        // only at run time.
        QString logStart;           // the log line's literal beginning
        const char* reason;         // and what it names, letter case aside
    };
    // Builds the step for the two save cases: a removed entry whose look-up fails must still be
    // pending after the save, although the save itself answers kDone.
    const auto removedEntryKept = [&](int32_t type, const QString& guid) {
        // The type and the GUID are captured by value, since these parameters are gone by the time
        // the loop calls the step; the rest belongs to the test and outlives it.
        return [&, type, guid] {
            context.projectManager->AddAction(sample.mainPath(), guid, type, kActionRemoved, payId);
            EXPECT_EQ(events().ProcessOnSaveModel(app(), {}, false), AddinEventController::kDone);
            EXPECT_EQ(pending(), QStringList{QStringLiteral("%1/1").arg(type)});
        };
    };
    const Case cases[] = {
        {"the documents' table gone at a save",
         "VLDOCUMENTS",
         removedEntryKept(kActionTypeDocument, documentGuid),
         QStringLiteral("The look-up of the document %1 in %2 failed: ").arg(documentGuid, sample.mainPath()),
         "VLDOCUMENTS"},
        {"the requirements' table gone at a save",
         "VLREQUIREMENTS",
         removedEntryKept(kActionTypeRequirement, requirementGuid),
         QStringLiteral("The look-up of the requirement %1 in %2 failed: ").arg(requirementGuid, sample.mainPath()),
         "VLREQUIREMENTS"},
        {"the requirements' table gone at a close that undoes a link",
         "VLREQUIREMENTS",
         [&] {
             events().ProcessOnCancelModel(app(), {});  // no save since: the close undoes every entry
             // Undoing this association needs the requirement, whose table is gone, so the close
             // cannot finish the entry and has to keep it.
             context.projectManager->AddAction(sample.mainPath(), requirementGuid, kActionTypeRequirement,
                                               kActionAssociated, payId);
             EXPECT_EQ(events().ProcessOnCloseModel(app()), AddinEventController::kDone);
             EXPECT_EQ(pending(), QStringList{QStringLiteral("0/2")});
         },
         QStringLiteral("The look-up of the requirement %1 in %2 failed: ").arg(requirementGuid, sample.mainPath()),
         "VLREQUIREMENTS"},
        {"the document links' table gone at a removal",
         "VLCALDERITEMS",
         [&] { EXPECT_FALSE(modelling::backlink::removeDocumentLink(document, payId)); },
         QStringLiteral("Removing the document's link to %1 failed: ").arg(payId), "VLCALDERITEMS"},
        {"the administration server that cannot be made", nullptr,
         [&] { EXPECT_EQ(modelling::modelOfProject(project), QString()); },
         QStringLiteral("The model look-up of the administration server Kadminserver.AdminServer failed: "),
         "ActiveX component can't create object (429"},
        {"a text catalogue that does not load", nullptr,
         [&] {
             dialogs::ResourceTexts texts;
             // The missing library is asked for on purpose. The scope excuses that one mistake,
             // and the count of 1 below shows that the load really was tried.
             const com::ProbingScope excused(QStringLiteral("vlNoSuchRes.dll"), com::ProbingScope::Excused::AnyMistake);
             EXPECT_FALSE(modelling::bindAddinTexts(texts, testing_env::processFolder(), QStringLiteral("vlNoSuch"),
                                                    QStringLiteral("vlNoSuchRes.dll")));
             EXPECT_EQ(excused.excused(), 1);
             EXPECT_FALSE(texts.isBound());
         },
         QStringLiteral("The texts of vlNoSuch cannot be shown: no text catalogue for "), "vlNoSuchRes.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the table is renamed, so the list starts empty and
        // covers the whole step.
        const AddinLogLines log;
        const auto rename = [&](const QString& from, const QString& to) {
            sample.mainDatabase().run(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
        };
        const QString table = QLatin1String(c.table);
        // For example VLDOCUMENTS becomes VLDOCUMENTSGONE, so a query on the old name fails while
        // the rows survive for the later cases.
        if (c.table)
            rename(table, table + QStringLiteral("GONE"));
        c.run();
        // The name is restored before the log is checked, because a failing ASSERT_EQ leaves the
        // test at once.
        if (c.table)
            rename(table + QStringLiteral("GONE"), table);
        // One line exactly: none would hide the reason, two would report it twice. It is an ASSERT
        // because front() below needs an entry.
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join(u'\n').toStdString();
        EXPECT_TRUE(log.lines().front().startsWith(c.logStart)) << log.lines().front().toStdString();
        // Letter case is ignored because PostgreSQL folds unquoted table names to lower case in
        // its messages, while SQLite keeps them as written.
        EXPECT_TRUE(log.lines().front().contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << log.lines().front().toStdString();
        // The save and close cases leave an entry pending and expect a list of exactly one, so
        // nothing may carry over to the next case.
        context.projectManager->RemoveAction();
    }
}

// A look-up that fails is no "not found": the shared look-ups raise it, an absent GUID is Nothing.
TEST_P(CalderAddinEvents, TheGuidLookUpsTellAFailureFromAnAbsence) {
    const QString unknown = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    EXPECT_FALSE(modelling::documentByGuid(project, unknown));
    EXPECT_FALSE(modelling::requirementByGuid(project, unknown));
    // The counter-check: the same look-up does find a GUID that exists, so the empty results above
    // mean absence.
    EXPECT_TRUE(modelling::requirementByGuid(project, requirement.get("GUID").toString()));
    // From here on the same unknown GUID must raise an error instead of giving Nothing; the checks
    // above need the project open.
    project.call("CloseProject");
    for (const auto& lookup : {&modelling::documentByGuid, &modelling::requirementByGuid}) {
        try {
            lookup(project, unknown);
            // Reached only when the look-up returned normally. It records the failure and lets the
            // loop go on to the other look-up.
            ADD_FAILURE() << "no error from a closed project";
        } catch (const com::Error& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String("closed"))) << e.what();
        }
    }
}

// Instantiated for both engines with the suite (addineventcontroller_test.cpp).

}  // namespace
}  // namespace calderaddin
