#pragma once

#include <QStringView>

class QPlainTextEdit;

namespace fitxes {

// Longest run of characters without a blank that a text box still wraps at word boundaries.
// Qt 6.4 lays out each screen line of a longer run by reading on to the run's end before it
// breaks the line anywhere, which takes time quadratic in the run: 74 s for a line of 1 MiB.
inline constexpr qsizetype LongestWrappedWord = 1000;

// Whether text holds a run of more than LongestWrappedWord characters without a blank.
bool holdsLongWord(QStringView text);

// Makes box wrap anywhere while its text holds such a run, and at word boundaries otherwise.
void wrapLongWordsAnywhere(QPlainTextEdit *box);

// For a text about to go into box: a long word in it switches the wrapping before it is laid out,
// instead of laying the text out twice.
void prepareWrappingFor(QPlainTextEdit *box, QStringView text);

} // namespace fitxes
