#pragma once

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <span>

namespace fitxes {

// What a medium of a sheet is to the player: something shown, or something played.
enum class MediaKind {
    Image,
    Sound,
};

// The file formats the player shows or plays, told by their first bytes.
enum class MediaFormat {
    Gif,
    Jpeg,
    Png,
    WebP,
    Svg,
    Bmp,
    Au,
    Wav,
    Mp3,
    Ogg,
    M4a,
};

// One extension a sheet's image or sound may carry. The player's own copy of this table
// (player/js/media-types.js) must say the same; a test holds them equal.
struct MediaType final {
    // Lower case, without the dot.
    QStringView extension;
    MediaKind kind;
    // What the player hands the browser with the bytes: an SVG without its type is not drawn.
    QStringView mimeType;
    MediaFormat format;
};

// Every extension, images first, in the order the file pickers list them.
std::span<const MediaType> mediaTypes();

// The extensions of one kind, in the table's order.
QStringList mediaExtensions(MediaKind kind);

// The type a file name says by its extension, in any letter case; nothing for another name.
// "\" and "/" both end a folder's name.
const MediaType *mediaTypeOfName(QStringView name);

// How many first bytes mediaFormatOf looks at, at most.
inline constexpr qsizetype MediaHeadBytes = 4096;

// The format that a file's first bytes (up to MediaHeadBytes of them) are the start of, by its
// signature; nothing for bytes of no format in the table.
std::optional<MediaFormat> mediaFormatOf(QByteArrayView firstBytes);

// Whether a file named as named, whose first bytes are these, is what its name says: an image
// or a sound of a format the player takes, of the kind its name says. A raster image under
// another image's extension, or a sound under another sound's, plays all the same, since the
// browser and the player go by the bytes; an SVG is drawn only as an SVG, and nothing else as one.
bool isWhatItsNameSays(const MediaType &named, QByteArrayView firstBytes);

} // namespace fitxes
