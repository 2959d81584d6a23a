/*
 * Writes the window's rows and time settings to a text file with one value per line, and reads
 * them back. Both directions rely on the same fixed order of lines, so SaveReportFile and
 * LoadReportFile have to change together. Query criteria go through validate, which turns the form
 * held in the rows into the form held in files, and the reverse on loading. Loading fills the
 * window and MetricsState step by step and turns a com::Error into a message and a false result,
 * while saving passes its errors on to the caller.
 */
#include "reportfile.h"

#include "generalutilities.h"
#include "metricsstate.h"
#include "metricstexts.h"
#include "metricswindow.h"
#include "modgeneral.h"
#include "recentfiles.h"

#include "com/error.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"
#include "ui/waitcursor.h"
#include "vb/conversions.h"
#include "win/codepage.h"

#include <QFile>
#include <QSaveFile>

namespace metrics {

namespace {

// Forms of a query text as the engine numbers them: rows in the window hold form 2, files hold
// form 3. Saving validates in 2 and asks for 3, loading does the opposite.
constexpr int32_t kWorkingForm = 2;
constexpr int32_t kStoredForm = 3;
// settingDate compares with this too. Raising it to 5 would send the dates of version 4 files
// through the conversion meant for older ones.
constexpr int32_t kWrittenVersion = 4;
constexpr int32_t kEndOfFile = 62;
constexpr int32_t kFileNotFound = 53;
constexpr int32_t kPathNotFound = 76;
// Raised and caught within LoadReportFile; it has nothing to do with kStoredForm, which has the
// same value.
constexpr int32_t kBaseEntryMissing = 3;
constexpr int32_t kCriterionError = com::objectError(1);
constexpr int32_t kLogonError = int32_t(0x80040401);
constexpr int32_t kOwnDescriptionError = int32_t(0x8004088B);
constexpr int32_t kOpenRelatedNone = 0;
constexpr int32_t kOpenFlags = 3;
const QString kOldVersionWarning = QStringLiteral("Old version detected. You will need to resave your report in the new format.");
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Lines of a report file, read one at a time in the ANSI code page; reading past the end
// raises the run time's end-of-file error.
class LineReader {
public:
    explicit LineReader(const QString& path) : m_file(path) {
        // A file that exists but cannot be opened gives 75, which LoadReportFile reports with its
        // general message; only a missing one gives 53 and the file-not-found message.
        if (!m_file.open(QIODevice::ReadOnly))
            throw com::Error(QFile::exists(path) ? 75 : kFileNotFound);
    }
    bool atEnd() const { return m_file.atEnd(); }
    QString next() {
        // The row loops in LoadReportFile depend on this error: in a file cut short the heading
        // they wait for never comes.
        if (m_file.atEnd())
            throw com::Error(kEndOfFile);
        QByteArray line = m_file.readLine();
        // One LF and then one CR are removed, so lines ending in LF alone are read too, as is a
        // last line without an end.
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        return win::fromAnsi(line);
    }

private:
    QFile m_file;
};

// The value of a setting line: from the second character after its first "=".
QString settingValue(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // In "X = 5" the "=" is at 2, so the value starts at 4, past the space. A later "=" belongs to
    // the value, and a line without one gives an empty text.
    return equals < 0 ? QString() : line.mid(equals + 2);
}

// Fixed English words, because loading compares some of them exactly.
QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Validate2 in `form`; on 0 the definition's text in `resultForm`.
int32_t validate(MetricsState& s, int32_t form, const QString& text, int32_t resultForm, QString& result, QString& error) {
    if (!s.project)
        throw com::Error(com::kErrObjectNotSet);
    com::Ptr<com::Dispatchable> engine = ProjectQueryEngine(*s.project);
    com::Variant project{s.project};
    // The engine fills errorText and definition by reference, so both have to be named variants
    // that live until they are read below.
    com::Variant errorText{QString()};
    com::Variant definition;
    std::vector<com::Variant> args{com::Variant(1), com::Variant(form), com::Variant::byRef(project), com::Variant(text),
                                   com::Variant::byRef(errorText), com::Variant::byRef(definition)};
    const int32_t code = engine->invoke(com::MemberName("Validate2"), com::InvokeKind::Method, args).toLong();
    error = errorText.toString();
    // The definition is used only on code 0; with another code `result` stays as the caller passed
    // it.
    if (code == 0)
        result = com::callMethod(*definition.toObject(), "QueryString", resultForm).toString();
    return code;
}

// A date setting: from version 4 on as it stands, before through the general utilities.
com::Date settingDate(const QString& value, int32_t version) {
    if (version >= kWrittenVersion)
        return vb::cDate(com::Variant(value));
    const com::Ptr<com::Dispatchable> utilities = newGeneralUtilities();
    const com::Variant converted = com::callMethod(*utilities, "ConvertDateText", value);
    return vb::cDate(com::callMethod(*utilities, "FormatDateText", converted, -1, 0, com::Variant(), 0, -1));
}

// Formats with the same arguments as settingDate, but needs no ConvertDateText on the way back:
// version 4 text goes straight to cDate.
QString dateSettingText(com::Date date) {
    const com::Ptr<com::Dispatchable> utilities = newGeneralUtilities();
    return com::callMethod(*utilities, "FormatDateText", com::Variant(date), -1, 0, com::Variant(), 0, -1).toString();
}

// A message followed by the error's own description (the project and what is wrong with it).
QString withReason(const QString& message, const com::Error& error) {
    const QString reason = error.description();
    return reason.isEmpty() ? message : message + QLatin1Char(' ') + reason;
}

void warn(const MetricsState& s, const QString& prompt) {
    s.showMessage(prompt, ui::msgbox::Exclamation);
}

}  // namespace

// An invalid criterion does not stop the save: the user is warned and the row is stored with an
// empty criterion.
QString ConvertFromKeyQuery(MetricsState& s, const QString& text) {
    // The all-types base is no query: stored as it stands, so that a batch run reads it back.
    if (text.isEmpty() || text == kAllTypesCriterion)
        return text;
    QString result;
    QString error;
    if (validate(s, kWorkingForm, text, kStoredForm, result, error) == 0)
        return result;
    warn(s, s.text(res::kQueryInvalid) + QLatin1Char('\n') + s.textS(res::kReportPathMessage, s.reportPath));
    return {};
}

// Unlike the way out, a criterion that fails here raises kCriterionError, which ends the load and
// makes LoadReportFile reset the form.
QString ConvertToKeyQuery(MetricsState& s, const QString& text) {
    if (text.isEmpty() || text == kAllTypesCriterion)
        return text;
    QString result;
    QString error;
    if (validate(s, kStoredForm, text, kWorkingForm, result, error) == 0)
        return result;
    throw com::Error(kCriterionError, QStringLiteral("ConvertToKeyQuery"), QStringLiteral("VlQueryEngine.Validate2 failed: ") + error);
}

// Returns 0 or throws. All lines are collected before the file is opened, so warnings about
// criteria come first, and they name s.reportPath as it was before this save.
int SaveReportFile(MetricsState& s, const QString& path) {
    ui::WaitCursor wait(ui::Services::current().cursor());
    MetricsWindow& w = *s.window;
    QStringList lines{s.text(res::kFileHeader), s.projectPath, QStringLiteral("Version = %1").arg(kWrittenVersion),
                      s.text(res::kFilterSection)};
    // A row takes exactly three lines, with an empty line for an empty criterion. Loading counts
    // on this, since it recognises the end of the list only where a label would stand.
    for (const ListRow& row : w.filterRows())
        lines << row.label << row.expression << ConvertFromKeyQuery(s, row.criterion);
    lines << s.text(res::kColumnSection);
    for (const ListRow& row : w.reportRows())
        lines << row.label << row.expression << ConvertFromKeyQuery(s, row.criterion);
    lines << s.text(res::kOptionsSection) << s.text(w.detailsValue() == 1 ? res::kDetailsOn : res::kDetailsOff);
    // The time settings are optional and come last; loading knows they are absent when the file
    // ends after the details line. The extra kDetailsOff line ahead of them carries no value and
    // is skipped on loading, but it has to be there to keep the lines in step.
    if (w.fileTimeEnabled()) {
        lines << s.text(res::kDetailsOff) << s.text(res::kRelativeLabel) + boolText(s.relativeInterval)
              << s.text(res::kAbsoluteLabel) + boolText(s.absoluteInterval)
              << s.text(res::kPeriodLabel) + QString::number(s.relativePeriod) << s.text(res::kOperatorLabel) + s.dateOperator
              << s.text(res::kDate1Label) + dateSettingText(s.date1) << s.text(res::kDate2Label) + dateSettingText(s.date2)
              << s.text(res::kTicksLabel) + QString::number(s.ticksValue)
              << s.text(res::kTickSizeLabel) + QString::number(s.tickSize)
              << s.text(res::kCumulativeLabel) + boolText(s.cumulativeCount);
    }
    // The whole file is written beside the old one and put in its place, so a failed save
    // leaves the previous report.
    QSaveFile file(path);
    // Built at the moment of failure, so that errorString() belongs to the step that failed, be it
    // open or commit.
    const auto notWritten = [&] {
        return com::Error(kPathNotFound, QStringLiteral("SaveReportFile"),
                          s.textS(res::kReportNotWritten, path) + u' ' + file.errorString());
    };
    if (!file.open(QIODevice::WriteOnly))
        throw notWritten();
    // Results of the single writes need no check: QSaveFile remembers a write error and then
    // refuses the commit.
    for (const QString& line : lines)
        file.write(win::toAnsi(line) + kLineEnd);
    if (!file.commit())
        throw notWritten();
    // Set only after the commit, so a failed save keeps the earlier path.
    s.reportPath = path;
    return 0;
}

// Needs s.window, and in batch mode also s.veltraApp when the file belongs to another project.
// `user` and `password` matter only in that case.
bool LoadReportFile(MetricsState& s, const QString& path, const QString& user, const QString& password) {
    MetricsWindow& w = *s.window;
    bool result = false;
    // Declared outside the try block, like noUserName, because the messages in the handler use
    // them.
    QString fileProject;
    bool noUserName = false;
    std::unique_ptr<ui::WaitCursor> wait;
    try {
        LineReader in(path);
        if (in.next() != s.text(res::kFileHeader)) {
            warn(s, s.text(res::kNotReportFile));
        } else {
            fileProject = in.next();
            const bool sameProject = fileProject.compare(s.projectPath, Qt::CaseInsensitive) == 0;
            bool go = true;
            // With a user present, a file of another project is refused with a message. A batch
            // run opens that project instead.
            if (!s.batchMode) {
                if (!sameProject) {
                    s.showMessage(s.textS(res::kOtherProject, fileProject), ui::msgbox::Information);
                    go = false;
                }
            } else {
                if (!sameProject) {
                    QString login = user;
                    // The stored login is a fallback for projects that are not secure; for a
                    // secure one the name stays empty. With a given user neither the check nor the
                    // registry is consulted.
                    if (login.isEmpty() && !IsProjectSecure(s.veltraApp.get(), fileProject, 1))
                        login = GetLastLoginID();
                    // Set before OpenProject and cleared after it, so the handler sees true only
                    // when the opening itself failed without a name.
                    noUserName = login.isEmpty();
                    com::Ptr<com::Dispatchable> opened =
                        com::callMethod(*s.veltraApp, "OpenProject", fileProject, 1, login, password, kOpenRelatedNone, kOpenFlags)
                            .toObject();
                    // The project and its path change together, once it is open.
                    noUserName = false;
                    s.project = opened;
                    s.projectPath = fileProject;
                }
                // Done in a batch run even when the project is unchanged, because the search for
                // the base entry below needs the view entries.
                w.load();
                w.LoadViews();
            }
            if (go) {
                int32_t version = 0;
                const QString third = in.next();
                // Version 0 files have no version line, so their third line is already the filter
                // heading. If it is neither that heading nor a version line, the load ends with
                // false and no message.
                if (third != s.text(res::kFilterSection)) {
                    if (!third.contains(QStringLiteral("Version")))
                        go = false;
                    else {
                        // In "Version = 4" the "= " is at 8, so the number starts at 10. The next
                        // read skips the filter heading.
                        version = vb::cLng(com::Variant(third.mid(third.indexOf(QStringLiteral("= ")) + 2)));
                        in.next();
                    }
                }
                if (go) {
                    wait = std::make_unique<ui::WaitCursor>(ui::Services::current().cursor());
                    w.setStatusText(s.text(res::kLoadingReport));
                    // The base row's label and criterion are skipped; only its expression counts.
                    // "BASE = <PR> requirements" gives the entry "<PR> requirements", which has to
                    // match a view entry exactly.
                    in.next();
                    const QString baseExpression = in.next();
                    in.next();
                    const QString baseEntry = baseExpression.mid(baseExpression.indexOf(QStringLiteral("= ")) + 2);
                    const int32_t index = int32_t(w.viewEntries().indexOf(baseEntry));
                    if (index < 0)
                        throw com::Error(kBaseEntryMissing);
                    // Selected before the loop, which only appends: the base row has to stay first
                    // in the filter list.
                    w.MakeSelectedView(index);
                    for (QString label = in.next(); label != s.text(res::kColumnSection); label = in.next()) {
                        QString expression = in.next();
                        const QString criterion = in.next();
                        // The order matters: "High, Low" becomes High, TAB, Low. With the bare
                        // comma replaced first, the space would be left behind. Columns keep their
                        // commas.
                        if (version < 2)
                            expression.replace(QStringLiteral(", "), QStringLiteral("\t")).replace(QLatin1Char(','), QLatin1Char('\t'));
                        ListRow row{label, expression, criterion, false};
                        // Criteria older than version 3 are taken unconverted, with a warning for
                        // each row: two filter rows and two columns show four boxes.
                        if (version < 3)
                            warn(s, kOldVersionWarning);
                        else
                            row.criterion = ConvertToKeyQuery(s, criterion);
                        w.filterRows().push_back(row);
                    }
                    w.reportRows().clear();
                    for (QString label = in.next(); label != s.text(res::kOptionsSection); label = in.next()) {
                        const QString expression = in.next();
                        const QString criterion = in.next();
                        ListRow row{label, expression, criterion, true};
                        if (version < 3)
                            warn(s, kOldVersionWarning);
                        else
                            row.criterion = ConvertToKeyQuery(s, criterion);
                        w.reportRows().push_back(row);
                    }
                    w.ActivateReportClick();
                    // One line sets three controls, so they agree after a load whatever they were
                    // when saved.
                    const bool details = in.next() == s.text(res::kDetailsOn);
                    w.setDetailsValue(details ? 1 : 0);
                    w.setAttValueValue(details ? 1 : 0);
                    w.setShowRequirementsChecked(details);
                    if (in.atEnd()) {
                        w.setFileTimeEnabled(false);
                    } else {
                        in.next();
                        // The three flags are read by different rules. This one is true unless the
                        // line contains "false" in any case, the absolute one is true unless the
                        // value is exactly "False", and the cumulative one is true only for
                        // exactly "True". A value of "false" thus gives false, true and false.
                        s.relativeInterval = !in.next().contains(QStringLiteral("false"), Qt::CaseInsensitive);
                        s.absoluteInterval = settingValue(in.next()) != u"False";
                        s.relativePeriod = vb::cLng(com::Variant(settingValue(in.next())));
                        const QString op = settingValue(in.next());
                        if (version == 0) {
                            const int32_t n = vb::cLng(com::Variant(op));
                            // Version 0 stored the operator as a number. 0 to 4 pick the texts
                            // from kAfter on, so those ids have to stay consecutive; 1 gives
                            // kBefore. Other numbers mean kOutsideDates.
                            s.dateOperator = s.text(n >= 0 && n <= 4 ? res::kAfter + n : res::kOutsideDates);
                        } else {
                            s.dateOperator = op;
                        }
                        s.date1 = settingDate(settingValue(in.next()), version);
                        s.date2 = settingDate(settingValue(in.next()), version);
                        const bool ticked = vb::val(settingValue(in.next())) == 1;
                        // ticksValue and ticks hold the same choice and are set together.
                        s.ticksValue = ticked ? 1 : 0;
                        s.ticks = ticked;
                        s.tickSize = vb::cLng(com::Variant(settingValue(in.next())));
                        // Not stored in the file but derived: size 0 means daily ticks.
                        s.dailyTicks = s.tickSize == 0;
                        s.cumulativeCount = settingValue(in.next()) == u"True";
                        w.setFileTimeEnabled(true);
                    }
                    // Reached only when every line was read and converted.
                    result = true;
                }
            }
        }
    } catch (const com::Error& e) {
        // The number alone picks the message. Errors without a branch of their own, such as
        // reading past the end, get the general message followed by their description.
        const int32_t n = e.number();
        if (n == 2)
            warn(s, s.text(res::kLoadError2));
        else if (n == kBaseEntryMissing)
            warn(s, s.textS(res::kBaseNotFound, fileProject));
        else if (n == kFileNotFound || n == kPathNotFound)
            warn(s, s.textS(res::kFileNotFound, path));
        else if (n == com::kObjectErrorBase)
            warn(s, s.textS(res::kProjectNotOpened, fileProject));
        else if (n == kCriterionError) {
            warn(s, s.text(res::kCriterionConversion));
            // Rows read before the bad criterion are already in the window, so it is emptied.
            w.ResetForm();
        } else if (n == kLogonError || n == kOwnDescriptionError) {
            // A logon refused for want of a user name says so; a refused user's reason (not
            // active) follows the logon message.
            const QString refusal = n == kLogonError ? withReason(s.textS(res::kLogonFailed, fileProject), e) : e.description();
            warn(s, noUserName ? refusal + QLatin1Char(' ') + s.text(res::kUserNameMissing) : refusal);
        } else
            warn(s, withReason(s.text(res::kLoadFailed), e));
        result = false;
    }
    if (!s.batchMode)
        w.setStatusText(s.text(res::kReportLoaded));
    return result;
}

}  // namespace metrics
