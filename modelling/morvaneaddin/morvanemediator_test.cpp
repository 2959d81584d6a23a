// The model-side mediator over the conduit and the environment's stand-in: the selection, the
// properties, mappings and path maps, external documents, the tree, lookups, locks and writes.
#include "morvanemediatorfixture.h"

#include "addinregistrycontroller.h"
#include "elementmap.h"
#include "veltramediator.h"

#include "modproxy.h"

#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"
#include "testing/peerprocess.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "ui/testing/scriptedstacking.h"
#include "ui/treenode.h"
#include "ui/treeview.h"
#include "ui/windowhandles.h"
#include "ui/windowmessages.h"
#include "win/fileattributes.h"
#include "win/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace morvaneaddin {
namespace {

using morvane::testing::child;

// The button result the scripted message boxes return. A box has to be scripted before the call
// that shows it, so answerNextMessageBox comes first in these tests.
constexpr int kOk = 1;

// Each row selects one element, or none, and then puts the whole set of selection queries to the
// mediator. They take no element as input, so the answers depend on select() alone. kNoModel does
// double duty: the use-case query also returns it when something other than a use case is
// selected.
TEST_F(MorvaneAddinModel, SelectionResultsAndKindTests) {
    const struct {
        const char* what;
        const morvane::Element* element;
        int16_t useCase;  // getSelectedMorvaneUseCase
        int16_t design;   // getSelectedDesignElement
        int16_t name;     // getElementName
        bool hasId;       // ElementUniqueID not empty
        const char* kinds;  // U(se case) D(esign) P(ackage) M(odel) selected
    } cases[] = {
        {"nothing", nullptr, MorvaneMediator::kNothing, MorvaneMediator::kNothing, MorvaneMediator::kNothing, false, ""},
        {"use case", logOn, MorvaneMediator::kDelivered, MorvaneMediator::kDelivered, MorvaneMediator::kDelivered, true, "U"},
        {"actor", actor, MorvaneMediator::kNoModel, MorvaneMediator::kDelivered, MorvaneMediator::kDelivered, true, "D"},
        {"package", requirements, MorvaneMediator::kNoModel, MorvaneMediator::kDelivered, MorvaneMediator::kNothing, false, "P"},
        {"model", &model->root(), MorvaneMediator::kNoModel, MorvaneMediator::kDelivered, MorvaneMediator::kNothing, false, "M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.element);
        // Starts out holding a class on purpose. For the rows that deliver no use case, the check
        // below then shows that the call empties the argument and doesn't just leave it alone.
        MorvaneMediator::Item useCase = itemOf(*model, *invoice);
        EXPECT_EQ(mediator().getSelectedMorvaneUseCase(useCase), c.useCase);
        EXPECT_EQ(bool(useCase), c.useCase == MorvaneMediator::kDelivered);
        MorvaneMediator::Item element;
        EXPECT_EQ(mediator().getSelectedDesignElement(element), c.design);
        EXPECT_EQ(bool(element), c.design == MorvaneMediator::kDelivered);
        QString name = QStringLiteral("untouched");
        EXPECT_EQ(mediator().getElementName(name), c.name);
        if (c.name == MorvaneMediator::kDelivered) {
            // Reading c.element is sound here because the row with the null element expects
            // kNothing and never gets this far.
            EXPECT_EQ(name, c.element->name());
        }
        // A package and the model are selected elements too, yet the id is expected only for the
        // use case and the actor. An empty id therefore doesn't mean that nothing is selected.
        EXPECT_EQ(mediator().ElementUniqueID(), c.hasId ? c.element->uniqueId() : QString());
        const QString kinds = QString::fromLatin1(c.kinds);
        // The column holds at most one letter, so these four comparisons also demand that the
        // other three tests answer false. For "nothing" the column is empty and all four must be
        // false.
        EXPECT_EQ(mediator().IsUseCaseSelected(), kinds == u"U");
        EXPECT_EQ(mediator().IsDesignElementSelected(), kinds == u"D");
        EXPECT_EQ(mediator().IsPackageSelected(), kinds == u"P");
        EXPECT_EQ(mediator().IsModelSelected(), kinds == u"M");
        // Both forms report any selected element, including the package and the model, for which
        // getElementName delivers nothing.
        EXPECT_EQ(mediator().getSelectedElement(element), c.element != nullptr);
        EXPECT_EQ(bool(mediator().getSelectedElement()), c.element != nullptr);
    }

    // No application: 1 and 2, nothing selected, the out-arguments as they were.
    MorvaneMediator bare(context);
    // With a use case selected, the failures below come from the mediator having no application
    // and not from an empty selection.
    select(logOn);
    MorvaneMediator::Item element;
    EXPECT_EQ(bare.getSelectedMorvaneUseCase(element), MorvaneMediator::kNoModel);
    EXPECT_EQ(bare.getSelectedDesignElement(element), MorvaneMediator::kNoModel);
    QString name;
    EXPECT_EQ(bare.getElementName(name), MorvaneMediator::kNothing);
    MorvaneMediator::Model none;
    EXPECT_EQ(bare.getMorvaneModel(none), MorvaneMediator::kNothing);
    EXPECT_FALSE(bare.IsUseCaseSelected() || bare.IsDesignElementSelected() || bare.IsPackageSelected() ||
                 bare.IsModelSelected());
    EXPECT_EQ(bare.ElementUniqueID(), QString());
    EXPECT_FALSE(bare.init());
    EXPECT_TRUE(mediator().init());
}

// The setter takes the property code as text and the getter takes it as a number. Codes 1 to 12
// are accepted. Success is 0 and refusal is 1, so the result must not be read as a boolean.
TEST_F(MorvaneAddinModel, PropertyCodesAsText) {
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    for (int code = 1; code <= 12; ++code) {
        // A value of its own for each code, so that a read can't pass by returning what the
        // previous round wrote.
        const QString value = QStringLiteral("v%1").arg(code);
        EXPECT_EQ(mediator().setElementPropValue(useCase, QString::number(code), value), 0) << code;
        QString read;
        EXPECT_EQ(mediator().getElementPropValue(useCase, code, read), 0);
        EXPECT_EQ(read, value) << code;
    }
    // The writes above raised this flag. It is lowered here so that the check after the loop can
    // show that a refused write doesn't raise it; otherwise the handler would be told to ignore
    // properties events that this call never caused.
    events().m_bDontProcessPropsModElement = false;
    // 13 and 0 lie just outside the two ends of the accepted range. They are refused with 1 and
    // nothing is stored.
    for (const char* refused : {"13", "0"}) {
        EXPECT_EQ(mediator().setElementPropValue(useCase, QLatin1String(refused), QStringLiteral("x")), 1) << refused;
        EXPECT_EQ(useCase->GetPropertyValue(vlmorvaneconduit::FOREIGNPATH_), QString());
    }
    EXPECT_FALSE(events().m_bDontProcessPropsModElement);
    // Text that is no number doesn't come back as 1: it throws com::Error, so a caller passing
    // free text has to be ready for both.
    EXPECT_THROW(mediator().setElementPropValue(useCase, QStringLiteral("x"), QStringLiteral("x")), com::Error);
    EXPECT_EQ(mediator().setElementPropValue({}, QStringLiteral("1"), QStringLiteral("x")), 1);
    QString untouched = QStringLiteral("same");
    // Without an element the read returns kNothing and leaves the argument as it was, so a caller
    // can't rely on it having been emptied.
    EXPECT_EQ(mediator().getElementPropValue({}, 1, untouched), MorvaneMediator::kNothing);
    EXPECT_EQ(untouched, QStringLiteral("same"));

    // The element map: a class has no document value.
    const MorvaneMediator::Item klass = itemOf(*model, *invoice);
    mediator().setElementPropValue(klass, QStringLiteral("1"), QStringLiteral("$P\\a.vls"));
    mediator().setElementPropValue(klass, QStringLiteral("11"), QStringLiteral("{R}"));
    std::shared_ptr<ElementMap> map = std::make_shared<ElementMap>();
    // Filled beforehand to show that a map passed in is updated in place: the project and
    // requirement values are written, while the document value survives because a class supplies
    // none.
    map->setDocumentPropValue(QStringLiteral("kept"));
    EXPECT_EQ(mediator().getElementMapPropValue(klass, map), 0);
    QString value;
    map->getProjectPropValue(value);
    EXPECT_EQ(value, QStringLiteral("$P\\a.vls"));
    map->getDocumentPropValue(value);
    EXPECT_EQ(value, QStringLiteral("kept"));
    map->getRequirementPropValue(value);
    EXPECT_EQ(value, QStringLiteral("{R}"));
    // A null map is created by the call. The use case still carries the values from the loop at
    // the top, so code 6, the document value, reads "v6".
    std::shared_ptr<ElementMap> made;
    EXPECT_EQ(mediator().getElementMapPropValue(useCase, made), 0);
    ASSERT_TRUE(made);
    made->getDocumentPropValue(value);
    EXPECT_EQ(value, QStringLiteral("v6"));
    EXPECT_EQ(mediator().getElementMapPropValue({}, made), 1);
}

// Shows which of the twelve codes clearElementMapping empties, depending on the kind of element
// and on the requirement-only flag, and that it marks the resulting events as the add-in's own.
TEST_F(MorvaneAddinModel, ClearElementMappingWithAndWithoutTheFlag) {
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    const MorvaneMediator::Item klass = itemOf(*model, *invoice);
    // Writes all twelve codes, with empty text for '-', because the rows share two elements. The
    // first class row leaves codes 5 and 8 set, for instance, and they would spoil the last row if
    // it wrote only its own.
    const auto fill = [&](const MorvaneMediator::Item& element, const QLatin1String& codes) {
        for (int code = 1; code <= 12; ++code)
            mediator().setElementPropValue(element, QString::number(code),
                                           codes[code - 1] == 'x' ? QStringLiteral("v") : QString());
    };
    // Position n of a column stands for code n. Requirement-only takes codes 11 and 12 from a
    // fully mapped use case and keeps the other ten; "x---------x-" becomes "x-----------", so the
    // project path stays.
    const struct {
        const char* what;
        MorvaneMediator::Item element;
        bool reqOnly;
        const char* filled;  // the codes 1..12 set before, as x/-
        const char* kept;    // the codes 1..12 still set
    } cases[] = {
        {"use case, requirement only", useCase, true, "xxxxxxxxxxxx", "xxxxxxxxxx--"},
        {"use case", useCase, false, "xxxxxxxxxxxx", "------------"},
        // A class keeps the use-case codes 5 and 8 (written here only to show it).
        {"class", klass, false, "xxxxxxxxxxxx", "----x--x----"},
        // The path is the last visible value: the hidden ids cleared after it go as well.
        {"use case, hidden ids", useCase, false, "xx--------x-", "------------"},
        {"use case, hidden ids, requirement only", useCase, true, "x---------x-", "x-----------"},
        {"class, hidden ids", klass, false, "xx------x-x-", "------------"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill(c.element, QLatin1String(c.filled));
        // fill() has already raised the flag through its writes. Lowering it here makes the check
        // at the end of the round speak for clearElementMapping alone.
        events().m_bDontProcessPropsModElement = false;
        EXPECT_EQ(mediator().clearElementMapping(c.element, c.reqOnly), 0);
        QString kept;
        // Reads the element directly and turns its state back into the same x/- form as the table,
        // so a mismatch shows at once which codes differ.
        for (int code = 1; code <= 12; ++code)
            kept += c.element->GetPropertyValue(static_cast<vlmorvaneconduit::PropertyName>(code)).isEmpty() ? u'-' : u'x';
        EXPECT_EQ(kept, QLatin1String(c.kept));
        EXPECT_TRUE(events().m_bDontProcessPropsModElement);
    }
    // A package is accepted with result 0 but keeps its mapping. Success here doesn't mean that
    // something was cleared; ClearPackageMapping is the call that empties a package.
    const MorvaneMediator::Item package = itemOf(*model, *requirements);
    ASSERT_TRUE(package->CreateProperty(vlmorvaneconduit::VeltraProjectPath, QStringLiteral("p")));
    EXPECT_EQ(mediator().clearElementMapping(package, false), 0);
    EXPECT_EQ(package->GetPropertyValue(vlmorvaneconduit::VeltraProjectPath), QStringLiteral("p"));
    EXPECT_EQ(mediator().clearElementMapping({}, false), 1);
}

TEST_F(MorvaneAddinModel, UpgradeListAndPrintableText) {
    EXPECT_FALSE(mediator().IsModelUpgrade(QStringLiteral("   ")));
    // A name of blanks only is not remembered, so the query that follows is still false.
    mediator().setModelUpgrade(QStringLiteral("  "));
    EXPECT_FALSE(mediator().IsModelUpgrade(QStringLiteral("  ")));
    mediator().setModelUpgrade(QStringLiteral("/m/a.mdx"));
    // Added twice and removed once, the path is gone afterwards: a repeated add needs no second
    // removal. The comparison respects letter case, as the query for "/m/A.mdx" shows.
    mediator().setModelUpgrade(QStringLiteral("/m/a.mdx"));
    EXPECT_TRUE(mediator().IsModelUpgrade(QStringLiteral("/m/a.mdx")));
    EXPECT_FALSE(mediator().IsModelUpgrade(QStringLiteral("/m/A.mdx")));
    mediator().RemoveModelUpgrade(QStringLiteral("/m/a.mdx"));
    EXPECT_FALSE(mediator().IsModelUpgrade(QStringLiteral("/m/a.mdx")));

    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"Plain ~ text 123", "Plain ~ text 123"},
        // tab, line break, e acute (233), euro sign (128 in 1252) dropped
        {"a\tb\r\nc\u00e9d\u20ac", "abcd"},
        // a character the code page lacks is kept
        {"x\u4e2d", "x\u4e2d"},
        {"", ""},
    };
    // Both columns are decoded as UTF-8, so that the e acute reaches the function as one
    // character. Read as Latin-1 it would arrive as two, and the row would test something else.
    for (const auto& c : cases)
        EXPECT_EQ(MorvaneMediator::RemoveNonPrintableChars(QString::fromUtf8(c.text)), QString::fromUtf8(c.kept)) << c.text;
}

// Covers both directions of a path-map variable: expansion searches the folders on disk, while
// substitution is given its folder list as an argument.
TEST_F(MorvaneAddinModel, PathMapExpansionAndSubstitution) {
    const QString first = testing_env::freshFolder(QStringLiteral("first"));
    const QString second = testing_env::freshFolder(QStringLiteral("second"));
    ASSERT_TRUE(QDir().mkpath(second + QStringLiteral("/sub")));
    // The file exists in the second folder only, so a result in that folder proves that the first
    // was tried and passed over.
    ASSERT_TRUE(testing_env::writeFile(second + QStringLiteral("/sub/p.vls"), "x"));
    // The value is a list of folders separated by ';'. The first ends in a backslash on purpose:
    // the expected results show that joining it to the rest adds no second separator.
    setPathMap(QStringLiteral("NAME"), first + QStringLiteral("\\;") + second);
    const struct {
        QString path;
        QString expanded;
    } cases[] = {
        // The first folder where the file exists.
        {QStringLiteral("$NAME\\sub\\p.vls"), second + QStringLiteral("/sub/p.vls")},
        // None exists: the first candidate.
        {QStringLiteral("$NAME\\sub\\q.vls"), first + QStringLiteral("/sub/q.vls")},
        {QStringLiteral("$NAME/sub/q.vls"), first + QStringLiteral("/sub/q.vls")},
        {QStringLiteral("/plain/p.vls"), QStringLiteral("/plain/p.vls")},
        {QStringLiteral("$NAME"), QStringLiteral("$NAME")},
        {QStringLiteral("$UNKNOWN\\p.vls"), QStringLiteral("$UNKNOWN\\p.vls")},
    };
    // A bare "$NAME" with no separator after it comes back unchanged, as does a path whose
    // variable is unknown. An unchanged result is the only sign that nothing was expanded.
    for (const auto& c : cases)
        EXPECT_EQ(mediator().getCalderEnvVarExpanded(c.path), c.expanded) << c.path.toStdString();
    // This holds only while the $UNKNOWN row is the last one in the table, because the collection
    // in the shared context reflects the latest expansion.
    EXPECT_EQ(context.g_colExpandedPaths.size(), 0);  // the last had no candidates

    QString value;
    // The name is trimmed before its first character is dropped: " $NAME " becomes "$NAME" and
    // then "NAME". In the other order the leading blank would go and the '$' would stay, and the
    // lookup would fail.
    EXPECT_EQ(mediator().getPathMapping(QStringLiteral(" $NAME "), value), 0);
    EXPECT_EQ(value, first + QStringLiteral("\\;") + second);
    EXPECT_EQ(mediator().getPathMapping(QStringLiteral("XNAME"), value), 0);  // the first character dropped
    EXPECT_EQ(mediator().getPathMapping(QStringLiteral("$NONE"), value), MorvaneMediator::kNothing);

    // The variable put back, at a folder boundary only.
    EXPECT_EQ(mediator().getCalderEnvVarSubstitution(second + QStringLiteral("/sub/p.vls"), QStringLiteral("$NAME"),
                                                     first + QStringLiteral(";") + second),
              QStringLiteral("$NAME\\sub/p.vls"));
    // The path begins with the folder's text, but the next character is 'x' and not a separator,
    // so it names a different folder and must not be shortened.
    EXPECT_EQ(mediator().getCalderEnvVarSubstitution(second + QStringLiteral("x/p.vls"), QStringLiteral("$NAME"), second),
              second + QStringLiteral("x/p.vls"));
    // The path does lie in the folder here. It stays whole because the variable passed is text
    // 555, which the mediator takes as no variable to put back.
    EXPECT_EQ(mediator().getCalderEnvVarSubstitution(second + QStringLiteral("/p.vls"), context.text(555), second),
              second + QStringLiteral("/p.vls"));
}

TEST_F(MorvaneAddinModel, MappingsAndRepointing) {
    const QString oldPath = QStringLiteral("\\\\server\\old\\p.vls");
    const QString newPath = QStringLiteral("\\\\server\\new\\p.vls");
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    const MorvaneMediator::Item user = itemOf(*model, *actor);
    const MorvaneMediator::Item pay = itemOf(*model, *deepUseCase);
    // ASSERT_EQ leaves only this lambda when it fails; the test itself goes on with the next
    // statement.
    const auto set = [&](const MorvaneMediator::Item& element, int code, const QString& value) {
        ASSERT_EQ(mediator().setElementPropValue(element, QString::number(code), value), 0);
    };
    const auto path = [](const MorvaneMediator::Item& element) {
        return element->GetPropertyValue(vlmorvaneconduit::VeltraProjectPath);
    };

    // In "Requirements" the use case has a project path only, the actor a requirement as well.
    set(useCase, 1, oldPath);
    set(user, 1, oldPath);
    set(user, 11, QStringLiteral("{R}"));
    // This query also writes: a project path with no requirement or document beside it doesn't
    // count as a mapping and is removed during the search. The answer is true because of the
    // actor, whose code 11 is set.
    EXPECT_TRUE(mediator().PackageHasMappedElement(useCase->ParentPackage()));
    EXPECT_EQ(path(useCase), QString());  // stale: cleared on the way
    EXPECT_EQ(path(user), oldPath);

    // The grandparent's mapping applies to "Pay"; the inner packages are unmapped.
    const MorvaneMediator::Package top = useCase->ParentPackage();
    ASSERT_TRUE(top->CreateProperty(vlmorvaneconduit::VeltraProjectPath, oldPath));
    ASSERT_TRUE(top->CreateProperty(vlmorvaneconduit::VELTRAPROJECTGUID, QStringLiteral("{G}")));
    QString p, guid, docType, reqType;
    // "Pay" sits in Requirements\Inner\Deep. The search climbs from Deep through Inner, both
    // without a path, and takes path and GUID from Requirements.
    EXPECT_TRUE(mediator().getNestedPackagePath(p, guid, docType, reqType, pay));
    EXPECT_EQ(p, oldPath);
    EXPECT_EQ(guid, QStringLiteral("{G}"));
    // The selected package comes before the element.
    select(requirements);
    // The class passed in isn't what decides here: the path comes from the selected package.
    EXPECT_TRUE(mediator().getPackageProjectPath(p, guid, docType, reqType, itemOf(*model, *invoice), QString()));
    EXPECT_EQ(p, oldPath);
    select(nullptr);
    // Unlike getNestedPackagePath, this call doesn't climb: with nothing selected it finds no path
    // for "Pay", whose own package is unmapped. Given the package's id instead, as in the next
    // call, it finds the mapping.
    EXPECT_FALSE(mediator().getPackageProjectPath(p, guid, docType, reqType, pay, QString()));
    EXPECT_TRUE(mediator().getPackageProjectPath(p, guid, docType, reqType, {}, top->GetUniqueID()));

    // Same project: no GUID of its own, or the package's.
    EXPECT_TRUE(mediator().ElementProjectSameAsPackage(user));
    set(user, 2, QStringLiteral("{G}"));
    EXPECT_TRUE(mediator().ElementProjectSameAsPackage(user));
    set(user, 2, QStringLiteral("{g}"));
    // "{g}" differs from the package's "{G}" in letter case only and already counts as another
    // project.
    EXPECT_FALSE(mediator().ElementProjectSameAsPackage(user));

    // Re-pointing: the package and the associated actor take the new path; "Pay", whose
    // project-only mapping was just re-pointed, and a stale mapping of another path are cleared.
    set(pay, 1, oldPath);
    set(useCase, 1, QStringLiteral("\\\\server\\other\\q.vls"));
    select(logOn);
    // The actor keeps its mapping because code 11 still holds "{R}" from the start of the test;
    // its differing GUID doesn't stop the new path. "Pay" shows that the update reaches two
    // package levels down. The use case loses its path although that path was never the old one.
    EXPECT_EQ(mediator().UpdateElementMapping(oldPath, newPath, {}), 0);
    EXPECT_EQ(top->GetPropertyValue(vlmorvaneconduit::VeltraProjectPath), newPath);
    EXPECT_EQ(path(user), newPath);
    EXPECT_EQ(path(pay), QString());
    EXPECT_EQ(path(useCase), QString());

    // The model: an unmapped model stays unmapped; a mapped one takes the new path.
    const MorvaneMediator::Model current = currentModel();
    // The property exists but is empty, which the update treats as unmapped. Both calls return 0,
    // so the result doesn't tell whether a path was written.
    ASSERT_TRUE(current->CreateProperty(vlmorvaneconduit::VeltraProjectPath, QString()));
    EXPECT_EQ(mediator().UpdateModelMapping(newPath), 0);
    EXPECT_EQ(current->GetPropertyValue(vlmorvaneconduit::VeltraProjectPath, com::Variant::missing()), QString());
    ASSERT_TRUE(current->CreateProperty(vlmorvaneconduit::VeltraProjectPath, oldPath));
    EXPECT_EQ(mediator().UpdateModelMapping(newPath), 0);
    EXPECT_EQ(current->GetPropertyValue(vlmorvaneconduit::VeltraProjectPath, com::Variant::missing()), newPath);

    // A package's mapping cleared, its elements untouched; an unknown id is no package.
    EXPECT_TRUE(mediator().ClearPackageMapping(top->GetUniqueID(), {}));
    EXPECT_EQ(top->GetPropertyValue(vlmorvaneconduit::VeltraProjectPath), QString());
    EXPECT_EQ(path(user), newPath);
    EXPECT_FALSE(mediator().ClearPackageMapping(QStringLiteral("{no such package}"), {}));
    // None of the calls above, including the failed ones, may show a message.
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

TEST_F(MorvaneAddinModel, ExternalDocumentsAndDiagrams) {
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    // The later checks are relative to this count, so they don't depend on how many documents the
    // sample already attaches to the use case.
    const int32_t before = useCase->ExternalDocuments()->count();
    EXPECT_TRUE(mediator().AddExternalDocument(QStringLiteral("/docs/Vision.vld"), useCase));
    // The same path in another letter case is a duplicate: the call reports success but attaches
    // nothing. The third path has the same file name in another folder and does count, hence two
    // more documents after three calls.
    EXPECT_TRUE(mediator().AddExternalDocument(QStringLiteral("/DOCS/vision.VLD"), useCase));
    EXPECT_TRUE(mediator().AddExternalDocument(QStringLiteral("/docs/old/Vision.vld"), useCase));
    ASSERT_EQ(useCase->ExternalDocuments()->count(), before + 2);
    // The later of two matches goes; no match changes nothing.
    EXPECT_TRUE(mediator().RemoveExternalDocument(useCase, QStringLiteral("vision.vld")));
    ASSERT_EQ(useCase->ExternalDocuments()->count(), before + 1);
    // The collection counts from 1, so before + 1 is its last entry. The cast is there because
    // GetAt takes a 16-bit index.
    EXPECT_EQ(useCase->ExternalDocuments()->GetAt(static_cast<int16_t>(before + 1))->Path(), QStringLiteral("/docs/Vision.vld"));
    EXPECT_TRUE(mediator().RemoveExternalDocument(useCase, QStringLiteral("nowhere")));
    EXPECT_TRUE(mediator().RemoveExternalDocument(useCase, QString()));
    EXPECT_EQ(useCase->ExternalDocuments()->count(), before + 1);
    EXPECT_FALSE(mediator().AddExternalDocument(QStringLiteral("/x"), {}));

    // The result has three states to keep apart: a filled list, an empty list when no diagram
    // shows the element, and no list at all when there is no model.
    const std::optional<MorvaneMediator::Diagrams> shown = mediator().getClassDiagrams(currentModel(), useCase);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->size(), 1);
    EXPECT_EQ(shown->front()->Name(), QStringLiteral("Overview"));
    const std::optional<MorvaneMediator::Diagrams> none = mediator().getClassDiagrams(currentModel(), itemOf(*model, *invoice));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
    EXPECT_FALSE(mediator().getClassDiagrams({}, useCase));
}

TEST_F(MorvaneAddinModel, TreeOffersUseCasesWithoutDocumentAndRequirementOnce) {
    // A requirement on "Pay" and a document on the second use case each suffice to keep it out of
    // the tree. Of these use cases only "Log on", which has neither, is expected below.
    const MorvaneMediator::Item withRequirement = itemOf(*model, *deepUseCase);
    mediator().setElementPropValue(withRequirement, QStringLiteral("11"), QStringLiteral("{R}"));
    const MorvaneMediator::Item withDocument = itemOf(*model, *secondUseCase);
    mediator().setElementPropValue(withDocument, QStringLiteral("6"), QStringLiteral("Vision.vld"));
    ui::TreeView tree;
    // Loading twice into the same tree must give the same nodes: the second load has to replace
    // the first one's nodes and not add to them.
    for (int load = 0; load < 2; ++load) {
        mediator().LoadParentsInList(tree);
        QStringList nodes;
        for (const ui::TreeNode& node : tree.nodes())
            nodes.append(node.fullPath() + u' ' + node.tag() + u' ' + node.image().toString());
        // Each entry is full path, tag and image, so "Sample package open" is the root. Order
        // matters: the sub-packages of Requirements come before its own use case, and packages
        // left without a use case are listed all the same.
        EXPECT_EQ(nodes, (QStringList{QStringLiteral("Sample package open"),
                                      QStringLiteral("Sample\\Requirements package closed"),
                                      QStringLiteral("Sample\\Requirements\\Inner package closed"),
                                      QStringLiteral("Sample\\Requirements\\Inner\\Deep package closed"),
                                      QStringLiteral("Sample\\Requirements\\Log on use case usecase"),
                                      QStringLiteral("Sample\\Billing package closed")}))
            << load;
        // Nodes count from 1, so this is the root. Its key is the element's unique id, which lets
        // a chosen node be traced back to the model.
        ASSERT_TRUE(tree.nodeAt(1).selected());
        EXPECT_EQ(tree.nodeAt(1).key(), model->root().uniqueId());
    }
}

TEST_F(MorvaneAddinModel, CreateUseCaseRefusesTheExactNameAndSkipsOneDocumentationEvent) {
    const QString packageId = requirements->uniqueId();
    // Both modes run on the same model, one after the other, so the second round meets what the
    // first one created.
    for (const morvane::DeliveryMode mode : {morvane::DeliveryMode::AfterEachWrite, morvane::DeliveryMode::PerUndoInterval}) {
        SCOPED_TRACE(static_cast<int>(mode));
        session().setDeliveryMode(mode);
        // "Pay" is in a sub-package: refused; another letter case is another name.
        harness.answerNextMessageBox(kOk, QStringLiteral("\"Pay\""));
        // The package passed is Requirements while "Pay" lies two levels below it, so the name
        // check covers nested packages as well.
        EXPECT_FALSE(mediator().CreateUseCase(QStringLiteral("Pay"), packageId));
        // The second round needs a name of its own, since "pay" exists by then and would be
        // refused as an exact match.
        const QString name = mode == morvane::DeliveryMode::AfterEachWrite ? QStringLiteral("pay") : QStringLiteral("PAY");
        // Taken anew in each round, because nothing in this test absorbs the event and the counter
        // keeps growing.
        const int16_t before = events().m_iDontProcessTextChanged;
        vlmorvaneconduit::testing::RecordingController::calls.clear();
        const MorvaneMediator::Item made = mediator().CreateUseCase(name, packageId);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->Name(), name);
        EXPECT_EQ(made->Documentation(), context.text(976));
        EXPECT_EQ(events().m_iDontProcessTextChanged, before + 1);
        // One event for one step of the counter. If the counter rose without a matching event, a
        // later and unrelated documentation change would be absorbed in its place.
        EXPECT_EQ(vlmorvaneconduit::testing::RecordingController::calls.filter(QStringLiteral("OnModifiedModelElement 2")).size(), 1)
            << vlmorvaneconduit::testing::RecordingController::calls.join(u'\n').toStdString();
    }
    // An unknown package id fails without a message: the two boxes counted next are those of the
    // two refused "Pay" names.
    EXPECT_FALSE(mediator().CreateUseCase(QStringLiteral("New"), QStringLiteral("{no such package}")));
    EXPECT_EQ(harness.messageBoxes().shown().size(), 2);
}

