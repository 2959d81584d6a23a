#pragma once

#include <QString>

namespace msprojectwiz {

// The wizard's window class among the user's windows, and the one running copy of the program.
inline constexpr char kWizardWindowClass[] = "VlMSProjectWiz";

// Whether another copy runs for this user; when one does it is asked to bring its window to the
// front. The lock is held for as long as the returned object lives.
class RunningCopy {
public:
    RunningCopy();
    ~RunningCopy();
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;
    bool another() const;
    // Brings the other copy's wizard window to the front; whether one was found.
    bool bringOtherForward() const;

private:
    struct Lock;
    Lock* m_lock;
};

// Path parts: the absolute form of a path and the 1-based positions of its file name, its
// extension (one past the end without one) and the separator ending its root.
struct FullPath {
    QString path;
    int filePart = 0;
    int extPart = 0;
    int dirPart = 0;
};
FullPath GetFullPath(const QString& fileName);
// The file name with its extension of the absolute form of the path; empty for an empty path.
QString GetFileBaseExt(const QString& file);
// The text before its first NUL.
QString StrZToStr(const QString& text);

}  // namespace msprojectwiz
