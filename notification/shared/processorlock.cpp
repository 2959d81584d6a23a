#include "notification/shared/processorlock.h"

#include <QFile>

namespace notification {

QString processorLockPath(const QString& emailFile) {
    return emailFile + QStringLiteral(".lck");
}

ProcessorLock::ProcessorLock(const QString& emailFile) {
    const QString path = processorLockPath(emailFile);
    if (!QFile::exists(path)) {
        QFile create(path);
        create.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    m_file = win::ExclusiveFile(path);
    m_heldElsewhere = m_file.error() == win::ERROR_SHARING_VIOLATION;
}

bool processorRunning(const QString& emailFile) {
    return win::isFileOpenElsewhere(processorLockPath(emailFile));
}

}  // namespace notification
