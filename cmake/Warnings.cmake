# Warnings are errors for every target of ours.
add_library(namako_warnings INTERFACE)
target_compile_options(namako_warnings INTERFACE -Wall -Wextra -Werror)

# At -O3, GCC 12 reports an overlapping copy inside std::string concatenation
# ("text" + std::to_string(n)) that cannot happen: a false positive of its -Wrestrict in the
# standard library's inlined code. Real overlapping copies are caught at run time by
# AddressSanitizer in the test build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(namako_warnings INTERFACE -Wno-restrict)
endif()
