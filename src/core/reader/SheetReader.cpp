/*
 * Opens a saved sheet from a file or from its bytes and gives back the record of one of three
 * kinds, or a failure worded in Catalan. A file goes through checks and a bounded read, then joins
 * the route for bytes: decode, cut the page into values, pick the kind from the applet's class,
 * read that kind's parameters. The functions that read parameters return no errors; they leave the
 * first problem and the missing names in one ParamReader, which readPageText examines afterwards.
 * Half-filled data is dropped there, so they may stop at any point.
 */
#include "SheetReader.h"

#include "ByteSize.h"
#include "HiddenTextSheetWriter.h"
#include "PageText.h"
#include "SheetPage.h"
#include "SystemErrorText.h"
#include "Windows1252.h"
#include "WordSearch.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// Far above any sheet; a larger file is no sheet and is not read into memory.
constexpr qint64 MaxPageBytes = 64 * MiB;

// For messages only; opening the file and NomFitxer use the path as given.
QString shownPath(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// Reads the parameters of a page; the first problem found stops every later read.
class ParamReader final {
public:
    explicit ParamReader(const SheetPage &page)
        : m_page(page) {}

    // An empty problem means none, so fail() must be given a text that is not empty.
    bool failed() const { return !m_problem.isEmpty(); }
    const QString &problem() const { return m_problem; }
    void fail(const QString &problem) {
        if (m_problem.isEmpty())
            m_problem = problem;
    }

    // The parameters a cut-short page lacks, in the order they were asked for.
    const QStringList &missing() const { return m_missing; }

    // The raw value, or nothing when the parameter is missing (it joins the missing ones) or a
    // problem was found before.
    std::optional<QString> raw(const QString &name) {
        // After a problem no name joins the missing ones either, so missing() holds only what was
        // lacking before it.
        if (failed())
            return std::nullopt;
        // The page keys its values by lower-case name, while messages show the name as asked for.
        const auto found = m_page.values.constFind(name.toLower());
        if (found == m_page.values.cend()) {
            if (!m_missing.contains(name))
                m_missing.append(name);
            return std::nullopt;
        }
        return *found;
    }

    // Gives an empty text for a missing parameter as for an empty one; only missing() tells them
    // apart.
    QString text(const QString &name) {
        const std::optional<QString> value = raw(name);
        return value ? decodeMarkup(*value) : QString();
    }

    // A sound may be left out: the sheet then plays none.
    QString optionalText(const QString &name) {
        // Looks the value up directly, since raw() would list an absent name as missing and the
        // page would then count as cut short.
        const auto found = m_page.values.constFind(name.toLower());
        return found == m_page.values.cend() ? QString() : decodeMarkup(*found);
    }

    // Nothing comes back both for a missing parameter, which sets no problem, and for an
    // unreadable one, which does.
    std::optional<qint64> integer(const QString &name) {
        const std::optional<QString> value = raw(name);
        if (!value)
            return std::nullopt;
        QStringView written = QStringView(*value).trimmed();
        // An older sheet may quote a number.
        if (written.size() >= 2 && written.startsWith(u'"') && written.endsWith(u'"'))
            written = written.mid(1, written.size() - 2).trimmed();
        // Only the digits lose a zero fraction; written stays whole for the message. "12.00" and
        // "12." give 12, while "12.50" keeps its point and is refused by toLongLong, as is ".0",
        // whose point stands first.
        QStringView digits = written;
        // A whole number held in a double may carry a decimal point and zeros.
        if (const qsizetype point = digits.indexOf(u'.'); point > 0) {
            const QStringView fraction = digits.mid(point + 1);
            if (std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; }))
                digits = digits.left(point);
        }
        // Twelve characters at most, sign included, keep the number far inside qint64, so callers
        // can add to it without overflow. A leading plus is refused here because toLongLong would
        // accept it.
        bool ok = !digits.isEmpty() && digits.front() != u'+' && digits.size() <= 12;
        const qint64 number = ok ? digits.toLongLong(&ok) : 0;
        if (!ok) {
            fail(u"El paràmetre %1 ha de ser un nombre, i és «%2»."_s.arg(name, written));
            return std::nullopt;
        }
        return number;
    }

    // A whole number from low to high; what says so in a sentence.
    std::optional<qint64> count(const QString &name, qint64 low, qint64 high, const QString &what) {
        // Both bounds are allowed. A missing parameter passes through as nothing without becoming
        // a problem.
        const std::optional<qint64> number = integer(name);
        if (number && (*number < low || *number > high)) {
            fail(u"%1, i és %2."_s.arg(what).arg(*number));
            return std::nullopt;
        }
        return number;
    }

    // The code is checked to be one of the kinds before it becomes one.
    ContentKind contentKind(const QString &name, const QString &what) {
        const std::optional<qint64> kind = count(name, FirstKindCode, LastKindCode,
                                                 u"%1 (%2) ha de ser %3, %4 o %5"_s.arg(what, name)
                                                     .arg(kindCode(ContentKind::Texte))
                                                     .arg(kindCode(ContentKind::Imatge))
                                                     .arg(kindCode(ContentKind::So)));
        // The fallback kind only fills the field: whenever it is used, a problem or a missing name
        // is on record and the sheet is not returned.
        return kind ? static_cast<ContentKind>(*kind) : ContentKind{};
    }

