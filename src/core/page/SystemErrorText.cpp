/*
 * Turns errno values and st_mode file types into short Catalan phrases without a final full stop.
 * The functions keep no state and only build strings, so they can be called in any order; the file
 * type check borrows its folder wording from the errno switch, which keeps the two alike.
 */
#include "SystemErrorText.h"

#include <QtGlobal>
#include <cerrno>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace fitxes {

QString systemErrorText(int code) {
    switch (code) {
    case ENOENT:
        return u"El fitxer o la carpeta no existeix"_s;
    case ENOTDIR:
        return u"Una part del camí no és una carpeta"_s;
    case EACCES:
        return u"S'ha denegat el permís"_s;
    case EPERM:
        return u"L'operació no està permesa"_s;
    case EROFS:
        return u"El disc només es pot llegir"_s;
    case EISDIR:
        return u"És una carpeta"_s;
    case ENAMETOOLONG:
        return u"El nom del fitxer és massa llarg"_s;
    case ELOOP:
        return u"Hi ha massa enllaços simbòlics encadenats"_s;
    case ENOSPC:
        return u"No queda espai al disc"_s;
    case EDQUOT:
        return u"S'ha exhaurit la quota de disc"_s;
    case EIO:
        return u"Error d'entrada/sortida del disc"_s;
    case ETXTBSY:
        return u"El fitxer és un programa en ús"_s;
    case EMFILE:
        return u"El programa té massa fitxers oberts"_s;
    case ENFILE:
        return u"El sistema té massa fitxers oberts"_s;
    case EEXIST:
        return u"El fitxer ja existeix"_s;
    case EBUSY:
        return u"El fitxer o el dispositiu està ocupat"_s;
    case EFBIG:
        return u"El fitxer és massa gran"_s;
    case ENOMEM:
        return u"No hi ha prou memòria"_s;
    case EINVAL:
        return u"Argument no vàlid"_s;
    case EXDEV:
        return u"El fitxer i la seva carpeta són en discos diferents"_s;
    // On Linux ENOTSUP has this same value, so a separate case for it would not compile.
    case EOPNOTSUPP:
        return u"El sistema de fitxers no admet l'operació"_s;
    default:
        // The wording here follows the system's locale, so it may not be Catalan.
        return qt_error_string(code);
    }
}

QString notARegularFileText(unsigned int mode) {
    // The macros compare the whole type field and ignore permissions: 040755 masks to 040000, a
    // folder.
    if (S_ISDIR(mode))
        return systemErrorText(EISDIR);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"És un dispositiu, no un fitxer normal"_s;
    if (S_ISFIFO(mode))
        return u"És una canonada (FIFO), no un fitxer normal"_s;
    if (S_ISSOCK(mode))
        return u"És un sòcol, no un fitxer normal"_s;
    // A regular file's mode would also end here, so callers must rule that out first.
    return u"No és un fitxer normal"_s;
}

// Takes no mode, because files in /proc generally report themselves as regular.
QString systemFileText() {
    return u"És un fitxer del sistema, no un fitxer normal"_s;
}

} // namespace fitxes
