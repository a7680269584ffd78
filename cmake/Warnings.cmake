# Warnings are errors for every target of ours.
add_library(namako_warnings INTERFACE)
target_compile_options(namako_warnings INTERFACE -Wall -Wextra -Werror)
