#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace repository {

// The tree-view font of a resource library.
struct ViewFont {
    QString name;
    bool bold = false;
    bool italic = false;
    int16_t size = 8;
};

// The texts of one resource library, read from a text table of our own format
// (<library base name>.restext, UTF-8):
//
//   # a comment
//   @language English
//   @font DejaVu Sans
//   @viewfont DejaVu Sans; bold=0; italic=0; size=8
//   16005<TAB>OK
//   16034<TAB>Remove the traces of\n%1?
//
// A text line is a decimal id, one TAB and the text to the end of the line; "\n", "\r", "\t"
// and "\\" stand for a line feed, a carriage return, a tab and a backslash, and blanks are
// kept. Blank lines are skipped. An id given twice, a line that is none of these, or a bad
// setting is a problem of the table: parse() reports it and keeps the first text.
class ResourceCatalog {
public:
    static ResourceCatalog parse(const QString& text, QStringList* problems = nullptr);
    // nullopt when the file cannot be read; problems of its content go to `problems`.
    static std::optional<ResourceCatalog> load(const QString& path, QStringList* problems = nullptr);

    std::optional<QString> text(int32_t id) const;
    bool contains(int32_t id) const { return m_texts.contains(id); }
    qsizetype size() const { return m_texts.size(); }
    int32_t minimumId() const { return m_min; }
    int32_t maximumId() const { return m_max; }

    const QString& language() const { return m_language; }
    const QString& font() const { return m_font; }  // "" = keep the design font
    const ViewFont& viewFont() const { return m_viewFont; }

private:
    QHash<int32_t, QString> m_texts;
    int32_t m_min = 0;
    int32_t m_max = 0;
    QString m_language = QStringLiteral("English");
    QString m_font;
    ViewFont m_viewFont;
};

// Where the table of a resource library is: `library` is what callers pass, a bare file name
// ("VlRequirementRes.dll") or a path with either separator ("<component folder>\VlRequirementRes.dll").
// Looked for, by file name without case, as <folder>/<base>.restext, <folder>/resources/<base>.restext,
// then in the folders of VL_RESOURCE_PATH (":"-separated), then in the "resources" folder beside this
// library (where the build puts the shipped tables). "" when there is none.
QString findResourceCatalog(const QString& library);

// Fills "%1".."%n" with the values in order; a placeholder without a value becomes "".
QString fillPlaceholders(const QString& text, const QStringList& values);

}  // namespace repository
