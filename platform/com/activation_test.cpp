// Registration with the regsvr program and creation by programmatic
// identifier of a component library this test does not link.

#include "com/activation.h"
#include "com/callermistakes.h"
#include "com/dispatch.h"
#include "com/module.h"
#include "com/registration.h"
#include "win/testing/damagedhive.h"

#include <QProcess>

#include <gmock/gmock.h>

namespace com {
namespace {

const QString kRegsvr = QStringLiteral(VL_REGSVR_PATH);
const QString kComponent = QStringLiteral(VL_TEST_COMPONENT_PATH);
// Must equal the class id the component library registers; the registration test compares the two.
constexpr Guid kClsidCalculator = Guid::literal("{6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C001}");

struct ProcessResult {
    int exitCode;
    QString out;
    QString err;
};

// Runs regsvr as a separate process and collects its output. A run that hangs or crashes gives -1,
// which no test expects as an exit code. After 30 seconds the process is killed and then waited
// for, so that it is not still running when the QProcess is destroyed.
ProcessResult regsvr(const QStringList& args) {
    QProcess process;
    process.start(kRegsvr, args);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return {-1, QString(), QStringLiteral("regsvr did not finish")};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Gives 0 when nothing was raised, so a check for a number also fails when the call succeeds.
// Exceptions other than Error pass through.
int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// Registers the component library before each test and unregisters it after. regsvr does this in
// its own process, so the tests also rely on this process seeing registry changes made by another.
class Activation : public testing::Test {
protected:
    void SetUp() override {
        const ProcessResult run = regsvr({kComponent});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // The result is ignored, because a test may have unregistered the component already.
    void TearDown() override { regsvr({QStringLiteral("-u"), kComponent}); }
};

TEST_F(Activation, CreatesARegisteredComponentAndCallsItLateBound) {
    Ptr<Dispatchable> calculator = createObject(u"VlComTest.Calculator");
    ASSERT_TRUE(calculator);
    EXPECT_EQ(calculator->typeName(), QStringLiteral("Calculator"));
    // Written "add" here and "Add" further down: member names are matched without regard to case.
    EXPECT_EQ(callMethod(*calculator, "add", 2, 40).toLong(), 42);

    // By reference: the changed values come back to the caller's variables.
    Variant value(int32_t(10));
    // 10 plus the given step of 5 makes 15 in the caller's own variable. The return value is false
    // here and true below, where the step is left out and 15 grows by 1 to 16.
    EXPECT_EQ(callMethod(*calculator, "Increment", Variant::byRef(value), 5), Variant(false));
    EXPECT_EQ(value, Variant(int32_t(15)));
    // One value is a string and the other a double, so the swap shows that a by-reference Variant
    // can come back with another type.
    Variant left(QStringLiteral("left")), right(2.5);
    callMethod(*calculator, "Swap", Variant::byRef(left), Variant::byRef(right));
    EXPECT_EQ(left, Variant(2.5));
    EXPECT_EQ(right, Variant(QStringLiteral("left")));

    // Omitted optional arguments: the callee sees the missing marker.
    EXPECT_EQ(callMethod(*calculator, "Increment", Variant::byRef(value)), Variant(true));
    EXPECT_EQ(value.toLong(), 16);
    EXPECT_EQ(callMethod(*calculator, "Describe").toString(), QStringLiteral("missing"));
    // Passing the missing marker explicitly must look the same to the callee as leaving the
    // argument out.
    EXPECT_EQ(callMethod(*calculator, "Describe", Variant::missing()).toString(), QStringLiteral("missing"));
    EXPECT_EQ(callMethod(*calculator, "Describe", 7).toString(), QStringLiteral("7"));

    // Properties, the default member, objects as values.
    letProperty(*calculator, "Caption", QStringLiteral("Sums"));
    // Converting an object to text reads its default member, which for this class is the caption
    // set just before.
    EXPECT_EQ(Variant(calculator).toString(), QStringLiteral("Sums"));
    // The object now holds a reference to itself and would never be released unless the property
    // is cleared.
    setProperty(*calculator, "Owner", calculator);
    EXPECT_TRUE(getProperty(*calculator, "Owner").toObject() == calculator);
    setProperty(*calculator, "Owner", nullptr);  // breaks the cycle

    {
        // Announces that a call to a member that does not exist is expected. Error 438 is still
        // raised, and the scope counts it as one excused mistake.
        ProbingScope probing(QStringLiteral("Subtract"));
        EXPECT_EQ(errorOf([&] { callMethod(*calculator, "Subtract", 1, 2); }), 438);
        EXPECT_EQ(probing.excused(), 1);
    }
    {
        // Add does exist; the mistake is its argument count, error 450, so the scope is opened for
        // any mistake and not just for an unknown member.
        ProbingScope probing(QStringLiteral("Add"), ProbingScope::Excused::AnyMistake);
        EXPECT_EQ(errorOf([&] { callMethod(*calculator, "Add", 1); }), 450);
        EXPECT_EQ(probing.excused(), 1);
    }
    // The argument count is right but "two" is not a number, which gives a type mismatch, 13. No
    // probing scope is open for this call.
    EXPECT_EQ(errorOf([&] { callMethod(*calculator, "Add", 1, QStringLiteral("two")); }), 13);
}

// The component raises the very error it is handed, so number, source and description can be
// compared after crossing the library boundary and the late-bound call.
TEST_F(Activation, ErrorsOfTheComponentReachTheCallerUnchanged) {
    Ptr<Dispatchable> calculator = createObject(u"VlComTest.Calculator");
    try {
        callMethod(*calculator, "Fail", objectError(513), QStringLiteral("VlComTest.Calculator.Fail"),
                   QStringLiteral("The calculator refused"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), objectError(513));
        EXPECT_EQ(e.source(), QStringLiteral("VlComTest.Calculator.Fail"));
        EXPECT_EQ(e.description(), QStringLiteral("The calculator refused"));
    }
}

TEST_F(Activation, TheFactoryRefusesAggregation) {
    Ptr<ClassFactory> factory = getClassObject(kClsidCalculator);
    ASSERT_TRUE(factory);
    EXPECT_TRUE(factory->createInstance());
    Ptr<Unknown> outer(createObject(u"VlComTest.Calculator"));
    // Passing an outer object asks for aggregation. The same factory made an object without one
    // just before, so the refusal comes from that argument alone.
    EXPECT_EQ(errorOf([&] { factory->createInstance(outer); }), CLASS_E_NOAGGREGATION);
    EXPECT_TRUE(createObject(kClsidCalculator));
}

TEST_F(Activation, RegistrationIsListedAndUnregisteringMakesCreationFail) {
    // The lookup ignores case, while the registration it returns carries the ProgID as it was
    // registered.
    const auto registration = findClassRegistration(u"vlcomtest.calculator");
    ASSERT_TRUE(registration.has_value());
    EXPECT_EQ(registration->clsid, kClsidCalculator);
    EXPECT_EQ(registration->progId, QStringLiteral("VlComTest.Calculator"));
    EXPECT_TRUE(registration->inprocServer.endsWith(QStringLiteral("/VlComTestComponent.so")));
    EXPECT_EQ(clsidFromProgId(u"VlComTest.Calculator"), kClsidCalculator);

    const ProcessResult list = regsvr({QStringLiteral("-l")});
    EXPECT_EQ(list.exitCode, 0);
    // regsvr lists a class as its ProgID, a tab and the class id.
    EXPECT_THAT(list.out.toStdString(), testing::HasSubstr("VlComTest.Calculator\t" +
                                                           kClsidCalculator.toString().toStdString()));

    const ProcessResult unregister = regsvr({QStringLiteral("-u"), kComponent});
    ASSERT_EQ(unregister.exitCode, 0) << unregister.err.toStdString();
    // Removed by the other process, the class must be gone from this one's view at once.
    EXPECT_FALSE(findClassRegistration(u"VlComTest.Calculator").has_value());
    try {
        createObject(u"VlComTest.Calculator");
        FAIL() << "created an unregistered class";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 429);
        EXPECT_EQ(e.description(), QStringLiteral("ActiveX component can't create object"));
    }
    // Creation by class id takes another overload with its own lookup, so it is checked
    // separately.
    EXPECT_EQ(errorOf([] { createObject(kClsidCalculator); }), 429);
    EXPECT_THAT(regsvr({QStringLiteral("-l")}).out.toStdString(), testing::Not(testing::HasSubstr("VlComTest")));
}

TEST_F(Activation, ClassesWhoseServerCannotBeReachedFailWith429) {
    // The address of a function finds the library that contains it. That gives a file which exists
    // and loads but has no component entry points.
    const QString notAComponent = module::libraryPath(reinterpret_cast<const void*>(&standardErrorText));
    // One registration that cannot lead to an object. A case with an empty inproc goes to the
    // local-server activator.
    struct Case {
        const char* progId;
        QString inproc;
        QString local;
    } cases[] = {{"VlComTest.MissingLibrary", QStringLiteral("/nonexistent/Missing.so"), QString()},
                 {"VlComTest.RelativeLibrary", QStringLiteral("Relative.so"), QString()},
                 {"VlComTest.NotAComponent", notAComponent, QString()},
                 {"VlComTest.WrongClass", kComponent, QString()},
                 {"VlComTest.LocalServer", QString(), QStringLiteral("/usr/bin/some-server -Embedding")}};
    for (const Case& c : cases) {
        ClassRegistration r;
        r.progId = QString::fromLatin1(c.progId);
        // A new class id for each case. For WrongClass this means that the real component library
        // loads but is asked for a class it does not make.
        r.clsid = Guid::create();
        r.inprocServer = c.inproc;
        r.localServer = c.local;
        writeClassRegistration(r);
        EXPECT_EQ(errorOf([&] { createObject(r.progId); }), 429) << c.progId;
    }
    EXPECT_EQ(errorOf([] { createObject(u""); }), 429);
    // A backslash separates registry keys, so such a name must end as an unknown class and not as
    // a path into the registry.
    EXPECT_EQ(errorOf([] { createObject(u"No\\Such"); }), 429);

    // The extension point for local servers.
    setLocalServerActivator([](const ClassRegistration& r) -> Ptr<Dispatchable> {
        return r.localServer.startsWith(QStringLiteral("/usr/bin/some-server")) ? createObject(u"VlComTest.Calculator")
                                                                                 : nullptr;
    });
    EXPECT_TRUE(createObject(u"VlComTest.LocalServer"));
    // Installing null removes the activator altogether, and the class that could just be created
    // fails again.
    setLocalServerActivator(nullptr);
    EXPECT_EQ(errorOf([] { createObject(u"VlComTest.LocalServer"); }), 429);
}

// The exit codes tell the causes apart: 2 for bad arguments, 1 for a file that is missing or
// cannot be loaded as a library, and 3 for a library that loads but is no component.
TEST(Regsvr, ReportsBadArgumentsAndLibrariesWithExitCodes) {
    EXPECT_EQ(regsvr({}).exitCode, 2);
    EXPECT_EQ(regsvr({QStringLiteral("-x"), QStringLiteral("y"), QStringLiteral("z")}).exitCode, 2);
    const ProcessResult missing = regsvr({QStringLiteral("/nonexistent/Thing.so")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err.toStdString(), testing::HasSubstr("no such file"));
    const QString notAComponent = module::libraryPath(reinterpret_cast<const void*>(&standardErrorText));
    const ProcessResult plain = regsvr({notAComponent});
    EXPECT_EQ(plain.exitCode, 3);
    EXPECT_THAT(plain.err.toStdString(), testing::HasSubstr("is not a component library"));
    EXPECT_EQ(regsvr({kRegsvr}).exitCode, 1);  // a program, not a library
}

// A damaged machine hive: programs and regsvr say which file is damaged instead of "not
// registered" (429) or "Unknown Error", regsvr fails, and the file stays as it was.
TEST(DamagedRegistry, ProgramsAndRegsvrNameTheFileAndLeaveItAsItWas) {
    // Every kind of damage must lead to the same error number, with a text that comes from the
    // hive in question.
    for (const win::testing::HiveDamage damage : win::testing::kHiveDamages) {
        SCOPED_TRACE(win::testing::damageName(damage));
        const win::testing::DamagedMachineHive hive(damage);
        try {
            createObject(u"VlComTest.Calculator");
            ADD_FAILURE() << "created an object from a damaged registry";
        } catch (const Error& e) {
            // The literal does not fit a signed 32-bit integer, so the cast turns it into the
            // negative number that Error carries.
            EXPECT_EQ(e.number(), int32_t(0x800703F7));
            EXPECT_EQ(e.description(), hive.errorText());
        }
        // Registering, unregistering and listing all need the registry, so each must fail with
        // exit code 4 and pass on the same text.
        for (const QStringList& args : {QStringList{kComponent}, QStringList{QStringLiteral("-u"), kComponent}, QStringList{QStringLiteral("-l")}}) {
            const ProcessResult run = regsvr(args);
            EXPECT_EQ(run.exitCode, 4) << args.join(u' ').toStdString();
            EXPECT_THAT(run.err.toStdString(), testing::HasSubstr(hive.errorText().toStdString()));
        }
        // Checked after the register and unregister attempts, which would have written to the file
        // had they gone ahead.
        EXPECT_TRUE(hive.unchanged());
    }
}

}  // namespace
}  // namespace com
