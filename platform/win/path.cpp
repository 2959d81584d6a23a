#include "win/path.h"

namespace win {
namespace {

constexpr QChar kSeparator = u'/';

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// Length of the root at the start of a normalized path: "/" 1, "C:/" 3,
// "C:" 2, none 0.
qsizetype rootLength(const QString& path) {
    if (Path::hasDriveLetter(path))
        return path.size() > 2 && path.at(2) == kSeparator ? 3 : 2;
    return path.startsWith(kSeparator) ? 1 : 0;
}

qsizetype lastSeparator(const QString& normalized) { return normalized.lastIndexOf(kSeparator); }

}  // namespace

QString Path::normalize(const QString& path) {
    QString result = path;
    result.replace(QLatin1Char('\\'), kSeparator);
    return result;
}

bool Path::hasDriveLetter(const QString& path) {
    return path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter() && path.at(0).unicode() < 128;
}

QString Path::folder(const QString& path) {
    const QString p = normalize(path);
    const qsizetype root = rootLength(p);
    const qsizetype slash = lastSeparator(p);
    if (slash < 0)
        return root == 2 ? p : QString();  // "C:name" → "C:"
    if (slash < root)
        return p.left(root);
    QString result = p.left(slash);
    while (result.size() > root && result.endsWith(kSeparator))
        result.chop(1);
    return result.size() < root ? p.left(root) : result;
}

QString Path::folderWithSeparator(const QString& path) { return addTrailingSeparator(folder(path)); }

QString Path::fileName(const QString& path) {
    const QString p = normalize(path);
    const qsizetype slash = lastSeparator(p);
    if (slash >= 0)
        return p.mid(slash + 1);
    return rootLength(p) == 2 ? p.mid(2) : p;
}

QString Path::extension(const QString& path) {
    const QString name = fileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString Path::baseName(const QString& path) {
    const QString name = fileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

bool Path::hasTrailingSeparator(const QString& path) { return !path.isEmpty() && isSeparator(path.back()); }

QString Path::addTrailingSeparator(const QString& path) {
    const QString p = normalize(path);
    if (p.isEmpty() || p.endsWith(kSeparator))
        return p;
    return p + kSeparator;
}

QString Path::removeTrailingSeparator(const QString& path) {
    QString p = normalize(path);
    const qsizetype root = rootLength(p);
    while (p.size() > std::max<qsizetype>(root, 1) && p.endsWith(kSeparator))
        p.chop(1);
    return p;
}

QString Path::join(const QString& first, const QString& second) {
    const QString a = normalize(first);
    const QString b = normalize(second);
    if (a.isEmpty() || isAbsolute(b))
        return b;
    if (b.isEmpty())
        return a;
    return addTrailingSeparator(a) + b;
}

QString Path::join(std::initializer_list<QString> parts) {
    QString result;
    for (const QString& part : parts)
        result = join(result, part);
    return result;
}

bool Path::isAbsolute(const QString& path) {
    if (path.isEmpty())
        return false;
    if (isSeparator(path.at(0)))
        return true;
    return hasDriveLetter(path) && path.size() > 2 && isSeparator(path.at(2));
}

bool Path::equals(const QString& a, const QString& b, Qt::CaseSensitivity cs) {
    return QString::compare(removeTrailingSeparator(a), removeTrailingSeparator(b), cs) == 0;
}

}  // namespace win
