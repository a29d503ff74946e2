# Writes OUTPUT, a header with a hash of the files in ART and one of those in ALL. The compiler's caches are keyed
# by them, so a result never outlives the code that made it.
set(header "#pragma once\n")
foreach(group ART ALL)
    set(digests "")
    foreach(source IN LISTS ${group})
        file(SHA256 ${source} digest)
        string(APPEND digests ${digest})
    endforeach()
    string(SHA256 digest "${digests}")
    string(APPEND header "inline constexpr const char* ${group}_SOURCES_HASH = \"${digest}\";\n")
endforeach()
file(WRITE ${OUTPUT} "${header}")