// An element's first property value delivered after each write is two properties events (its
// tag-set reference, then the value); a changed value delivered per undo interval is one.
TEST_F(MorvaneAddinModel, APropertyWriteRaisesTheOwnEditFlagBeforeItsEvents) {
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    // The order of the modes matters to the expected counts: the first round creates the element's
    // first property value, and the second only changes it.
    for (const morvane::DeliveryMode mode : {morvane::DeliveryMode::AfterEachWrite, morvane::DeliveryMode::PerUndoInterval}) {
        SCOPED_TRACE(static_cast<int>(mode));
        session().setDeliveryMode(mode);
        events().m_bDontProcessPropsModElement = false;
        vlmorvaneconduit::testing::RecordingController::calls.clear();
        // The mode is part of the value, so the second round writes a real change and not the text
        // already stored.
        ASSERT_EQ(mediator().setElementPropValue(useCase, QStringLiteral("11"),
                                                 QStringLiteral("{R-%1}").arg(static_cast<int>(mode))), 0);
        EXPECT_TRUE(events().m_bDontProcessPropsModElement);
        const qsizetype delivered =
            vlmorvaneconduit::testing::RecordingController::calls.filter(QStringLiteral("OnModifiedModelElement 3")).size();
        EXPECT_EQ(delivered, mode == morvane::DeliveryMode::PerUndoInterval ? 1 : 2);
    }
}

