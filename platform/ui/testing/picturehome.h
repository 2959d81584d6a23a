#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace ui::testing {

// The home of a program that writes pictures, so that the paths its windows show read as a
// user's: "/home/user" when no such folder exists and this process may make it (or it is one an
// earlier run made and left), else "home" in a temporary folder. It is marked as made
// (testing_env::kMadeHomeMarker), HOME points at it while this lives, and it is removed at the end.
// A person's home is never used.
class PictureHome {
public:
    PictureHome();
    ~PictureHome();
    PictureHome(const PictureHome&) = delete;
    PictureHome& operator=(const PictureHome&) = delete;

    QString path() const { return m_path; }

private:
    std::optional<QTemporaryDir> m_temporary;
    QString m_path;
    bool m_hadHome;
    QByteArray m_previous;
};

}  // namespace ui::testing
