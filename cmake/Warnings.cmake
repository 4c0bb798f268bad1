# Applied per target so that third-party headers stay out of it. -Wnull-dereference is left
# out: optimised GCC builds raise it from inside the standard library.
function(quill_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
                                           -Wformat=2)
endfunction()
