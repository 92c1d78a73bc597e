/*
 * Maps the many host errno values onto the few DOS texts, several causes sharing one text.
 * throwDosErrno wraps the chosen text in a DosError, so callers see only the DOS wording and not
 * the number.
 */
#include "platform/dos_error.hpp"

#include <cerrno>

namespace brindle {

const char* dosTextForErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return dos_text::DiskFull;
        case ENOENT:
            return dos_text::FileNotFound;
        case ENAMETOOLONG:
        case ELOOP:
            return dos_text::PathNotFound;
        case EACCES:
        case EPERM:
            return dos_text::PermissionDenied;
        case EROFS:
        case EISDIR:
        case ENOTDIR:
        case EEXIST:
        case ENOTEMPTY:
        case EBUSY:
        case ETXTBSY:
        case EXDEV:
        case EINVAL:
            return dos_text::PathFileAccess;
        case EMFILE:
        case ENFILE:
            return dos_text::TooManyFiles;
        case ENOMEM:
            return dos_text::OutOfMemory;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return dos_text::DiskNotReady;
        case EIO:
        // Any value not listed above, 0 included, ends here, so the result is never null.
        default:
            return dos_text::DeviceIO;
    }
}

void throwDosErrno(int error) {
    throw DosError(dosTextForErrno(error));
}

}  // namespace brindle
