/*
 * Replaces the requirement picker and the dialog broker with scripted classes that show no window.
 * A test queues answers, the broker's Init creates the picker by its programmatic identifier, and
 * Show takes the next answer and exposes its keys through RequirementKeys. Both classes and the
 * static methods share one script object, since the instances are made by class factories and the
 * test does not hold them. The answer must be queued before Show runs.
 */
#include "testpicker.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "com/safearray.h"

#include <deque>

namespace vldiscussiongui::testing {

namespace {

struct PickerScript {
    // Answers in the order they are used up, one per Show. An entry without a value means cancel.
    std::deque<std::optional<std::vector<int32_t>>> answers;
    QString caption;
    int32_t multiselect = 0;
    int shown = 0;
    std::vector<TestBroker::Call> calls;
};

PickerScript& script() {
    static PickerScript s;
    return s;
}

constexpr com::Guid kClsidTestPicker = com::Guid::literal("{0E6F3A2B-7C41-4D8E-9B52-6A1C3D4E5F01}");
constexpr com::Guid kClsidTestBroker = com::Guid::literal("{0E6F3A2B-7C41-4D8E-9B52-6A1C3D4E5F02}");

}  // namespace

void TestReqBrowser::answerNext(std::vector<int32_t> keys) { script().answers.emplace_back(std::move(keys)); }
void TestReqBrowser::cancelNext() { script().answers.emplace_back(std::nullopt); }
// Assigning a new script also clears the broker's recorded calls, which live in the same object.
void TestReqBrowser::reset() { script() = PickerScript(); }
QString TestReqBrowser::lastCaption() { return script().caption; }
int32_t TestReqBrowser::lastMultiselect() { return script().multiselect; }
int TestReqBrowser::showCount() { return script().shown; }

void TestReqBrowser::setMultiselect(int32_t value) { script().multiselect = value; }

// Stored twice: the instance answers the Caption property, while the script keeps the value for
// the test after the picker is gone.
void TestReqBrowser::setCaption(const QString& caption) {
    m_caption = caption;
    script().caption = caption;
}

void TestReqBrowser::show(const com::Variant&) {
    PickerScript& s = script();
    // Counted before the queue is checked, so a picker shown without a queued answer is counted
    // too.
    ++s.shown;
    if (s.answers.empty())
        throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("TestReqBrowser.Show"),
                         QStringLiteral("The test queued no answer for the requirement picker."));
    // Must be a copy, because pop_front destroys the element.
    const std::optional<std::vector<int32_t>> answer = s.answers.front();
    s.answers.pop_front();
    // An empty key list acts like a cancel: RequirementKeys stays the default Variant, and no
    // array with an upper bound of -1 is built.
    if (!answer || answer->empty())
        return;
    // Two dimensions, zero based, with a single column. The keys {5, 9} give rows 0 to 1 with 5 at
    // (0, 0) and 9 at (1, 0).
    com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, int32_t(answer->size()) - 1}, com::Bounds{0, 0}});
    for (size_t i = 0; i < answer->size(); ++i)
        keys.at(int32_t(i), 0) = com::Variant((*answer)[i]);
    m_keys = com::Variant(std::move(keys));
}

const com::DispatchTable& TestReqBrowser::dispatchTable() {
    // These names are the ones late-bound callers use. Multiselect can be set but not read here;
    // tests read it through lastMultiselect.
    static const auto table = com::DispatchTable::of<TestReqBrowser>(QStringLiteral("ReqBrowser"))
        .let("Multiselect", &TestReqBrowser::setMultiselect)
        .get("Caption", &TestReqBrowser::caption)
        .let("Caption", &TestReqBrowser::setCaption)
        .method("Show", &TestReqBrowser::show)
        .get("RequirementKeys", &TestReqBrowser::requirementKeys);
    return table;
}

const std::vector<TestBroker::Call>& TestBroker::calls() { return script().calls; }

com::Ptr<com::Dispatchable> TestBroker::init(com::Variant&, com::Variant& lookupValue, int32_t& lookupType, int32_t& displayMode,
                                             int32_t& displayType, com::Variant&) {
    // Recorded before the lookup is examined, so requests that get null are logged as well.
    script().calls.push_back({lookupValue.toString(), lookupType, displayMode, displayType});
    if (lookupType == 1 && lookupValue.toString().toUpper() == u"VLREQUIREMENTGUI.REQBROWSER")
        return com::createObject(u"VlRequirementGUI.ReqBrowser");
    return {};
}

const com::DispatchTable& TestBroker::dispatchTable() {
    static const auto table = com::DispatchTable::of<TestBroker>(QStringLiteral("GUIService")).method("Init", &TestBroker::init);
    return table;
}

void registerTestPicker() {
    // Both classes are registered together by the first call; the static keeps later calls from
    // repeating it.
    static const bool registered = [] {
        com::registerClassObject(kClsidTestPicker, QStringLiteral("VlRequirementGUI.ReqBrowser"), com::makeClassFactory<TestReqBrowser>());
        com::registerClassObject(kClsidTestBroker, QStringLiteral("VlGUIServices.GUIService"), com::makeClassFactory<TestBroker>());
        return true;
    }();
    (void)registered;
}

}  // namespace vldiscussiongui::testing
