// The step flow, the log-file name, the file-name helpers, the action texts and the setup
// information's URL rules.
#include "plexorsetupinfo.h"
#include "wizardflow.h"
#include "wizardmodule.h"

#include "testing/testmodule.h"

#include <gtest/gtest.h>

namespace setupwizard {
namespace {

using S = Step;
using T = SetupType;

TEST(WizardFlow, NextAndBackPerSetupTypeWithAndWithoutTheUrlStep) {
    const struct {
        Step step;
        FlowState state;
        std::optional<Step> next, back;
    } cases[] = {
        {S::Welcome, {T::None, true, false}, S::WebUrls, std::nullopt},
        {S::Welcome, {T::None, false, false}, S::ChooseSetup, std::nullopt},
        {S::WebUrls, {T::None, true, false}, S::ChooseSetup, S::Welcome},
        {S::ChooseSetup, {T::OutOfBox, true, false}, S::Review, S::WebUrls},
        {S::ChooseSetup, {T::Custom, false, false}, S::ConfigureAssociations, S::Welcome},
        {S::ChooseSetup, {T::IntegrationStatus, false, false}, S::IntegrationStatus, S::Welcome},
        {S::IntegrationStatus, {T::IntegrationStatus, false, false}, std::nullopt, S::ChooseSetup},
        {S::ConfigureAssociations, {T::Custom, true, false}, S::Review, S::ChooseSetup},
        {S::Review, {T::OutOfBox, false, true}, S::Results, S::ChooseSetup},
        {S::Review, {T::Custom, false, true}, S::Results, S::ConfigureAssociations},
        {S::Review, {T::Custom, true, false}, std::nullopt, S::ConfigureAssociations},
        {S::Results, {T::Custom, false, true}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.step) << " type " << int(c.state.setupType) << " urls " << c.state.showUrlPage);
        EXPECT_EQ(nextStep(c.step, c.state), c.next);
        EXPECT_EQ(previousStep(c.step, c.state), c.back);
    }
    EXPECT_EQ(helpTopic(S::ConfigureAssociations), QStringLiteral("com.kordan.veltra.help/dvi/r_dvi_wiz_config_assoc.html"));
}

TEST(WizardFlow, LogFileNamesAndExtensions) {
    const QDateTime when(QDate(2026, 12, 19), QTime(14, 30, 5));
    const struct {
        QString path, extension, withoutExtension, logFile;
    } cases[] = {
        {QStringLiteral("/srv/Admin/Sales.adm"), QStringLiteral("adm"), QStringLiteral("/srv/Admin/Sales"),
         QStringLiteral("/srv/Admin/Sales.261219.143005.dvisetup.log")},
        {QStringLiteral(" /srv/Admin.dir/Sales "), QString(), QStringLiteral("/srv/Admin.dir/Sales"),
         QStringLiteral("/srv/Admin.dir/Sales.261219.143005.dvisetup.log")},
        {QStringLiteral("C:\\Admin.dir\\Sales"), QString(), QStringLiteral("C:\\Admin.dir\\Sales"),
         QStringLiteral("C:\\Admin.dir\\Sales.261219.143005.dvisetup.log")},
        {QStringLiteral("a.b.c"), QStringLiteral("c"), QStringLiteral("a.b"), QStringLiteral("a.b.261219.143005.dvisetup.log")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getFileExtension(c.path), c.extension) << c.path.toStdString();
        EXPECT_EQ(removeFileExtension(c.path), c.withoutExtension) << c.path.toStdString();
        EXPECT_EQ(getLogFileName(c.path, when), c.logFile) << c.path.toStdString();
    }
}

TEST(WizardFlow, UrlsAreKeptNormalised) {
    const struct {
        QString given, dunmore, dvweb;
    } cases[] = {
        {QStringLiteral("http://host/"), QStringLiteral("http://host/Dunmore"), QStringLiteral("http://host/dvweb")},
        {QStringLiteral("http://host"), QStringLiteral("http://host/Dunmore"), QStringLiteral("http://host/dvweb")},
        {QStringLiteral("http://host/DUNMORE/main"), QStringLiteral("http://host/DUNMORE/main"),
         QStringLiteral("http://host/DUNMORE/main/dvweb")},
        {QStringLiteral("http://host/DVWEB/login/dvweb/x"), QStringLiteral("http://host/DVWEB/login/dvweb/x/Dunmore"),
         QStringLiteral("http://host/DVWEB/login/dvweb")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        PlexorSetupInfo info;
        info.setDunmoreURL(c.given);
        info.setDVWebURL(c.given);
        EXPECT_EQ(info.dunmoreURL(), c.dunmore) << c.given.toStdString();
        EXPECT_EQ(info.dvWebURL(), c.dvweb) << c.given.toStdString();
    }
    PlexorSetupInfo info;
    EXPECT_EQ(info.setupType(), T::None);
    info.setSetupType(1);
    EXPECT_EQ(info.setupType(), T::Custom);
    info.setSetupType(3);
    EXPECT_EQ(info.setupType(), T::None);
}

TEST(WizardFlow, ActionTexts) {
    qunsetenv("VL_RESOURCE_ECHO");
    common::testing::registerComponents();
    for (int32_t type = 0; type <= 6; ++type)
        EXPECT_EQ(actionTypeText(type), text(type >= 1 && type <= 5 ? 12040 + type : 12040)) << type;
    EXPECT_EQ(actionStatusText(3), text(12033));
    EXPECT_EQ(actionStatusText(9), text(12030));
    for (const int32_t type : {1, 2, 3, 5})
        EXPECT_EQ(actionTypeFromText(actionTypeText(type).toUpper()), type);
    EXPECT_EQ(actionTypeFromText(actionTypeText(4)), 0);
    EXPECT_EQ(actionTypeFromText(QStringLiteral("nonsense")), 0);
}

}  // namespace
}  // namespace setupwizard
