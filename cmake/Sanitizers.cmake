# ASan + UBSan for the engine, the game and the tests (never for the asset generator).
add_library(namako_sanitize INTERFACE)
if(NAMAKO_SANITIZE)
    set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_compile_options(namako_sanitize INTERFACE ${_san})
    target_link_options(namako_sanitize INTERFACE ${_san})
endif()

# Environment for every test: leak suppressions for third-party libraries only, headless SDL.
set(NAMAKO_TEST_ENV
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "SDL_VIDEODRIVER=dummy"
    "SDL_AUDIODRIVER=dummy"
    "NAMAKO_RESOURCES=${CMAKE_BINARY_DIR}/Resources")

# namako_add_test(NAME sources... LIBS libs...): one GoogleTest executable registered with CTest.
function(namako_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main namako_warnings namako_sanitize)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${NAMAKO_TEST_ENV}" TIMEOUT 900)
endfunction()
