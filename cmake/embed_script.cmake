# Writes HEADER, which defines the text of SCRIPT as a constant named after it.
# The constant is not inline, or two scripts of one name would be merged.

cmake_path(GET SCRIPT FILENAME file_name)
string(REGEX MATCHALL "[a-z0-9]+" words ${file_name})
set(constant k)
foreach(word IN LISTS words)
  string(SUBSTRING ${word} 0 1 initial)
  string(SUBSTRING ${word} 1 -1 rest)
  string(TOUPPER ${initial} initial)
  string(APPEND constant ${initial}${rest})
endforeach()

file(READ ${SCRIPT} text)
file(WRITE ${HEADER} "// Generated from ${file_name}.
#pragma once

namespace embedded {
constexpr char ${constant}[] = R\"embedded(${text})embedded\";
}
")
