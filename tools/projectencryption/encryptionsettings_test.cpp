/*
 * Checks the encryption settings against a sample project on both database engines. Each test
 * changes the project through EncryptionSettings and then reads the method back through a separate
 * logon, so it sees what was stored and not what an open object remembers.
 */
#include "encryptionsettings.h"

#include "com/error.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using projectencryption::EncryptionSettings;
using projectencryption::ProjectLogon;

namespace {

class EncryptionSettingsTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    // Opens the project with the same mode numbers as OpenedProject uses, and closes it so that
    // the next call finds it free.
    int32_t storedMethod() {
        const auto project = model.application()->openProject(model.mainPath(), 1, u"admin"_s, QString(), 1, 2);
        const int32_t method = project->encryptionMethod();
        project->closeProject();
        return method;
    }

    // Must stay above logon, whose initialiser asks the model for its path.
    repository::testing::SampleModel model{GetParam()};
    ProjectLogon logon{model.mainPath(), u"admin"_s, QString()};
};

TEST_P(EncryptionSettingsTest, SetsTheMethodAndReadsItBack) {
    // AES comes twice to cover setting a method that is already in force.
    for (const int32_t method : {EncryptionSettings::kLegacyMethod, EncryptionSettings::kAes128Method,
                                 EncryptionSettings::kAes128Method}) {
        EXPECT_EQ(EncryptionSettings::setMethod(logon, method), model.mainPath());
        EXPECT_EQ(storedMethod(), method);
    }
}

TEST_P(EncryptionSettingsTest, UpdatesTheKeyLabelOnlyUnderAes) {
    EncryptionSettings::setMethod(logon, EncryptionSettings::kLegacyMethod);
    EXPECT_FALSE(EncryptionSettings::updateKeyLabel(logon, u"old"_s, u"new"_s));
    EXPECT_EQ(storedMethod(), EncryptionSettings::kLegacyMethod);
    EncryptionSettings::setMethod(logon, EncryptionSettings::kAes128Method);
    // Equal labels show that the call gets through under AES without depending on a real change of
    // key.
    EXPECT_TRUE(EncryptionSettings::updateKeyLabel(logon, u"same"_s, u"same"_s));
    EXPECT_EQ(storedMethod(), EncryptionSettings::kAes128Method);
}

TEST_P(EncryptionSettingsTest, ARefusedLogonRaisesAndLeavesTheProjectClosed) {
    const ProjectLogon wrong{model.mainPath(), u"nobody"_s, u"x"_s};
    EXPECT_THROW(EncryptionSettings::setMethod(wrong, EncryptionSettings::kLegacyMethod), com::Error);
    // A good logon straight after the refused one must work, which shows that the failed attempt
    // left nothing open.
    EXPECT_EQ(EncryptionSettings::setMethod(logon, EncryptionSettings::kLegacyMethod), model.mainPath());
}

INSTANTIATE_TEST_SUITE_P(Engines, EncryptionSettingsTest,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return info.param == repository::Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace
