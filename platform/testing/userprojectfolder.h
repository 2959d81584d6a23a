#pragma once

// A folder named as a user's own projects are, for samples whose paths a window shows:
// "<home>/Veltra Projects/<name>" ("<name> 2", ... while another sample holds that one), made
// only in a home of the process's own (one inside the temporary folder, or one holding
// kMadeHomeMarker), else a temporary folder, so that nothing is ever written into a person's
// home. Removed with everything in it at the end.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace testing_env {

// The file that marks a home a program made for itself (not a person's).
inline constexpr char kMadeHomeMarker[] = ".veltra-made-home";

class UserProjectFolder {
public:
    explicit UserProjectFolder(const QString& name = QStringLiteral("Sample")) {
        const QString home = QDir::homePath();
        if (!home.startsWith(QDir::tempPath() + QLatin1Char('/')) &&
            !QFile::exists(QDir(home).filePath(QString::fromLatin1(kMadeHomeMarker)))) {
            m_temporary.emplace();
            m_path = m_temporary->path();
            return;
        }
        const QDir projects(home + QStringLiteral("/Veltra Projects"));
        QDir().mkpath(projects.path());
        for (int number = 1; m_path.isEmpty(); ++number) {
            const QString candidate = number == 1 ? name : QStringLiteral("%1 %2").arg(name).arg(number);
            if (projects.mkdir(candidate))
                m_path = projects.filePath(candidate);
        }
    }
    ~UserProjectFolder() {
        if (!m_temporary)
            QDir(m_path).removeRecursively();
    }
    UserProjectFolder(const UserProjectFolder&) = delete;
    UserProjectFolder& operator=(const UserProjectFolder&) = delete;

    QString path() const { return m_path; }
    QString filePath(const QString& fileName) const { return QDir(m_path).filePath(fileName); }

private:
    std::optional<QTemporaryDir> m_temporary;
    QString m_path;
};

}  // namespace testing_env
