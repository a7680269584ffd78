# namako_link_check(target): the static library also links as a shared object of its own in
# which no symbol may stay undefined. Every symbol it uses must then come from itself or from the
# libraries it links, so a call into a library it does not link (a floor above, a platform)
# fails the build at this target.
# The browser build makes no shared objects; the desktop build checks the same libraries.
function(namako_link_check target)
    if(EMSCRIPTEN)
        return()
    endif()
    add_library(${target}_link_check SHARED ${CMAKE_SOURCE_DIR}/cmake/LinkCheck.cpp)
    target_link_libraries(${target}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    target_link_options(${target}_link_check PRIVATE -Wl,--no-undefined)
endfunction()