private:
    // Held by reference, so the page must outlive the reader.
    const SheetPage &m_page;
    QString m_problem;
    QStringList m_missing;
};

void readSounds(ParamReader &params, SheetData &data) {
    data.SoCorrecte = params.optionalText(u"SoCorrecte"_s);
    data.SoIncorrecte = params.optionalText(u"SoIncorrecte"_s);
    data.SoFi = params.optionalText(u"SoFi"_s);
}

void readOrder(ParamReader &params, const QString &base, int pairs,
               OneBasedArray<qint16, MaxPairs> &order) {
    // Indexed by the value itself, from 1 to pairs, with slot 0 unused; pairs must not exceed
    // MaxPairs, which readRelations has checked.
    bool seen[MaxPairs + 1] = {};
    for (int i = 1; i <= pairs && !params.failed(); ++i) {
        const std::optional<qint64> value = params.integer(base + QString::number(i));
        // Goes on after a missing entry, so that the message can name all that are lacking.
        if (!value)
            continue;
        // The range is tested first because it guards the index into seen. As many values as
        // pairs, all in range and none repeated, make a permutation: with 3 pairs, 2, 1, 2 fails
        // at the third, where seen[2] is already set.
        if (*value < 1 || *value > pairs || seen[*value]) {
            params.fail(u"L'ordre %1 no és una permutació de 1 a %2."_s.arg(base).arg(pairs));
            return;
        }
        seen[*value] = true;
        order[i] = static_cast<qint16>(*value);
    }
}

void readRelations(ParamReader &params, SheetData &data) {
    const std::optional<qint64> pairs =
        params.count(u"NumBotons"_s, MinPairs, MaxPairs,
                     u"El nombre de parelles ha de ser de %1 a %2"_s.arg(MinPairs).arg(MaxPairs));
    // Without the count no numbered parameter can be asked for, so a page lacking it has only
    // NumBotons reported.
    if (!pairs)
        return;
    const int n = static_cast<int>(*pairs);
    data.NumBotons = n;
    readSounds(params, data);
    data.ContingutEsquerra =
        params.contentKind(u"ContingutEsquerra"_s, u"El tipus de la columna esquerra"_s);
    data.ContingutDreta =
        params.contentKind(u"ContingutDreta"_s, u"El tipus de la columna dreta"_s);
    readOrder(params, u"EsquerraAleatori"_s, n, data.EsquerraAleatori);
    readOrder(params, u"DretaAleatori"_s, n, data.DretaAleatori);
    // Needs no test for a problem: once there is one, text() gives empty texts.
    for (int i = 1; i <= n; ++i) {
        data.Esquerra[i] = params.text(u"Esquerra"_s + QString::number(i));
        data.Dreta[i] = params.text(u"Dreta"_s + QString::number(i));
    }
}

