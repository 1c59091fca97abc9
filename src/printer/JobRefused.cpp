/*
 * Turns an errno into the text that JobRefused messages show. Common disk and permission errors
 * get fixed wording; any other number gets the C library's description.
 */
#include "printer/JobRefused.h"

#include <cerrno>
#include <cstring>

namespace zv::printer {

std::string describeError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "disco cheio";
    case EACCES:
    case EPERM:
    case EROFS:
        return "sem permissão de gravação";
    case ENOENT:
        return "pasta inexistente";
    case EFBIG:
        return "arquivo maior que o permitido";
    case EXDEV:
        return "a pasta temporária e a pasta de spool estão em discos diferentes";
    default:
        return std::strerror(error);
    }
}

} // namespace zv::printer
