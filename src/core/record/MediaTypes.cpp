/*
 * Keeps one table of media types and reads it in two independent ways: by the extension in a
 * file's name and by the signature in its first bytes. isWhatItsNameSays joins the two, comparing
 * the detected format with the table entry found from the name. The table is constant and lives
 * for the whole run, so the spans and pointers handed out stay valid and callers own nothing.
 */
#include "MediaTypes.h"

#include <QString>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

namespace {

// Extensions must stay in lower case: mediaTypeOfName folds the name's letters but compares them
// with these as they stand. Two extensions may share a format, as jpg and jpeg do.
constexpr std::array Types{
    MediaType{u"gif", MediaKind::Image, u"image/gif", MediaFormat::Gif},
    MediaType{u"jpg", MediaKind::Image, u"image/jpeg", MediaFormat::Jpeg},
    MediaType{u"jpeg", MediaKind::Image, u"image/jpeg", MediaFormat::Jpeg},
    MediaType{u"png", MediaKind::Image, u"image/png", MediaFormat::Png},
    MediaType{u"webp", MediaKind::Image, u"image/webp", MediaFormat::WebP},
    MediaType{u"svg", MediaKind::Image, u"image/svg+xml", MediaFormat::Svg},
    MediaType{u"bmp", MediaKind::Image, u"image/bmp", MediaFormat::Bmp},
    MediaType{u"au", MediaKind::Sound, u"audio/basic", MediaFormat::Au},
    MediaType{u"snd", MediaKind::Sound, u"audio/basic", MediaFormat::Au},
    MediaType{u"wav", MediaKind::Sound, u"audio/wav", MediaFormat::Wav},
    MediaType{u"mp3", MediaKind::Sound, u"audio/mpeg", MediaFormat::Mp3},
    MediaType{u"ogg", MediaKind::Sound, u"audio/ogg", MediaFormat::Ogg},
    MediaType{u"oga", MediaKind::Sound, u"audio/ogg", MediaFormat::Ogg},
    MediaType{u"m4a", MediaKind::Sound, u"audio/mp4", MediaFormat::M4a},
};

// The size is tested before slicing, since sliced() requires the range to lie within the view;
// bytes too short for the signature simply do not match.
bool at(QByteArrayView bytes, qsizetype offset, QByteArrayView signature) {
    return bytes.size() >= offset + signature.size() &&
           bytes.sliced(offset, signature.size()) == signature;
}

// An SVG is text: after a byte-order mark and blanks, markup, with the svg element near the top
// (after the XML declaration, comments and a document type).
bool isSvg(QByteArrayView bytes) {
    if (at(bytes, 0, "\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Blanks are skipped by index, so an empty or all-blank text ends with start at the size, and
    // the bound in the return stops a read past the end.
    qsizetype start = 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t' ||
                                    bytes[start] == '\r' || bytes[start] == '\n'))
        ++start;
    return start < bytes.size() && bytes[start] == '<' && bytes.indexOf("<svg") >= 0;
}

bool isMediaKindOf(MediaFormat format, MediaKind kind) {
    return std::any_of(Types.cbegin(), Types.cend(), [&](const MediaType &type) {
        return type.format == format && type.kind == kind;
    });
}

} // namespace

std::span<const MediaType> mediaTypes() {
    return Types;
}

QStringList mediaExtensions(MediaKind kind) {
    QStringList extensions;
    for (const MediaType &type : Types) {
        if (type.kind == kind)
            extensions.append(type.extension.toString());
    }
    return extensions;
}

const MediaType *mediaTypeOfName(QStringView name) {
    // lastIndexOf gives -1 when there is no separator, so folder + 1 is then 0 and the whole name
    // is kept. For "sons\gat.MP3" the base is "gat.MP3" and the extension "MP3". Cutting the
    // folder first keeps a dot in a folder's name from counting.
    const qsizetype folder = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QStringView base = name.sliced(folder + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot < 0)
        return nullptr;
    const QStringView extension = base.sliced(dot + 1);
    // ASCII letters only, as the player matches: a folded letter such as U+017F would name a type
    // that the player does not know.
    const auto asciiLower = [](QChar c) {
        return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    };
    // The four-iterator std::equal also compares lengths, so "jp" does not match "jpg", and the
    // empty extension of a name ending in a dot matches nothing.
    const auto found = std::find_if(Types.cbegin(), Types.cend(), [&](const MediaType &type) {
        return std::equal(extension.begin(), extension.end(), type.extension.begin(),
                          type.extension.end(),
                          [&](QChar a, QChar b) { return asciiLower(a) == b; });
    });
    return found == Types.cend() ? nullptr : &*found;
}

std::optional<MediaFormat> mediaFormatOf(QByteArrayView firstBytes) {
    const QByteArrayView bytes = firstBytes.first(std::min(firstBytes.size(), MediaHeadBytes));
    if (at(bytes, 0, "GIF87a") || at(bytes, 0, "GIF89a"))
        return MediaFormat::Gif;
    if (at(bytes, 0, "\xFF\xD8\xFF"))
        return MediaFormat::Jpeg;
    if (at(bytes, 0, "\x89PNG\r\n\x1A\n"))
        return MediaFormat::Png;
    // RIFF is a container shared by WebP and WAV; the tag at offset 8, after the four-byte length,
    // tells them apart.
    if (at(bytes, 0, "RIFF") && at(bytes, 8, "WEBP"))
        return MediaFormat::WebP;
    if (at(bytes, 0, "RIFF") && at(bytes, 8, "WAVE"))
        return MediaFormat::Wav;
    // Two letters are a weak signature, so the 14 bytes of a BMP file header must be there too.
    if (at(bytes, 0, "BM") && bytes.size() >= 14)
        return MediaFormat::Bmp;
    if (at(bytes, 0, ".snd"))
        return MediaFormat::Au;
    if (at(bytes, 0, "OggS"))
        return MediaFormat::Ogg;
    if (at(bytes, 4, "ftyp"))
        return MediaFormat::M4a;
    // A tag first, or straight a frame: eleven bits set.
    if (at(bytes, 0, "ID3") || (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                                (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0))
        return MediaFormat::Mp3;
    if (isSvg(bytes))
        return MediaFormat::Svg;
    return std::nullopt;
}

bool isWhatItsNameSays(const MediaType &named, QByteArrayView firstBytes) {
    const std::optional<MediaFormat> format = mediaFormatOf(firstBytes);
    if (!format || !isMediaKindOf(*format, named.kind))
        return false;
    // Both sides must agree on being SVG. PNG bytes named .jpg give false == false and pass; PNG
    // bytes named .svg give false == true and fail.
    return (*format == MediaFormat::Svg) == (named.format == MediaFormat::Svg);
}

} // namespace fitxes
