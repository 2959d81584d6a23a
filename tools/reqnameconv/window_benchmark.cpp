// The names of one requirement type (SQLite, 2,500 and 10,000 requirements) taken from a text
// attribute through the wizard as a user runs it: the project chosen in the file dialog, the
// attribute chosen, Next to the confirmation and Next for the run, its progress bar and running
// count shown for every requirement; beside the same conversion run without the window.

#include "conversionrun.h"
#include "frmwizard.h"
#include "opendatabase.h"

#include "repository/database/database.h"
#include "repository/generalservices/files.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "testing/ratiobenchmark.h"
#include "ui/combobox.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"

#include <benchmark/benchmark.h>

namespace reqnameconv {
namespace {

const QString kType = QStringLiteral("SR");
const QString kAttribute = QStringLiteral("Source name");
constexpr int kNext = 3;

class Generated {
public:
    explicit Generated(int requirements)
        : sample(repository::Engine::SQLite, repository::testing::scaleForRequirements(kType, requirements)) {
        typeKey = sample.main().requirementTypes.value(kType);
        typeName = sample.mainDatabase().scalar(QStringLiteral("SELECT NAME FROM VLREQUIREMENTTYPES WHERE ID = ?"), {typeKey}).toString();
        attributeKey = repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), kAttribute, {kType});
        this->requirements = sample.mainDatabase()
                                 .scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ?"), {typeKey})
                                 .toInt();
        sample.mainDatabase().run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) "
                                                 "SELECT ID, ?, 'Name ' || ID FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ?"),
                                  {attributeKey, typeKey});
        const repository::Files files;
        connection = files.buildConnectionString(com::Variant(files.retrieveVlsFile(sample.mainPath())), kTableMarker);
    }

    // Each round starts from empty names, which take the values without a question.
    void resetNames() {
        sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = '' WHERE REQUIREMENTTYPEID = ?"), {typeKey});
    }

    int32_t convertWithoutWindow() {
        resetNames();
        ConversionObserver observer;
        observer.ask = [](const QString&, const QString&, const QString&) { return NameAnswer::YesToAll; };
        observer.versionReason = [](const QString& label) { return QStringLiteral("Name taken from the attribute ") + label; };
        return convertNames({sample.mainPath(), connection, QStringLiteral("admin"), QString()},
                            {{typeKey, kType, attributeKey, kAttribute}}, observer)
            .updated;
    }

    // The wizard from its first step to the end of the run; the names converted, -1 when a step refused.
    int32_t convertThroughWindow() {
        resetNames();
        frmWizard window;
        window.showModeless();
        const auto next = [&] { harness.click(window, QStringLiteral("cmdNav(%1)").arg(kNext)); };
        next();
        harness.services().fileOpen().answer(sample.mainPath());
        harness.click(window, QStringLiteral("cmdChooseProject"));
        next();
        if (window.currentStep() != frmWizard::kAttributes)
            return -1;
        for (int row = 1; row <= window.reqTypeRows(); ++row)
            if (window.control<ui::TextBox>(QStringLiteral("txtReqType"), row)->text() == typeName)
                harness.choose(window, QStringLiteral("cboAttributes(%1)").arg(row), kAttribute);
        next();
        if (window.currentStep() != frmWizard::kConfirm)
            return -1;
        next();
        if (window.currentStep() != frmWizard::kStatus)
            return -1;
        return window.updated();
    }

    ui::testing::Harness harness;
    repository::testing::SampleModel sample;
    int32_t typeKey = 0;
    QString typeName;
    int32_t attributeKey = 0;
    int32_t requirements = 0;
    QString connection;
};

void NamesThroughTheWizard(benchmark::State& state) {
    Generated generated(int(state.range(0)));
    int32_t throughWindow = 0;
    int32_t withoutWindow = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1, [&] { throughWindow = generated.convertThroughWindow(); },
        [&] { withoutWindow = generated.convertWithoutWindow(); }, vl::benchmarking::Timing::Wall);
    state.counters["requirements"] = double(generated.requirements);
    if (throughWindow != generated.requirements || withoutWindow != generated.requirements)
        state.SkipWithError(QStringLiteral("not every name was converted: %1 through the window, %2 without it, of %3")
                                .arg(throughWindow).arg(withoutWindow).arg(generated.requirements).toStdString().c_str());
}
BENCHMARK(NamesThroughTheWizard)->Arg(2500)->Arg(10000)->Iterations(5)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace reqnameconv
