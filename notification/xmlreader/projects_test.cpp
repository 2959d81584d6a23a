#include "notification/xmlreader/application.h"
#include "notification/xmlreader/readertesting.h"

#include "com/error.h"
#include "notification/shared/programfolders.h"
#include "testing/scopedenvironment.h"

namespace notification::reader {
namespace {

class ProjectsTest : public testing::ReaderTest {
protected:
    QString configFile() const { return path("lib/projects.xml"); }
    Application application{path("lib")};

    int32_t errorOf(const std::function<void()>& call, QString* source = nullptr) {
        try {
            call();
        } catch (const com::Error& e) {
            if (source)
                *source = e.source();
            return e.number();
        }
        return 0;
    }
};

TEST_F(ProjectsTest, FirstUseWritesTheInitialList) {
    QDir().mkpath(path("lib"));
    const auto projects = application.getProjects();
    EXPECT_TRUE(projects->projects().empty());
    EXPECT_EQ(projects->pollingInterval(), "");
    EXPECT_EQ(projects->configFilePath(), configFile());
    EXPECT_EQ(read(configFile()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<VeltraChangeNotificationConfig "
              "ID=\"com.kordan.sefton.veltra.changenotification.Config\" Version=\"1.0\"><Projects/>"
              "</VeltraChangeNotificationConfig>");
    EXPECT_EQ(application.getProjects(), projects);
    application.refresh();
    EXPECT_NE(application.getProjects(), projects);
}

// The library's own list lies in the machine-wide settings folder.
TEST_F(ProjectsTest, TheDefaultListLiesInTheSettingsFolder) {
    QDir().mkpath(path("machine/veltra"));
    testing_env::ScopedEnvironment environment;
    environment.set(kSettingsFolderVariable, QFile::encodeName(path("machine/veltra")));
    Application machine;
    EXPECT_EQ(machine.getProjects()->configFilePath(), path("machine/veltra/projects.xml"));
    EXPECT_TRUE(QFile::exists(path("machine/veltra/projects.xml")));
}

TEST_F(ProjectsTest, HandMadeListsReadByPosition) {
    const QString first = write("a/One.vls", "x");
    write("lib/projects.xml", "<?xml version=\"1.0\"?>\n<Any>\n  <List>\n    <P path=\"" + first.toUtf8() +
                                  "\"/>\n    <P other=\"" + path("b/Two.vls").toUtf8() +
                                  "\"/>\n  </List>\n  <Poll every=\"90\"/>\n</Any>\n");
    const auto projects = application.getProjects();
    ASSERT_EQ(projects->projects().size(), 2u);
    EXPECT_EQ(projects->pollingInterval(), "90");
    EXPECT_TRUE(projects->projectByVlsPath(first)->isVlsFilePathValid());
    // A project file that is gone stays listed (shown as unavailable by the window).
    EXPECT_FALSE(projects->projectByVlsPath(path("b/Two.vls"))->isVlsFilePathValid());
    EXPECT_EQ(errorOf([&] { projects->projectByVlsPath(path("c/None.vls")); }), com::kErrInvalidProcedureCall);
}

TEST_F(ProjectsTest, DamagedListsFailAndStayUntouched) {
    const QByteArray broken = "<?xml version=\"1.0\"?><VeltraChangeNotificationConfig><Projects>";
    write("lib/projects.xml", broken);
    QString source;
    EXPECT_EQ(errorOf([&] { application.getProjects(); }, &source), 10002);
    EXPECT_EQ(source, "getXMLDocument");
    EXPECT_EQ(read(configFile()), broken);
    // Mended, the next call reads the file again.
    write("lib/projects.xml", "<?xml version=\"1.0\"?><R><Projects/></R>");
    EXPECT_TRUE(application.getProjects()->projects().empty());

    const struct {
        const char* content;
        int32_t error;
    } cases[] = {
        {"<?xml version=\"1.0\"?><R><Projects><Project/></Projects></R>", com::kErrObjectNotSet},
        {"<?xml version=\"1.0\"?><R/>", com::kErrObjectNotSet},
        {"<?xml version=\"1.0\"?><R><Projects><P a=\"/x/A.vls\"/><P a=\"/X/a.vls\"/></Projects></R>",
         com::kErrKeyAlreadyAssociated},
    };
    for (const auto& c : cases) {
        write("lib/projects.xml", c.content);
        application.refresh();
        EXPECT_EQ(errorOf([&] { application.getProjects(); }), c.error) << c.content;
    }
}

TEST_F(ProjectsTest, AddAndRemoveKeepOneEntryPerProject) {
    QDir().mkpath(path("lib"));
    const auto projects = application.getProjects();
    QString source;
    EXPECT_EQ(errorOf([&] { projects->add(path("none/Missing.vls")); }, &source), 10011);
    EXPECT_EQ(source, "add");
    EXPECT_FALSE(read(configFile()).contains("Missing"));

    const QString vls = write("p/Sample.vls", "x");
    const auto added = projects->add(vls);
    EXPECT_TRUE(added->enabled());  // defaults: no email.xml beside it
    EXPECT_FALSE(added->hasEmailXml());
    EXPECT_FALSE(QFile::exists(path("p/email.xml")));
    EXPECT_EQ(projects->projectByVlsPath(vls), added);
    EXPECT_TRUE(read(configFile()).contains("vlsPath=\"" + vls.toUtf8() + "\""));

    // The same project in another spelling is refused, in the list and in the file.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(path("p"));
    EXPECT_EQ(errorOf([&] { projects->add(QStringLiteral("./Sample.vls")); }), com::kErrKeyAlreadyAssociated);
    QDir::setCurrent(previous);
    EXPECT_EQ(read(configFile()).count("<Project "), 1);

    // Unknown keys fail before the file changes.
    const QByteArray before = read(configFile());
    EXPECT_EQ(errorOf([&] { projects->remove(path("p/Other.vls")); }), com::kErrInvalidProcedureCall);
    EXPECT_EQ(read(configFile()), before);

    projects->remove(vls.toUpper() == vls ? vls.toLower() : vls);
    EXPECT_TRUE(projects->projects().empty());
    EXPECT_FALSE(read(configFile()).contains("Sample.vls"));
    application.refresh();
    EXPECT_TRUE(application.getProjects()->projects().empty());
}

}  // namespace
}  // namespace notification::reader
