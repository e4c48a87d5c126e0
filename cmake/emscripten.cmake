# WebAssembly with Debian's Emscripten. Its compiler driver runs parts of itself under the
# machine's node, which finds Emscripten's JavaScript modules only through NODE_PATH, and the
# programs it makes run under that node only without its experimental fetch.
set(QUORREL_EMSCRIPTEN_NODE_PATH /usr/share/nodejs)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=${QUORREL_EMSCRIPTEN_NODE_PATH})
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=${QUORREL_EMSCRIPTEN_NODE_PATH})
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=${QUORREL_EMSCRIPTEN_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${QUORREL_EMSCRIPTEN_NODE_PATH})
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE STRING "" FORCE)

# WebAssembly features every current browser runs, only where they pay (see the libraries'
# own CMakeLists): bulk memory (copies and fills as single instructions) in DirectDraw and the
# displays. Bulk memory only in libraries without thread_local: with it, this clang keeps
# thread_local as real thread-local storage, which a program without threads cannot link; and
# this Emscripten's C library has no bulk-memory memcpy of its own.

# The layer reports an allocation that fails (a surface too large) by catching bad_alloc.
# The program marks its printf-like calls gnu_printf, which clang does not know.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -Wno-ignored-attributes")
set(CMAKE_EXE_LINKER_FLAGS_INIT -fexceptions)