void readRightAnswer(ParamReader &params, int question, int answers, SheetData &data) {
    const QString name = u"RespostaBona"_s + QString::number(question);
    const std::optional<QString> raw = params.raw(name);
    // Reads the raw value rather than text(), so a missing answer is only listed as missing; an
    // empty text would end in a problem below and stop the reading.
    if (!raw)
        return;
    const QString letter = decodeMarkup(*raw);
    // Minus one stands for anything but a single known letter. With 3 answers, index 2 is kept,
    // index 3 or more gets the message that there are too few answers, and minus one the message
    // that asks for a letter.
    const qsizetype index = letter.size() == 1 ? AnswerLetters.indexOf(letter.front()) : -1;
    if (index >= 0 && index < answers) {
        data.RespostaBona[question] = letter;
    } else if (index >= answers) {
        params.fail(u"La resposta bona de la pregunta %1 és «%2», però només hi ha %3 respostes."_s
                        .arg(question)
                        .arg(letter)
                        .arg(answers));
    } else {
        params.fail(
            u"La resposta bona de la pregunta %1 (%2) ha de ser una lletra de la A a la %3, i és «%4»."_s
                .arg(question)
                .arg(name, AnswerLetters.mid(answers - 1, 1).toString(), letter));
    }
}

void readTest(ParamReader &params, SheetData &data) {
    const std::optional<qint64> questions = params.count(
        u"NumPreguntes"_s, MinQuestions, MaxQuestions,
        u"El nombre de preguntes ha de ser d'%1 a %2"_s.arg(MinQuestions).arg(MaxQuestions));
    const std::optional<qint64> answers = params.count(
        u"NumRespostes"_s, MinAnswers, MaxAnswers,
        u"El nombre de respostes ha de ser de %1 a %2"_s.arg(MinAnswers).arg(MaxAnswers));
    // Tested only after both counts were read, so that a page lacking both has both named.
    if (!questions || !answers)
        return;
    data.NumPreguntes = static_cast<double>(*questions);
    data.NumRespostes = static_cast<qint16>(*answers);
    readSounds(params, data);
    // Entry a takes the answers of AnswerLetters[a], so the two must keep the same order, and
    // AnswerLetters can have no more letters than there are fields here.
    OneBasedArray<QString, MaxQuestions> *const answerFields[] = {
        &data.ContingutRespostesA, &data.ContingutRespostesB, &data.ContingutRespostesC,
        &data.ContingutRespostesD, &data.ContingutRespostesE};
    for (int i = 1; i <= *questions && !params.failed(); ++i) {
        const QString index = QString::number(i);
        data.FormatPreguntes[i] = params.contentKind(u"FormatPreguntes"_s + index,
                                                     u"El format de la pregunta "_s + index);
        data.FormatRespostes[i] = params.contentKind(
            u"FormatRespostes"_s + index, u"El format de les respostes de la pregunta "_s + index);
        data.ContingutPreguntes[i] = params.text(u"ContingutPreguntes"_s + index);
        // Asked for whatever the question's format is, so the page must hold it even where the
        // value is empty.
        data.FitxersPreguntes[i] = params.text(u"FitxersPreguntes"_s + index);
        // Goes through all the letters, not just the first NumRespostes: a test with 3 answers
        // must still hold the parameters of the others, or it counts as cut short.
        for (qsizetype a = 0; a < AnswerLetters.size(); ++a) {
            (*answerFields[a])[i] = params.text(u"ContingutRespostes"_s + AnswerLetters[a] + index);
        }
        readRightAnswer(params, i, static_cast<int>(*answers), data);
    }
}

