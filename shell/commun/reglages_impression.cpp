/*
 * Every caller gets the same print settings, created on the first call.
 */
#include "reglages_impression.h"
namespace kvn {
ReglagesImpression& reglages_impression()
{
    static ReglagesImpression r;
    return r;
}
}
