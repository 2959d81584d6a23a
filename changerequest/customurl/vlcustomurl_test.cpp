// The URL link type through the model's custom-type protocol on a URL attribute of the sample
// project: what reaches the desktop opener (a recording stand-in first on the search path),
// what is refused, and the fixed answers of the class.
#include "urlopener.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "repository/database/database.h"
#include "repository/model/attrvalue.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/testdatabases.h"
#include "testing/recordingopener.h"
#include "testing/regsvr.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vlcustomurl {
namespace {

using repository::Engine;

const QString kLabel = QStringLiteral("Web Page");

// Each test gets a fresh sample project on the engine of its parameter, with a text attribute
// bound to the URL link type and the value of that attribute on requirement FEAT1.
class URLLinkOnTheSample : public ::testing::TestWithParam<Engine> {
protected:
    // The library must be registered before the tests run, because the type is found by its
    // ProgID.
    static void SetUpTestSuite() { ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_VLCUSTOMURL)}), 0); }
    URLLinkOnTheSample() {
        const int32_t key = repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), kLabel, {QStringLiteral("FEAT")});
        // The text attribute is bound to the type in the database before sample.open(), so that
        // the project is opened on the finished definition.
        sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDS SET FIELDPROPERTIES = ? WHERE ID = ?"),
                                  {QStringLiteral("ProgID=VlCustomType.URLLink;Name=URL Link"), key});
        project = sample.open();
        value = project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1)->attrValue(kLabel, 4);
    }

    // Declared first so that the recording opener is in place before the sample is built and goes
    // away last, as members are destroyed in reverse order.
    testing_env::RecordingOpener opener;
    repository::testing::SampleModel sample{GetParam()};
    com::Ptr<repository::Project> project;
    com::Ptr<repository::AttrValue> value;
};

TEST_P(URLLinkOnTheSample, OnlyWebAndMailLinksReachTheOpenerAsOneArgument) {
    struct Case {
        const char* text;
        const char* opened;  // the one argument; nullptr: refused with the message
    };
    // The accepted cases show the encoding: scheme and host come out in lower case and blanks as
    // %20, while "$(" and ";" pass unchanged because no shell reads them. They stand before the
    // refused ones, which the check after the loop needs.
    const Case cases[] = {
        {"http://example.org/a?b=1&c=2", "http://example.org/a?b=1&c=2"},
        {"HTTPS://Example.org/path with blank", "https://example.org/path%20with%20blank"},
        {"ftp://files.example.org/pub/x.txt", "ftp://files.example.org/pub/x.txt"},
        {"mailto:ann@example.org", "mailto:ann@example.org"},
        {"https://example.org/$(touch x);rm -rf ~", "https://example.org/$(touch%20x);rm%20-rf%20~"},
        {"file:///etc/passwd", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"notepad", nullptr},
        {"--help", nullptr},
        {"javascript:alert(1)", nullptr},
        {"http://", nullptr},
        {"mailto:", nullptr},
        {"smb://server/share", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        if (c.opened) {
            EXPECT_EQ(repository::testing::errorOf([&] { EXPECT_EQ(value->getCustomValue(0, 0, 0, text), 0); }), 0);
            // The record is "1" and then the URL, so a link split at its blanks would not match.
            EXPECT_EQ(opener.waitForCall(), (QStringList{QStringLiteral("1"), QString::fromUtf8(c.opened)}));
        } else {
            // The model turns the type's result 4 into a com::Error that carries the message, so a
            // normal return is a failure.
            try {
                value->getCustomValue(0, 0, 0, text);
                ADD_FAILURE() << "not refused";
            } catch (const com::Error& e) {
                EXPECT_EQ(e.description(), QStringLiteral("Only http, https, ftp and mailto links can be opened."));
            }
        }
        EXPECT_EQ(value->text(), QString());  // the value is never changed
    }
    // Relies on waitForCall leaving no log of the accepted links behind; a refused link that was
    // opened after all would create one.
    EXPECT_FALSE(QFile::exists(opener.log()));  // nothing refused was opened
}

TEST_P(URLLinkOnTheSample, AnEmptyValueOpensNothingAndAMissingOpenerIsAnError) {
    // Calls the type directly, without the model, so that the result number and the by-reference
    // arguments can be seen.
    const com::Ptr<com::Dispatchable> plugin = com::createObject(u"VlCustomType.URLLink");
    com::Variant returned{QString()};
    // Starts with a marker text, to show that an empty value leaves the message alone.
    com::Variant error(QStringLiteral("untouched"));
    EXPECT_EQ(com::callMethod(*plugin, u"GetValue", com::Variant(value), 0, 0, 0, 0, com::Variant(), com::Variant::byRef(returned),
                              com::Variant::byRef(error))
                  .toLong(),
              0);
    EXPECT_EQ(error.toString(), QStringLiteral("untouched"));

    const QByteArray path = qgetenv("PATH");
    // With no xdg-open on the search path, findExecutable gives an empty text, openUrl returns
    // false and getValue answers 4.
    qputenv("PATH", "/nonexistent");
    returned = com::Variant(QStringLiteral("https://example.org"));
    const int32_t result = com::callMethod(*plugin, u"GetValue", com::Variant(value), 0, 0, 0, 0, com::Variant(),
                                           com::Variant::byRef(returned), com::Variant::byRef(error))
                               .toLong();
    // Restored before the checks, since the environment belongs to the whole process.
    qputenv("PATH", path);
    EXPECT_EQ(result, 4);
    EXPECT_EQ(error.toString(), QStringLiteral("An error has occurred."));
    EXPECT_EQ(returned.toString(), QStringLiteral("https://example.org"));
}

TEST_P(URLLinkOnTheSample, TheClassAnswersItsFixedValues) {
    const com::Ptr<com::Dispatchable> plugin = com::createObject(u"VlCustomType.URLLink");
    struct Case {
        const char16_t* member;
        com::Variant answer;
    };
    const Case cases[] = {
        {u"ClassName", com::Variant(QStringLiteral("VlCustomType.URLLink"))},
        {u"ClassVersion", com::Variant(QStringLiteral("5.00.0101"))},
        {u"ClassDescription", com::Variant(QStringLiteral("Opens the URL in a browser"))},
        {u"ClassID", com::Variant(int32_t(104))},
        {u"ClassFilename", com::Variant(QStringLiteral("VlCustomURL.dll"))},
        {u"ClassPath", com::Variant(QString())},
        {u"Name", com::Variant(QStringLiteral("URL Link"))},
        {u"Datatype", com::Variant(int32_t(1))},
        {u"IsValidationRequired", com::Variant(false)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(com::getProperty(*plugin, QStringView(c.member)), c.answer) << QStringView(c.member).toString().toStdString();
    // Even a file URL passes validation; schemes are judged only when the link is opened.
    for (const QString& proposed : {QString(), QStringLiteral("file:///etc/passwd"), QStringLiteral("http://example.org")}) {
        com::Variant error{QString()};
        EXPECT_EQ(com::callMethod(*plugin, u"ValidateValue", com::Variant(value), 0, 0, 0, 0, com::Variant(), proposed,
                                  com::Variant::byRef(error))
                      .toLong(),
                  0);
    }
    // Neither call has a result to check; an error raised by one would fail the test.
    com::callMethod(*plugin, u"Notify", com::Variant(value), 1);
    com::callMethod(*plugin, u"Unload");
}

// Runs each test once per engine, six runs from three tests, with the engine's label in the test
// name.
INSTANTIATE_TEST_SUITE_P(, URLLinkOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlcustomurl
