#include "win/profile.h"

namespace win {
namespace {

QString nulList(const QStringList& items) {
    QString list;
    for (const QString& item : items)
        list += item + QChar(u'\0');
    return list;
}

// Win32 buffer rules: a value cut to size - 1, a NUL list to size - 2.
DWORD deliver(const QString& content, bool isList, QString* returned, DWORD size) {
    QString result;
    if (size > 0) {
        const auto room = static_cast<qsizetype>(size);
        if (content.size() + 1 <= room)
            result = content;
        else if (!isList)
            result = content.left(room - 1);
        else
            result = room >= 2 ? content.left(room - 2) : QString();
    }
    if (returned)
        *returned = result;
    return static_cast<DWORD>(result.size());
}

QString trimTrailingBlanks(QString text) {
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

struct Lookup {
    QString content;
    bool isList = false;
};

Lookup lookup(const std::optional<QString>& section, const std::optional<QString>& key,
              const QString& defaultValue, const QString& fileName) {
    const ProfileFile profile = ProfileFile::load(fileName);
    if (!section)
        return {nulList(profile.sections()), true};
    if (!key)
        return {nulList(profile.keys(*section)), true};
    return {profile.value(*section, *key).value_or(trimTrailingBlanks(defaultValue)), false};
}

bool finish(LSTATUS status) {
    setLastError(status);
    return status == ERROR_SUCCESS;
}

// Loads the file for a change; a missing file is an empty one.
LSTATUS loadForWrite(const QString& fileName, ProfileFile* profile) {
    LSTATUS status = ERROR_SUCCESS;
    *profile = ProfileFile::load(fileName, &status);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

}  // namespace

DWORD getPrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                              const QString& defaultValue, QString* returned, DWORD size, const QString& fileName) {
    const Lookup found = lookup(section, key, defaultValue, fileName);
    return deliver(found.content, found.isList, returned, size);
}

QString getPrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                                const QString& defaultValue, const QString& fileName) {
    return lookup(section, key, defaultValue, fileName).content;
}

int getPrivateProfileInt(const QString& section, const QString& key, int defaultValue, const QString& fileName) {
    const std::optional<QString> value = ProfileFile::load(fileName).value(section, key);
    if (!value)
        return defaultValue;
    qsizetype i = 0;
    bool negative = false;
    if (i < value->size() && (value->at(i) == u'-' || value->at(i) == u'+'))
        negative = value->at(i++) == u'-';
    qint64 number = 0;
    for (; i < value->size() && value->at(i) >= u'0' && value->at(i) <= u'9'; ++i)
        number = (number * 10 + (value->at(i).unicode() - u'0')) & 0xFFFFFFFFll;
    return static_cast<int>(static_cast<std::uint32_t>(negative ? -number : number));
}

bool writePrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                               const std::optional<QString>& value, const QString& fileName) {
    if (!section)
        return finish(ERROR_SUCCESS);
    ProfileFile profile;
    if (const LSTATUS status = loadForWrite(fileName, &profile); status != ERROR_SUCCESS)
        return finish(status);
    if (!key) {
        if (!profile.removeSection(*section))
            return finish(ERROR_SUCCESS);
    } else if (!value) {
        if (!profile.removeKey(*section, *key))
            return finish(ERROR_SUCCESS);
    } else if (const LSTATUS status = profile.setValue(*section, *key, *value); status != ERROR_SUCCESS) {
        return finish(status);
    }
    return finish(profile.save());
}

DWORD getPrivateProfileSection(const QString& section, QString* returned, DWORD size, const QString& fileName) {
    QStringList lines;
    for (const auto& [key, value] : ProfileFile::load(fileName).entries(section))
        lines.append(key + QLatin1Char('=') + value);
    return deliver(nulList(lines), true, returned, size);
}

bool writePrivateProfileSection(const QString& section, const QString& data, const QString& fileName) {
    ProfileFile profile;
    if (const LSTATUS status = loadForWrite(fileName, &profile); status != ERROR_SUCCESS)
        return finish(status);
    QStringList lines = data.split(QChar(u'\0'));
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (const LSTATUS status = profile.replaceSection(section, lines); status != ERROR_SUCCESS)
        return finish(status);
    return finish(profile.save());
}

}  // namespace win
