# Runs the Java bridge test program in a JVM with the JNI checks on (-Xcheck:jni) and fails when
# it fails or when the JVM, the checks or a sanitizer printed a warning or an error.
# Variables: JAVA, CLASSPATH, LIBRARY, MODE, RESOURCES, WRITABLE (made afresh), PRELOAD (optional).
# MODE "game" runs the game test instead: the resources are packed into a zip first (the stand-in
# of an application package) and the game reads them from there only.

file(REMOVE_RECURSE ${WRITABLE})
file(MAKE_DIRECTORY ${WRITABLE})

if(MODE STREQUAL "game")
    set(package ${WRITABLE}-package.zip)
    file(REMOVE ${package})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${package} --format=zip .
                    WORKING_DIRECTORY ${RESOURCES} RESULT_VARIABLE packed)
    if(NOT packed EQUAL 0)
        message(FATAL_ERROR "cannot pack ${RESOURCES} into ${package}")
    endif()
    set(program com.namakogame.test.GameTest ${LIBRARY} ${package} ${WRITABLE})
else()
    set(program com.namakogame.test.BridgeTest ${LIBRARY} ${MODE} ${RESOURCES} ${WRITABLE})
endif()

set(environment "ASAN_OPTIONS=handle_segv=0:detect_leaks=0:abort_on_error=0"
                "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
if(PRELOAD)
    list(APPEND environment "LD_PRELOAD=${PRELOAD}")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${environment}
            ${JAVA} -Xcheck:jni -cp ${CLASSPATH} ${program}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
message("${output}")
message("${errors}")

if(NOT result EQUAL 0)
    message(FATAL_ERROR "the JVM test program failed (exit ${result})")
endif()
foreach(pattern "WARNING" "FATAL ERROR" "AddressSanitizer" "runtime error" "Exception in thread")
    string(FIND "${output}${errors}" "${pattern}" found)
    if(NOT found EQUAL -1)
        message(FATAL_ERROR "the JVM printed \"${pattern}\"")
    endif()
endforeach()
