#pragma once

#include <QString>
#include <QStringList>

namespace setupwizard {

// The administration project file the wizard is started with.
class CommandLine {
public:
    QString kaProjFile() const { return m_file; }
    void setKAProjFile(const QString& file) { m_file = file; }
    QString kaProjName() const { return m_name; }
    void setKAProjName(const QString& name) { m_name = name; }

    // The file from the program's arguments (joined by one blank, enclosing quotes removed);
    // true when it is not empty.
    bool getCommandLineArg(const QStringList& arguments);

private:
    QString m_file;
    QString m_name;
};

}  // namespace setupwizard
