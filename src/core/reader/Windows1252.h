#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace fitxes {

// One character a byte. The five bytes the code page leaves unassigned read as the C1 control
// of the same number, which is also what a writer's reference for that control decodes to.
QString decodeWindows1252(QByteArrayView bytes);

// Undoes what the writers escape: &amp; &quot; &lt; &gt; and decimal or hexadecimal character
// references. Anything else, a lone "&" of an older sheet included, is kept as it stands.
QString decodeMarkup(QStringView text);
// The same; a text with nothing to undo comes back shared, not copied.
QString decodeMarkup(const QString &text);

} // namespace fitxes