// Names and documentation have separate counters of events to skip. Each successful write adds one
// to its own counter, and the event handler takes it off again through absorb().
TEST_F(MorvaneAddinModel, RenamesCountTheirEventsAndStopAtTheLimit) {
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    EXPECT_TRUE(mediator().SetUseCaseName(useCase, QStringLiteral("Sign on")));
    EXPECT_TRUE(mediator().SetUseCaseText(useCase, QStringLiteral("Signs on.")));
    EXPECT_EQ(logOn->name(), QStringLiteral("Sign on"));
    EXPECT_EQ(events().m_iDontProcessNameChanged, 1);
    EXPECT_EQ(events().m_iDontProcessTextChanged, 1);
    // The first call takes the counter from 1 to 0 and reports that the event was the add-in's
    // own. The second finds 0, reports false and leaves it at 0, so an event too many can't push
    // it below zero.
    EXPECT_TRUE(AddinEventController::absorb(events().m_iDontProcessNameChanged));
    EXPECT_FALSE(AddinEventController::absorb(events().m_iDontProcessNameChanged));
    EXPECT_EQ(events().m_iDontProcessNameChanged, 0);

    events().m_iDontProcessNameChanged = AddinEventController::kCounterLimit;
    harness.answerNextMessageBox(kOk);
    // At the limit the rename is refused before anything is written: the name stays "Sign on", the
    // counter doesn't go past its limit, and the user gets one message.
    EXPECT_FALSE(mediator().SetUseCaseName(useCase, QStringLiteral("Other")));
    EXPECT_EQ(logOn->name(), QStringLiteral("Sign on"));
    EXPECT_EQ(events().m_iDontProcessNameChanged, AddinEventController::kCounterLimit);
    ASSERT_EQ(harness.messageBoxes().shown().size(), 1);
    EXPECT_EQ(harness.messageBoxes().shown().front().request.title, context.text(1030));
}

