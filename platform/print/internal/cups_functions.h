// The functions of libcups that printing calls, from the library opened when
// a document is first printed (see base::FunctionTable).

#pragma once

#include <cups/cups.h>

#include "platform/base/function_table.h"

namespace print::internal {

// Null from base::GetFunctions when libcups cannot be loaded.
struct CupsFunctions : base::FunctionTable {
  CupsFunctions() : FunctionTable("libcups.so.2") {}
  BASE_FUNCTION(cupsAddIntegerOption);
  BASE_FUNCTION(cupsAddOption);
  BASE_FUNCTION(cupsCancelJob2);
  BASE_FUNCTION(cupsCopyDestInfo);
  BASE_FUNCTION(cupsCreateJob);
  BASE_FUNCTION(cupsEncryption);
  BASE_FUNCTION(cupsFinishDocument);
  BASE_FUNCTION(cupsFreeDestInfo);
  BASE_FUNCTION(cupsFreeDests);
  BASE_FUNCTION(cupsFreeOptions);
  BASE_FUNCTION(cupsGetDestMediaDefault);
  BASE_FUNCTION(cupsGetNamedDest);
  BASE_FUNCTION(cupsLastErrorString);
  BASE_FUNCTION(cupsServer);
  BASE_FUNCTION(cupsStartDocument);
  BASE_FUNCTION(cupsWriteRequestData);
  BASE_FUNCTION(httpClose);
  BASE_FUNCTION(httpConnect2);
  BASE_FUNCTION(ippPort);
};

}  // namespace print::internal
