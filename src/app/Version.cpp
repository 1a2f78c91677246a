/*
 * Returns TENFOLD_VERSION, a macro the build must define as a string.
 */
#include "app/Version.h"
namespace tf {
const char* AppVersion() { return TENFOLD_VERSION; }
}
