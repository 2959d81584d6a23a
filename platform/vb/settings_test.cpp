// The run time's per-user application settings over the user's registry hive.

#include "settings.h"

#include "com/error.h"
#include "win/registry.h"

#include <gtest/gtest.h>

namespace {

const QString kApp = QStringLiteral("Wizards");
const QString kSection = QStringLiteral("WizardTemplate");
const QString kKey = QStringLiteral("IntroductionScreen");

TEST(VbSettings, ReadsWhatWasSavedAndTheDefaultOtherwise) {
    EXPECT_EQ(vb::GetSetting(kApp, kSection, kKey), QString());
    EXPECT_EQ(vb::GetSetting(kApp, kSection, kKey, QStringLiteral("none")), QStringLiteral("none"));

    vb::SaveSetting(kApp, kSection, kKey, QStringLiteral("ShowIntro"));
    EXPECT_EQ(vb::GetSetting(kApp, kSection, kKey), QStringLiteral("ShowIntro"));
    // Names compare without case, as the registry's do.
    EXPECT_EQ(vb::GetSetting(QStringLiteral("WIZARDS"), QStringLiteral("wizardtemplate"), kKey.toLower()), QStringLiteral("ShowIntro"));
    EXPECT_EQ(*win::readString(win::HKEY_CURRENT_USER,
                               QStringLiteral("Software\\VB and VBA Program Settings\\Wizards\\WizardTemplate"), kKey),
              QStringLiteral("ShowIntro"));
    // Another application or section is another setting.
    EXPECT_EQ(vb::GetSetting(QStringLiteral("Other"), kSection, kKey), QString());
    EXPECT_EQ(vb::GetSetting(kApp, QStringLiteral("Other"), kKey), QString());

    // A number stored by another writer is no text: the default.
    ASSERT_EQ(win::writeDword(win::HKEY_CURRENT_USER, QStringLiteral("Software\\VB and VBA Program Settings\\Wizards\\Numbers"),
                              kKey, 1),
              win::ERROR_SUCCESS);
    EXPECT_EQ(vb::GetSetting(kApp, QStringLiteral("Numbers"), kKey, QStringLiteral("d")), QStringLiteral("d"));
}

TEST(VbSettings, NamesThatCannotNameASetting) {
    const struct {
        QString app, section, key;
    } cases[] = {{QString(), kSection, kKey}, {kApp, QString(), kKey}, {kApp, kSection, QString()},
                 {QStringLiteral("A\\B"), kSection, kKey}, {kApp, QStringLiteral("..\\Other"), kKey}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.app + u'|' + c.section + u'|' + c.key).toStdString());
        EXPECT_EQ(vb::GetSetting(c.app, c.section, c.key, QStringLiteral("d")), QStringLiteral("d"));
        try {
            vb::SaveSetting(c.app, c.section, c.key, QStringLiteral("x"));
            ADD_FAILURE() << "saved";
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::kErrInvalidProcedureCall);
        }
    }
}

}  // namespace
