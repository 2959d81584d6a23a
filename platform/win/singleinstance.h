#pragma once

#include <QString>

namespace win {

// App.PrevInstance: a lock on "<name>.instance" in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the temporary folder). The first object of a name
// holds it until it is destroyed or its process ends; a later one, in any
// process of the user, reports the earlier.
class SingleInstance {
public:
    // `name` is a plain file name (no folder separators, not starting with ".").
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Another instance holds the lock (or the lock file cannot be used).
    bool prevInstance() const { return m_fd < 0; }
    QString lockFile() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

}  // namespace win
