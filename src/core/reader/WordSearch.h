#pragma once

#include <QList>
#include <QString>

namespace fitxes {

// Older sheets wrote offsets as signed 16-bit numbers, so one may have lost multiples of this.
inline constexpr qint64 OffsetWrap = 65536;

struct WordAt final {
    QString word;
    qint64 offset = 0;
};

// Where each word is in the text: at its offset, at its offset plus a multiple of 65536 that an
// older sheet lost, or else at its nearest occurrence, a tie going to the later one; -1 when
// the text lacks it (and for an empty word). Words near their offset are found near it; the
// others all together in one pass over the text, so a sheet costs a bounded number of passes
// however many of its words are missing.
QList<qsizetype> locateWords(const QString &text, const QList<WordAt> &words);

} // namespace fitxes
