#pragma once

#include <QByteArrayView>
#include <QString>

namespace fitxes {

enum class PageEncoding {
    Windows1252,
    // Saved again by a text editor: a byte-order mark, or bytes that read cleanly as UTF-8.
    Utf8,
    // Not read: its text is refused with a reason that names it.
    Utf16,
};

struct PageText final {
    QString text;
    PageEncoding encoding = PageEncoding::Windows1252;
};

// The page's characters, in the encoding its bytes show. Our sheets hold Windows-1252; a
// page with bytes above 0x7F that make whole UTF-8 sequences, all of them, is UTF-8.
PageText decodePageText(QByteArrayView bytes);

} // namespace fitxes