// Marked breaks (CR ~) back to CR LF; gives how many there were.
qint64 restoreLineBreaks(QString &text) {
    qint64 marks = 0;
    // The bound skips a CR that ends the text. One character replaces another, so the length and
    // the word offsets stay valid: CR ~ becomes CR LF in place, and a CR before anything else is
    // left alone.
    for (qsizetype i = text.indexOf(u'\r'); i >= 0 && i + 1 < text.size();
         i = text.indexOf(u'\r', i + 1)) {
        if (text[i + 1] == u'~') {
            text[i + 1] = u'\n';
            ++marks;
        }
    }
    return marks;
}

// The Enter presses the height counts. They outnumber the marks only when a break was typed
// and deleted again; then every break of the text is marked.
qint64 enterPresses(const SheetData &data, qint64 marks, const QString &heightText) {
    // More line feeds than marks means some breaks came unmarked, so the height is not used.
    if (data.Textes.count(u'\n') != marks)
        return marks;
    bool ok = false;
    const double height = heightText.toDouble(&ok);
    const double length = static_cast<double>(data.Textes.size());
    const double presses = enterPressesOfHeight(height, length);
    // Written as a negated comparison so that NaN is turned away too. The upper limit keeps the
    // cast to qint64 in range, and the last test wants a whole number but for rounding: with 2
    // marks, 3.0000000001 gives 3, while 2.5 leaves 2.
    if (!ok || !(presses > static_cast<double>(marks)) || presses > 1e9 ||
        std::abs(presses - std::round(presses)) > 1e-6)
        return marks;
    return static_cast<qint64>(std::round(presses));
}

void readHiddenText(ParamReader &params, const SheetPage &page, SheetData &data,
                    QStringList &warnings) {
    const std::optional<qint64> words =
        params.count(u"NumParaules"_s, 0, MaxHiddenWords,
                     u"El nombre de paraules amagades ha de ser de 0 a %1"_s.arg(MaxHiddenWords));
    if (!words)
        return;
    data.Textes = params.text(u"Textes"_s);
    data.SoFi = params.optionalText(u"SoFi"_s);
    data.SoIncorrecte = params.optionalText(u"SoIncorrecte"_s);
    // Must come before enterPresses, which compares the line feeds of the restored text with these
    // marks, and before the words are searched in that text.
    const qint64 marks = restoreLineBreaks(data.Textes);
    data.NumSalts = enterPresses(data, marks, page.heightText);

    QList<WordAt> wanted;
    for (int i = 1; i <= *words && !params.failed(); ++i) {
        const QString index = QString::number(i);
        const QString word = params.text(u"Paraules"_s + index);
        std::optional<qint64> offset = params.integer(u"Punters"_s + index);
        if (!offset)
            continue;
        // Undoes one wrap of a signed 16-bit offset: -1000 becomes 64536. Further lost multiples
        // are left to locateWords.
        if (*offset < 0)
            *offset += OffsetWrap;
        // Still negative means it was below -65536, out of reach of one wrap: -70000 gives -4464.
        // The message takes the wrap off again to show the number as written.
        if (*offset < 0) {
            params.fail(u"La posició de la paraula %1 (Punters%1) no pot ser negativa, i és %2."_s
                            .arg(index)
                            .arg(*offset - OffsetWrap));
            return;
        }
        wanted.append({word, *offset});
    }
    // Past this point wanted has one entry for each word, none skipped, so entry i is word i + 1
    // of the page, as the warning about an empty word relies on.
    if (params.failed() || !params.missing().isEmpty())
        return;
    const QList<qsizetype> located = locateWords(data.Textes, wanted);
    int kept = 0;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const QString &word = wanted[i].word;
        if (located[i] < 0) {
            warnings.append(word.isEmpty()
                                ? u"La paraula %1 és buida i s'ha tret."_s.arg(i + 1)
                                : u"La paraula «%1» no apareix al text i s'ha tret."_s.arg(word));
            continue;
        }
        // Kept words close up to slots 1, 2, 3 without gaps. If the second of three is dropped,
        // the third moves to slot 2 and SeguentParaula becomes 3, the first free slot.
        ++kept;
        data.Paraules[kept] = word;
        // Stores where the word was found, which may differ from the offset the page gave.
        data.Punters[kept] = located[i];
    }
    data.SeguentParaula = static_cast<qint16>(kept + 1);
}