TEST_F(MorvaneAddinModel, ParentPackagesAndLookups) {
    const MorvaneMediator::Item pay = itemOf(*model, *deepUseCase);
    // The direct package and a more distant ancestor both count as parents. The root package does
    // not, although Requirements lies under it, and neither does the element itself.
    EXPECT_TRUE(mediator().IsParentPackage(child(*inner, QStringLiteral("Deep")).uniqueId(), pay));
    EXPECT_TRUE(mediator().IsParentPackage(requirements->uniqueId(), pay));
    EXPECT_FALSE(mediator().IsParentPackage(model->root().uniqueId(), pay));
    EXPECT_FALSE(mediator().IsParentPackage(currentModel()->GetUniqueID(), pay));
    EXPECT_FALSE(mediator().IsParentPackage(pay->GetUniqueID(), pay));
    EXPECT_FALSE(mediator().IsParentPackage(requirements->uniqueId(), {}));

    EXPECT_EQ(mediator().getMorvaneElementByID(logOn->uniqueId())->Name(), QStringLiteral("Log on"));
    // Unknown ids give an empty result without a message, so telling the user is left to the
    // caller.
    EXPECT_FALSE(mediator().getMorvaneElementByID(QStringLiteral("{no such element}")));
    EXPECT_EQ(mediator().getPackageById(inner->uniqueId())->Name(), QStringLiteral("Inner"));
    EXPECT_FALSE(mediator().getPackageById(QStringLiteral("{none}")));
    QString name;
    EXPECT_EQ(mediator().getMorvaneModelName(name), 0);
    EXPECT_EQ(name, model->root().name());
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
}

