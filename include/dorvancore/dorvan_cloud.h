/* Cloud account, media and programs. */
#ifndef DORVAN_CLOUD_H
#define DORVAN_CLOUD_H

#include "dorvan_export.h"

#ifdef __cplusplus
#include <string>

DORVAN_EXTERN_C_BEGIN

/* Two texts kept for hosts that link against them: empty when the library is
 * loaded; no operation reads or changes them. */
DORVAN_API extern std::string uploadType;
DORVAN_API extern std::string size;

DORVAN_EXTERN_C_END
#endif

#endif
