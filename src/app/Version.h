/*
 * Declares the call that gives the program's version text.
 */
#pragma once
namespace tf {
const char* AppVersion();
}
