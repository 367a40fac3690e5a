# Web.cmake: the dependencies of the phone build (Emscripten, WebAssembly) without touching the host's.
# Included right after project() by the web presets (CMAKE_PROJECT_INCLUDE); does nothing outside Emscripten.
#
# Header-only libraries (GLM, nlohmann-json, stb) come from Debian's packages through a private include
# folder that holds only them, so the host's C library headers never reach the WebAssembly compiler.
# Bullet comes from SKYVANE_BULLET_WASM: the prefix scripts/build-web builds from Debian's source package.
if(NOT EMSCRIPTEN)
  return()
endif()

set(SKYVANE_BULLET_WASM "" CACHE PATH "Bullet built for WebAssembly (include/ and lib/); scripts/build-web makes it")
if(NOT EXISTS "${SKYVANE_BULLET_WASM}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "Bullet for WebAssembly not found in '${SKYVANE_BULLET_WASM}'. "
                      "Build the web version with scripts/build-web, which builds Bullet first.")
endif()

set(_web_deps "${CMAKE_BINARY_DIR}/web-deps")
file(MAKE_DIRECTORY "${_web_deps}/include" "${_web_deps}/pkgconfig")

# Only these header folders are visible to the WebAssembly compiler.
foreach(_dir glm nlohmann stb)
  if(EXISTS "/usr/include/${_dir}" AND NOT EXISTS "${_web_deps}/include/${_dir}")
    file(CREATE_LINK "/usr/include/${_dir}" "${_web_deps}/include/${_dir}" SYMBOLIC)
  endif()
endforeach()
foreach(_dir glm nlohmann)
  if(NOT EXISTS "${_web_deps}/include/${_dir}")
    message(FATAL_ERROR "/usr/include/${_dir} is missing: run scripts/setup")
  endif()
endforeach()

# Emscripten's C++ library (Debian's emscripten 3.1.6, libc++ 13) has coroutines only as std::experimental;
# its compiler accepts those for C++20 coroutines, so <coroutine> names them in std.
if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/include/c++/v1/coroutine")
  # Written only when it changes: every source includes it, and a new time stamp would rebuild them all.
  file(WRITE "${_web_deps}/coroutine.new"
    "// <coroutine> for a C++ library that has only <experimental/coroutine> (written by cmake/Web.cmake).\n"
    "#pragma once\n#include <experimental/coroutine>\nnamespace std {\n"
    "using std::experimental::coroutine_traits;\nusing std::experimental::coroutine_handle;\n"
    "using std::experimental::suspend_always;\nusing std::experimental::suspend_never;\n"
    "using std::experimental::noop_coroutine;\nusing std::experimental::noop_coroutine_handle;\n}\n")
  file(COPY_FILE "${_web_deps}/coroutine.new" "${_web_deps}/include/coroutine" ONLY_IF_DIFFERENT)
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()

# find_package(glm) and find_package(nlohmann_json) read these before any search.
file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/glm-config.cmake"
  "if(NOT TARGET glm::glm)\n"
  "  add_library(glm::glm INTERFACE IMPORTED)\n"
  "  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${_web_deps}/include\")\n"
  "endif()\n")
file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config.cmake"
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${_web_deps}/include\")\n"
  "endif()\n")
file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config-version.cmake"
  "set(PACKAGE_VERSION 3.11.2)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")

# pkg-config answers only from our folder: bullet (the WebAssembly build) and stb (headers only; the web
# module compiles the implementations, Debian's libstb.so being a host library).
file(WRITE "${_web_deps}/pkgconfig/bullet.pc"
  "Name: bullet\nDescription: Bullet for WebAssembly\nVersion: 3.24\n"
  "Libs: -L${SKYVANE_BULLET_WASM}/lib -lBulletDynamics -lBulletCollision -lLinearMath\n"
  "Cflags: -I${SKYVANE_BULLET_WASM}/include\n")
file(WRITE "${_web_deps}/pkgconfig/stb.pc"
  "Name: stb\nDescription: stb headers\nVersion: 0.0\nLibs:\nCflags: -I${_web_deps}/include/stb\n")
set(ENV{PKG_CONFIG_LIBDIR} "${_web_deps}/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# The toolchain looks for libraries only under its sysroot; Bullet's folder is a second root.
list(APPEND CMAKE_FIND_ROOT_PATH "${SKYVANE_BULLET_WASM}")

# C++ exceptions (the engine catches failures per call) as WebAssembly exceptions: the JavaScript-based
# kind routes every call that may throw through JavaScript and costs the game a large share of its speed.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
