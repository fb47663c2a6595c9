# Cross-build for 64-bit Windows with Debian's mingw-w64 (the posix-thread compiler, whose
# libstdc++ has std::thread), run under Wine where CMake or CTest runs a built program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No DLL of the compiler's run time beside the programs: only the Firebird client's is needed.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(WINE_PROGRAM NAMES wine wine64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
# A library named by its full path (ODBC's import library) leaves the link line in dynamic mode,
# which would take the compiler's own libraries as DLLs again.
set(CMAKE_LINK_SEARCH_END_STATIC ON)
# GCC 12 warns falsely on std::string's operator+ (its bug 105329) in the Windows headers' build.
add_compile_options(-Wno-restrict)
