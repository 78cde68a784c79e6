/*
 * Turns an Exec value into a program and its arguments in three passes: string escapes are undone
 * over the whole value, the result is split into words by its quotes, and then each word has its
 * field codes replaced or dropped. The order matters. The quoting rules read backslashes that the
 * first pass must already have reduced, and the URL or path goes in after the split, so a blank or
 * a percent sign in it is not read as syntax.
 */
#include "DesktopExec.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// The escapes of every string value of a desktop entry, undone before the Exec quoting is.
QString unescapeValue(const QString &value) {
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and stays as it is.
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u's':
            text += u' ';
            break;
        case u'n':
            text += u'\n';
            break;
        case u't':
            text += u'\t';
            break;
        case u'r':
            text += u'\r';
            break;
        // Four backslashes in the file leave two here, and inside quotes splitWords makes them
        // one.
        default:
            // "\\" becomes one backslash; any other stays for the quoting rules.
            if (next != u'\\')
                text += c;
            text += next;
            break;
        }
    }
    return text;
}

struct Word {
    QString text;
    // Set by an opening quote anywhere in the word, so that "" still counts as an argument
    // although its text is empty.
    bool quoted = false;
};

// Blank-separated words; inside double quotes a backslash keeps the next character.
std::optional<QList<Word>> splitWords(const QString &command) {
    QList<Word> words;
    Word word;
    bool inWord = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\' && i + 1 < command.size()) {
                word.text += command[++i];
            } else {
                word.text += c;
            }
        } else if (c == u'"') {
            // Quotes may open in the middle of a word: a"b c"d is the single word ab cd.
            inQuotes = true;
            inWord = true;
            word.quoted = true;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord)
                words.append(word);
            word = {};
            inWord = false;
        } else {
            word.text += c;
            inWord = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (inWord)
        words.append(word);
    return words;
}

// "%%" is a percent sign; a field code inside a longer word is dropped.
QString withoutFieldCodes(const QString &word) {
    QString text;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] == u'%' && i + 1 < word.size()) {
            // Skips the code's letter as well: "a%ib" becomes "ab" and "50%%" becomes "50%". A
            // percent sign that ends the word stays.
            if (word[++i] == u'%')
                text += u'%';
            continue;
        }
        text += word[i];
    }
    return text;
}

} // namespace

std::optional<QStringList> desktopExecCommand(const QString &exec, const QString &url,
                                              const QString &path) {
    const std::optional<QList<Word>> words = splitWords(unescapeValue(exec));
    if (!words || words->isEmpty())
        return std::nullopt;
    QStringList command;
    bool targetGiven = false;
    for (const Word &word : *words) {
        const QString &text = word.text;
        // A field code standing alone, quoted or not, is the target or nothing.
        if (!command.isEmpty() && text.size() == 2 && text[0] == u'%' && text[1] != u'%') {
            const QChar code = text[1];
            const bool wantsUrl = code == u'u' || code == u'U';
            const bool wantsPath = code == u'f' || code == u'F';
            // The first target code wins: in "viewer %u %f" the URL goes in and %f adds nothing.
            if ((wantsUrl || wantsPath) && !targetGiven) {
                command.append(wantsUrl ? url : path);
                targetGiven = true;
            }
            continue;
        }
        const QString plain = withoutFieldCodes(text);
        // An unquoted word made only of codes, such as %i%c, vanishes instead of becoming an empty
        // argument.
        if (!plain.isEmpty() || word.quoted)
            command.append(plain);
    }
    if (command.isEmpty())
        return std::nullopt;
    if (!targetGiven)
        command.append(url);
    return command;
}

} // namespace fitxes
