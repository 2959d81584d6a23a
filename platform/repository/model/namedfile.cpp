/*
 * Compares device and inode of the open descriptor with those of the path; if either stat call
 * fails, the answer is false.
 */
#include "repository/model/namedfile.h"

#include <QFile>

#include <sys/stat.h>

namespace repository {

bool stillNamed(const win::ExclusiveFile& file) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(file.descriptor(), &opened) == 0 && ::stat(QFile::encodeName(file.path()).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace repository