TEST_F(MorvaneAddinModel, ModelByPath) {
    const QString path = currentModel()->getFileName();
    // The current model, in another letter case too, without opening anything.
    EXPECT_EQ(mediator().getMorvaneModelByPath(path), currentModel());
    // These checks have to come before the search further down, which changes the current model.
    EXPECT_EQ(mediator().getMorvaneModelByPath(path.toUpper()), currentModel());
    // A bare name without ".mdx": nothing searched or asked.
    EXPECT_FALSE(mediator().getMorvaneModelByPath(QStringLiteral("Other")));
    EXPECT_TRUE(harness.services().fileOpen().requests().empty());

    // Another model under a path-map variable by its file name; then a file the user picks.
    const QString elsewhere = testing_env::freshFolder(QStringLiteral("elsewhere"));
    morvane::writeModelFile(*morvane::testing::sampleModel(), elsewhere + QStringLiteral("/other.mdx"));
    setPathMap(QStringLiteral("MODELS"), elsewhere);
    // The folder in the path doesn't exist. Only the file name is used: "other.mdx" is looked for
    // in the folder that MODELS names, and the model found is opened and becomes the current one.
    const MorvaneMediator::Model other = mediator().getMorvaneModelByPath(QStringLiteral("\\\\gone\\other.mdx"));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->getFileName().endsWith(QStringLiteral("other.mdx")));
    EXPECT_EQ(currentModel()->getFileName(), other->getFileName());

    // Scripted before the call, which asks the user once no mapped folder has "missing.mdx". After
    // a cancel the result is empty.
    harness.services().fileOpen().cancel();
    EXPECT_FALSE(mediator().getMorvaneModelByPath(QStringLiteral("\\\\gone\\missing.mdx")));
    ASSERT_EQ(harness.services().fileOpen().requests().size(), 1);
    EXPECT_EQ(harness.services().fileOpen().requests().front().fileName, QStringLiteral("*.mdx"));
    EXPECT_EQ(harness.services().fileOpen().requests().front().filter, context.text(148));
    // Owned by a window of its own, raised above the environment.
    const qint32 owner = harness.services().fileOpen().requests().front().ownerHwnd;
    EXPECT_NE(owner, 0);
    EXPECT_TRUE(harness.services().stacking().requestsFor(owner).contains(
        ui::testing::StackingRequest{ui::testing::StackingRequest::Kind::TopMost, owner, 0}));

    // No application: text 735.
    MorvaneMediator bare(context);
    harness.answerNextMessageBox(kOk, context.text(735));
    // The path is a valid one, so the empty result and the message are due to the absent
    // application alone.
    EXPECT_FALSE(bare.getMorvaneModelByPath(path));
}