std::optional<SheetKind> kindOfApplet(const QString &appletClass) {
    // With neither separator both searches give -1, and the name starts at 0. "dir/FTest.class"
    // comes down to "ftest".
    QString name = appletClass.mid(
        std::max(appletClass.lastIndexOf(u'/'), appletClass.lastIndexOf(u'\\')) + 1);
    if (name.endsWith(u".class"_s, Qt::CaseInsensitive))
        name.chop(6);
    name = name.toLower();
    if (name == u"frelacio")
        return SheetKind::Relations;
    if (name == u"ftest")
        return SheetKind::Test;
    if (name == u"ftext")
        return SheetKind::HiddenText;
    return std::nullopt;
}

// Serves both a page with no applet and one whose applet is of another class, so the two read
// alike to the user.
Result<OpenedSheet> notASheet(const QString &path) {
    return Failure{
        u"El fitxer «%1» no és una fitxa: no hi ha cap applet FRelacio, FTest o FText."_s.arg(
            shownPath(path)),
        FailureKind::NotASheet, path};
}

Result<OpenedSheet> unusable(const QString &path, const QString &problem) {
    return Failure{u"No es pot obrir la fitxa «%1». %2"_s.arg(shownPath(path), problem),
                   FailureKind::Page, path};
}

// A first line that says what happened, then the details.
Result<OpenedSheet> cutShort(const QString &path, const QString &details) {
    return unusable(path, u"Sembla que la fitxa està tallada.\n"_s + details);
}

QString missingParameters(const QStringList &names) {
    return names.size() == 1 ? u"Hi falta el paràmetre %1."_s.arg(names.front())
                             : u"Hi falten els paràmetres %1."_s.arg(names.join(u", "_s));
}

Result<OpenedSheet> cannotRead(const QString &path, const QString &reason) {
    return Failure{u"No es pot llegir el fitxer «%1»: %2."_s.arg(shownPath(path), reason),
                   FailureKind::File, path};
}

// Reported as a Page failure, like other unfit contents; system errors go out as File.
Result<OpenedSheet> tooLarge(const QString &path) {
    return Failure{u"El fitxer «%1» és massa gran per ser una fitxa."_s.arg(shownPath(path)),
                   FailureKind::Page, path};
}

// The page's text goes as soon as its values are cut out.
Result<OpenedSheet> readPageText(PageText decoded, const QString &path) {
    const PageEncoding encoding = decoded.encoding;
    if (encoding == PageEncoding::Utf16)
        return Failure{
            u"El fitxer «%1» està desat en UTF-16, i una fitxa és en Windows-1252 o UTF-8: "
            u"deseu-lo de nou en una d'aquestes codificacions."_s.arg(shownPath(path)),
            FailureKind::Page, path};
    const Result<SheetPage> cut = cutSheetPage(decoded.text);
    decoded.text = QString();
    // Rebuilt here because the cutter knows no path; for other failures its reason is placed
    // inside a message that names the file.
    if (!cut && cut.error().kind == FailureKind::NotASheet)
        return notASheet(path);
    if (!cut)
        return unusable(path, cut.error().reason);
    const SheetPage &page = *cut;
    const std::optional<SheetKind> kind = kindOfApplet(page.appletClass);
    // Tested before cutShort: a page that breaks off still holds its applet, so one with a foreign
    // applet is no sheet rather than a damaged one.
    if (!kind)
        return notASheet(path);
    // Such a page holds no parameters, so reading on would report them as missing instead of
    // naming the real cause.
    if (page.cutShort)
        return cutShort(path, u"No s'acaba amb </APPLET>."_s);
    // Tests the flag, not the text: a heading that is there but empty is accepted.
    if (!page.hasTitle)
        return unusable(path, u"No hi ha el títol de la fitxa (<H1><CENTER><B>)."_s);

    OpenedSheet sheet;
    sheet.kind = *kind;
    sheet.data.NomFitxer = path;
    sheet.data.TitolFitxa = decodeMarkup(page.title);
    ParamReader params(page);
    switch (*kind) {
    case SheetKind::Relations:
        readRelations(params, sheet.data);
        break;
    case SheetKind::Test:
        readTest(params, sheet.data);
        break;
    case SheetKind::HiddenText:
        readHiddenText(params, page, sheet.data, sheet.warnings);
        break;
    }
    // Missing names win over a problem. If ContingutDreta is absent and DretaAleatori1 is then out
    // of range, the page is reported as cut short; a problem met first leaves the list empty and
    // is reported itself.
    if (!params.missing().isEmpty())
        return cutShort(path, missingParameters(params.missing()));
    if (params.failed())
        return unusable(path, params.problem());
    // Put first, ahead of the warnings about dropped words.
    if (encoding == PageEncoding::Utf8)
        sheet.warnings.prepend(u"La fitxa estava desada en UTF-8; quan la deseu, es desarà en "
                               u"Windows-1252, la codificació de les fitxes."_s);
    return sheet;
}

} // namespace

