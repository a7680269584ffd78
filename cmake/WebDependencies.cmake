# The browser build's libraries, built for the browser from Debian's source packages by
# proj.web/build-deps.sh into NAMAKO_WEB_PREFIX. They get the target names the desktop build's
# packages give, so the engine and the game link them unchanged.
set(NAMAKO_WEB_PREFIX "" CACHE PATH "Folder of the browser build's libraries (proj.web/build-deps.sh)")
if(NOT IS_DIRECTORY "${NAMAKO_WEB_PREFIX}/lib")
    message(FATAL_ERROR "NAMAKO_WEB_PREFIX must name the folder proj.web/build-deps.sh made")
endif()

function(namako_web_library name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    # SDL2's own folder first: the compiler's system headers hold an older SDL of the same names.
    target_include_directories(${name} INTERFACE ${NAMAKO_WEB_PREFIX}/include/SDL2 ${NAMAKO_WEB_PREFIX}/include)
    foreach(archive ${ARGN})
        target_link_libraries(${name} INTERFACE ${NAMAKO_WEB_PREFIX}/lib/${archive})
    endforeach()
endfunction()

namako_web_library(PkgConfig::SDL2 libSDL2.a)
namako_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a libSDL2.a)
namako_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a libSDL2.a)
namako_web_library(ZLIB::ZLIB libz.a)
# WebGL comes with the compiler's own GL library; one thread, so no thread library.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# pugixml is one source file.
add_library(namako_pugixml STATIC ${NAMAKO_WEB_PREFIX}/src/pugixml/pugixml.cpp)
target_include_directories(namako_pugixml PUBLIC ${NAMAKO_WEB_PREFIX}/src/pugixml)
add_library(pugixml::pugixml ALIAS namako_pugixml)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${NAMAKO_WEB_PREFIX}/headers)