TEST_F(MorvaneAddinModel, LocksOnAReadOnlyUnitAndOnOneAnotherProcessHolds) {
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    // A non-empty start value, so that the check shows that the call empties the name when the
    // package isn't locked.
    QString name = QStringLiteral("x");
    EXPECT_FALSE(mediator().PackageIsLocked(name, useCase, {}));
    EXPECT_EQ(name, QString());
    EXPECT_FALSE(mediator().ModelIsLocked());

    // Copies of the sample: one another process holds, one whose unit file is read-only.
    const auto copy = [](const QString& name) {
        // Each copy gets its own folder, because the model writes unit files such as
        // Requirements.mdu beside it. In a shared folder, making one read-only would affect the
        // other copy too.
        const QString path = testing_env::freshFolder(name) + QStringLiteral("/sample.mdx");
        std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
        built->setProfiles({mc::testing::shippedProfile()});
        morvane::writeModelFile(*built, path);
        return path;
    };
    const QString held = copy(QStringLiteral("held"));
    testing_env::PeerProcess holder(QStringLiteral(VL_MORVANE_HOLD_MODEL), {held}, QString());
    // Waits until the other process reports the file open. Reopening it earlier could win the
    // race, and the model would then be writable here.
    ASSERT_EQ(holder.line(), QStringLiteral("open"));
    reopen(held);
    // Open read-only here: the model itself and what its own file stores cannot be modified.
    EXPECT_TRUE(mediator().ModelIsLocked());
    EXPECT_FALSE(itemOf(*model, *invoice)->IsModfiable());
    // Items are looked up again after each reopen; useCase above was taken from the model that was
    // open before.
    EXPECT_TRUE(mediator().PackageIsLocked(name, itemOf(*model, *logOn), {}));
    EXPECT_EQ(name, QStringLiteral("Requirements"));
    select(requirements);
    // With neither item given, the selected package is the one examined.
    EXPECT_TRUE(mediator().PackageIsLocked(name, {}, {}));

    const QString readOnly = copy(QStringLiteral("readonly"));
    // Done before the reopen, so that the model is loaded with the unit already read-only.
    ASSERT_EQ(win::setFileReadOnly(QFileInfo(readOnly).dir().filePath(QStringLiteral("Requirements.mdu")), true),
              win::ReadOnlyChange::Done);
    reopen(readOnly);
    EXPECT_FALSE(mediator().ModelIsLocked());  // a read-only unit, not the model's own file
    EXPECT_TRUE(mediator().PackageIsLocked(name, {}, itemOf(*model, *actor)));
    EXPECT_EQ(name, QStringLiteral("Requirements"));
    name = QStringLiteral("x");
    // The class lies outside the read-only unit, so it isn't locked, and the name left by the
    // previous call is emptied.
    EXPECT_FALSE(mediator().PackageIsLocked(name, {}, itemOf(*model, *invoice)));
    EXPECT_EQ(name, QString());
}

TEST_F(MorvaneAddinModel, RedrawOfTheMainWindow) {
    QWidget window;
    const qint32 handle = ui::WindowHandles::handleOf(&window);
    shell->setMainWindow(handle);
    // The mediator has to find the window through this application handle. Checking it first keeps
    // a failed registration from looking like a failed redraw switch.
    ASSERT_EQ(mc::ModProxy::GetApplication()->getShellWindowHandle(), handle);
    // The two calls belong together: redraw stays off until EnableShell, so a caller that leaves
    // early in between would keep the main window from repainting.
    mediator().DisableShell();
    EXPECT_FALSE(ui::isRedrawOn(handle));
    mediator().EnableShell();
    EXPECT_TRUE(ui::isRedrawOn(handle));
}

}  // namespace
}  // namespace morvaneaddin
