# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix-threads compilers, whose
# C++ library has std::thread and std::mutex). Boost.Graph is header-only: the build host's
# headers are offered through a folder of their own, so that the rest of the host's include
# directory cannot shadow the Windows headers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(palvio_boost_headers ${CMAKE_BINARY_DIR}/host-boost)
if(NOT EXISTS ${palvio_boost_headers}/boost)
  file(MAKE_DIRECTORY ${palvio_boost_headers})
  file(CREATE_LINK /usr/include/boost ${palvio_boost_headers}/boost SYMBOLIC)
endif()
set(Boost_INCLUDE_DIR ${palvio_boost_headers} CACHE PATH "Boost headers for the Windows build")
set(Boost_NO_BOOST_CMAKE ON)

# One executable with nothing beside it: the C++ runtime and the thread library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
