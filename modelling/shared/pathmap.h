#pragma once

#include <QString>
#include <QStringList>

namespace modelling {

// One path-map variable: its name as the caller gives it (normally with the
// leading "$") and its folder list split into fragments.
class PathMap {
public:
    void SetName(const QString& name) { m_name = name; }
    const QString& GetName() const { return m_name; }
    // Replaces the fragments by the ";"-separated list, each without one
    // trailing backslash. Empty fragments are skipped; a single character
    // after the last ";" is not a folder and is dropped.
    void SetDelimitedPath(const QString& list) { m_fragments = SplitPath(list); }
    const QStringList& GetPathFragments() const { return m_fragments; }
    void SetPathMap(const QString& name, const QString& list) {
        SetName(name);
        SetDelimitedPath(list);
    }

    static QStringList SplitPath(const QString& list);

private:
    QString m_name;
    QStringList m_fragments;
};

}  // namespace modelling
