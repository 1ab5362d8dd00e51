// OpenSSL reads its configuration file as it is first used, from the section
// that the first user names, or from the default one: whichever use comes
// first decides for the whole process. So every use of OpenSSL here, and that
// of libcurl, starts with EnsureOpenSSLInit, which reads the file once, from
// the section that the process has chosen. Any thread.

#pragma once

#include <string>

namespace net {

// Before any use. An empty name is OpenSSL's default section.
void SetOpenSSLConfigSection(std::string name);

// Reads the configuration, unless it has been read. An error in the file is
// printed, as OpenSSL reports it, and OpenSSL goes on with what it could read.
void EnsureOpenSSLInit();

}  // namespace net
