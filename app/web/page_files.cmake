# Writes the page's two lists of its own files into DIR, once the program is linked: index.html
# from PAGE (its @PAGE_FILES@ the program's files, @SHA256_JS@ the script SHA256_JS), then
# service_worker.js from WORKER with every file the worker KEEPS (names in DIR, separated by
# commas), each with its SHA-256, and a version made from them all. The program's files
# (quarnix.js, .wasm, .data) are asked for with a stamp of their contents, ?v= and the first 16
# hex digits of their SHA-256, so that no cache holds two builds' files under one address.
# Usage: cmake -DDIR=... -DPAGE=... -DSHA256_JS=... -DWORKER=... -DKEEPS=index.html,... \
#          -P page_files.cmake
cmake_minimum_required(VERSION 3.25)
set(program quarnix.js quarnix.wasm quarnix.data)
string(REPLACE "," ";" keeps "${KEEPS}")
foreach(name IN LISTS program keeps)
  if(NOT name STREQUAL "index.html" AND NOT EXISTS "${DIR}/${name}")
    message(FATAL_ERROR " quarnix: ${DIR}/${name} is missing, so the page cannot list it; build "
                        "the page's target again")
  endif()
endforeach()

# The address the page asks for a program's file at, from the file's SHA-256.
function(stamped name hash out)
  string(SUBSTRING "${hash}" 0 16 stamp)
  set(${out} "${name}?v=${stamp}" PARENT_SCOPE)
endfunction()

# The page: its list of the program's files, as a JavaScript object literal.
set(entries "")
foreach(name IN LISTS program)
  file(SHA256 "${DIR}/${name}" hash)
  file(SIZE "${DIR}/${name}" size)
  stamped(${name} ${hash} address)
  if(entries)
    string(APPEND entries ",\n")
  endif()
  string(APPEND entries
    "    '${name}': { url: '${address}', size: ${size}, sha256: '${hash}' }")
endforeach()
set(PAGE_FILES "{\n${entries}\n  }")
file(READ "${SHA256_JS}" SHA256_JS)
string(STRIP "${SHA256_JS}" SHA256_JS)
string(REPLACE "\n" "\n  " SHA256_JS "  ${SHA256_JS}")
configure_file("${PAGE}" "${DIR}/index.html" @ONLY)

# The worker: every file it keeps, by the address the page asks for it at.
set(list "")
set(lines "")
foreach(name IN LISTS keeps)
  file(SHA256 "${DIR}/${name}" hash)
  set(address ${name})
  if(name IN_LIST program)
    stamped(${name} ${hash} address)
  endif()
  string(APPEND list "${address} ${hash}\n")
  if(lines)
    string(APPEND lines ",\n")
  endif()
  string(APPEND lines "  ['${address}', '${hash}']")
endforeach()
# 64 bits of the list's hash: two builds that differ in any file differ here.
string(SHA256 version "${list}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${lines}")
configure_file("${WORKER}" "${DIR}/service_worker.js" @ONLY)
# configure_file leaves a file that did not change as it was; the build's rule wants them newer
# than what they were made from.
file(TOUCH "${DIR}/index.html" "${DIR}/service_worker.js")
