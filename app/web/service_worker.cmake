# Writes DIR/service_worker.js from TEMPLATE: the page's FILES (names in DIR, separated by
# commas) each with its SHA-256, and a version made from them all.
# Usage: cmake -DDIR=... -DTEMPLATE=... -DFILES=index.html,quarnix.js,... -P service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
set(list "")
set(lines "")
foreach(name IN LISTS files)
  if(NOT EXISTS "${DIR}/${name}")
    message(FATAL_ERROR " quarnix: ${DIR}/${name} is missing, so the page's service worker cannot "
                        "list it; build the page's target again")
  endif()
  file(SHA256 "${DIR}/${name}" hash)
  string(APPEND list "${name} ${hash}\n")
  if(lines)
    string(APPEND lines ",\n")
  endif()
  string(APPEND lines "  ['${name}', '${hash}']")
endforeach()
# 64 bits of the list's hash: two builds that differ in any file differ here.
string(SHA256 version "${list}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${lines}")
configure_file("${TEMPLATE}" "${DIR}/service_worker.js" @ONLY)
# configure_file leaves a file that did not change as it was; the build's rule wants it newer
# than what it was made from.
file(TOUCH "${DIR}/service_worker.js")
