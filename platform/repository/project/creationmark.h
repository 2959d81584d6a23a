#pragma once

#include "win/filelock.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace repository {

// A project made step by step (from a baseline) is not whole until its last step. While it is
// being made its project file has a mark beside it, "<project file>.creating", holding its
// maker's record of what to take back, locked by the maker for as long as the making lives. The
// model opens no project with a mark this process does not hold: the mark of a maker that ended
// part-way stays until a later maker settles it (takes the half project back, then removes it).
class CreationMark {
public:
    static QString pathFor(const QString& projectFile);

    // Leaves the mark with `record` (whole, never seen unheld) and holds it. Raises DbError when
    // it cannot be written or a mark is there already.
    CreationMark(const QString& projectFile, const QByteArray& record);
    // Lets go of the mark; it stays unless complete() removed it.
    ~CreationMark();
    CreationMark(const CreationMark&) = delete;
    CreationMark& operator=(const CreationMark&) = delete;

    // The project is whole: the mark goes.
    void complete();

    // The project file has a mark that no maker of this process holds.
    static bool refusesOpen(const QString& projectFile);

    // A mark that no living maker holds, held for settling: its record, then remove() once the
    // half project is taken back.
    class Left {
    public:
        const QByteArray& record() const { return m_record; }
        void remove();

    private:
        friend class CreationMark;
        Left(QString path, win::ExclusiveFile hold, QByteArray record);
        QString m_path;
        win::ExclusiveFile m_hold;
        QByteArray m_record;
    };
    // Nothing when there is no mark or its maker still lives.
    static std::optional<Left> left(const QString& projectFile);

private:
    QString m_path;
    win::ExclusiveFile m_hold;
};

}  // namespace repository