Result<OpenedSheet> readSheetPage(QByteArrayView bytes, const QString &path) {
    return readPageText(decodePageText(bytes), path);
}

Result<OpenedSheet> readSheetFile(const QString &path) {
    // The system call would stop at a NUL and read another file.
    if (path.contains(QChar(u'\0')))
        return cannotRead(path, systemErrorText(ENOENT));
    const QByteArray name = QFile::encodeName(path);
    // A device or a FIFO reports no size and may never end, or never open: refused first.
    struct stat status;
    if (::stat(name.constData(), &status) != 0)
        return cannotRead(path, systemErrorText(errno));
    if (!S_ISREG(status.st_mode))
        return cannotRead(path, notARegularFileText(status.st_mode));
    if (status.st_size > MaxPageBytes)
        return tooLarge(path);
    // O_NONBLOCK keeps the open from hanging if the name has become a FIFO since the check,
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps child
    // processes from inheriting the descriptor.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return cannotRead(path, systemErrorText(errno));
    // The name may have been pointed elsewhere since; what counts is what was opened.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        // Saved first, since close may change errno.
        const int code = errno;
        ::close(descriptor);
        return cannotRead(path, S_ISREG(status.st_mode) ? systemErrorText(code)
                                                        : notARegularFileText(status.st_mode));
    }
    // A file that grows while it is read is read up to the limit and one byte more.
    QByteArray bytes(std::min<qint64>(status.st_size, MaxPageBytes) + 1, Qt::Uninitialized);
    // The buffer has one byte more than the reported size, so a file of that size meets its end
    // without growing it. It also holds at least one byte, so doubling works even from a reported
    // size of 0.
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            // The extra byte is filled, which proves the file too large; nothing more need be
            // read.
            if (filled > MaxPageBytes)
                break;
            bytes.resize(std::min<qsizetype>(MaxPageBytes + 1, 2 * filled));
        }
        const ssize_t got =
            ::read(descriptor, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        // A signal interrupted the read before any byte came; it is simply tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int code = errno;
            ::close(descriptor);
            return cannotRead(path, systemErrorText(code));
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(descriptor);
    // A file of exactly MaxPageBytes still passes.
    if (filled > MaxPageBytes)
        return tooLarge(path);
    // Cuts off the tail that was never written, as the buffer starts uninitialized.
    bytes.truncate(filled);
    PageText decoded = decodePageText(bytes);
    bytes = QByteArray(); // read as text from here on
    // Moved, so that readPageText holds the text itself and can let it go early.
    return readPageText(std::move(decoded), path);
}

} // namespace fitxes
