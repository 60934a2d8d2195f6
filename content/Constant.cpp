/*
 * Defines the archive password from a build macro, checking at compile time that it is set.
 */
#include "content/Constant.h"

#ifndef TESSERA_ARCHIVE_PASSWORD
#error "TESSERA_ARCHIVE_PASSWORD must be set by the build"
#endif

const char* const Constant::PASSWORD = TESSERA_ARCHIVE_PASSWORD;

// sizeof also counts the terminating null, hence 27.
static_assert(sizeof(TESSERA_ARCHIVE_PASSWORD) == 27, "the archive password is 26 characters");
