# The browser build: `emcmake cmake` with the libraries that tools/web/build-libraries
# made in INK_WEB_SYSROOT standing in for the system's packages, under the same target
# names. Makes build-web/inkshield.html with its .js, .wasm and .data (the assets).
set(INK_WEB_SYSROOT "${CMAKE_BINARY_DIR}/sysroot" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${INK_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${INK_WEB_SYSROOT}: run tools/setup web")
endif()
# Tests and benchmarks run on the desktop build; the page runs the commands.
set(INK_BUILD_TESTS OFF)
set(INK_BUILD_BENCH OFF)
# Files under a desktop/ folder are the desktop's forms of what web/ holds for the browser.
# The verify command proves levels in worker processes, which a page cannot start (the
# level search it shares with the editor stays).
set(INK_SKIPPED_SOURCES "/desktop/|/app/verify/verify_(command|workers)\\.cpp$")

# Debian's emscripten finds the node modules its optimiser needs (acorn) only through
# NODE_PATH, so every link is given it.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# CMake knows no whole-archive linking for Emscripten; wasm-ld takes the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# What Emscripten's standard library lacks of C++20 and the game uses.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-include")
# Every room reads the header-only libraries, as the system's include folder gives them
# on a desktop.
include_directories(SYSTEM "${INK_WEB_SYSROOT}/include")

# The game's code throws and catches (JSON, the command line), so exceptions stay on.
add_compile_options(-fexceptions)
# libc++ 13 has coroutines only under std::experimental (cmake/web-include/coroutine
# brings them into std), and EM_ASM's JavaScript names its arguments $0, $1...
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

set(sysroot_include "${INK_WEB_SYSROOT}/include")
function(ink_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${INK_WEB_SYSROOT}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${sysroot_include};${sysroot_include}/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
function(ink_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${sysroot_include}"
    INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()

ink_web_library(ZLIB::ZLIB libz.a)
ink_web_library(PNG::PNG libpng.a ZLIB::ZLIB)
ink_web_library(SQLite::SQLite3 libsqlite3.a)
ink_web_library(box2d::box2d libbox2d.a)
ink_web_library(SDL2::SDL2 libSDL2.a)
ink_web_library(ink_freetype libfreetype.a ZLIB::ZLIB)
ink_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a ink_freetype SDL2::SDL2)
ink_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
# Nothing in the engine decodes images through SDL2_image (pictures are vector art, PNGs go
# through libpng), so the page goes without it.
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED GLOBAL)
ink_web_headers(nlohmann_json::nlohmann_json)
ink_web_headers(CLI11::CLI11)
ink_web_headers(spdlog::spdlog SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)

# The assets are packed into inkshield.data and mounted at /assets.
set(INK_ASSETS_DIR "/assets")

# The page: links once every target exists, at the end of the top directory.
function(ink_web_page)
  set(page "${CMAKE_SOURCE_DIR}/app/web")
  set_target_properties(inkshield PROPERTIES SUFFIX ".html"
    LINK_DEPENDS "${page}/shell.html;${page}/page.js")
  target_link_options(inkshield PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--shell-file ${page}/shell.html"
    "SHELL:--pre-js ${page}/page.js"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=[FS,callMain]
    # SDL's audio resumes the page's audio context on the first tap through these (in a
    # file: their '$' would not survive the build tool's quoting).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_functions.json")
endfunction()
file(WRITE "${CMAKE_BINARY_DIR}/library_functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
cmake_language(DEFER CALL ink_web_page)
