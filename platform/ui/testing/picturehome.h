#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace ui::testing {

// The home of a program that writes pictures, so that the paths its windows show read as a
// user's: the wanted folder ("/home/user") when this process can make it, or it is one an earlier
// run made and left, marked as made (testing_env::kMadeHomeMarker, a lock file held while this
// lives, so two runs never share it); else "home" in a temporary folder. HOME points at it while
// this lives, and it is removed at the end. A person's home (an unmarked folder) is never used.
class PictureHome {
public:
    explicit PictureHome(const QString& wanted = QStringLiteral("/home/user"));
    ~PictureHome();
    PictureHome(const PictureHome&) = delete;
    PictureHome& operator=(const PictureHome&) = delete;

    QString path() const { return m_path; }

private:
    bool claim(const QString& home);

    std::optional<QTemporaryDir> m_temporary;
    std::optional<QLockFile> m_mark;
    QString m_path;
    bool m_hadHome;
    QByteArray m_previous;
};

}  // namespace ui::testing
